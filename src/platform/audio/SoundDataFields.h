#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace quakemor::platform::sounddata {

using nlohmann::json;

// A fault found inside a document; the file name is added where the document was opened.
struct Problem {
    std::string where; ///< the place in the document, such as "effects.Boom.peak"
    std::string what;
};

[[noreturn]] void fail(const std::string& where, const std::string& what);
// The value as JSON text, cut short for messages.
std::string describe(const json& value);

// Checks of one value or of one field of `parent`; each fails naming the place. A missing
// number or boolean takes the fallback; a missing text or list is a fault.
const json& object(const json& value, const std::string& where);
void onlyKeys(const json& value, const std::string& where, std::initializer_list<const char*> allowed);
double number(const json& parent, const char* key, double fallback, double low, double high, const std::string& where);
bool boolean(const json& parent, const char* key, bool fallback, const std::string& where);
std::string text(const json& parent, const char* key, const std::string& where);
// A list with at least one entry.
const json& array(const json& parent, const char* key, const std::string& where);

// The document, comments allowed.
json parseDocument(const std::string& input);
// The whole file; throws SoundDataError when it cannot be opened.
std::string readWhole(const std::filesystem::path& file);

} // namespace quakemor::platform::sounddata
