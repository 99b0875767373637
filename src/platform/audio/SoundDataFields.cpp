/*
 * Reads a sound data file into memory, parses it as JSON within a size and a depth limit, and
 * hands out its fields already checked for type and range. The text goes from readWhole to
 * parseDocument, and the field checks then work on the resulting tree. A fault in the content goes
 * through fail as a Problem holding its place, while readWhole, which knows the path, throws
 * SoundDataError itself. No state is kept between calls.
 */
#include "platform/audio/SoundDataFields.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/audio/SoundDataError.h"
#include "platform/audio/SoundDataReader.h"

namespace quakemor::platform::sounddata {

void fail(const std::string& where, const std::string& what) { throw Problem{where, what}; }

// Never the whole value: a list or object is told by its size, a string cut before it is
// written out, so a message costs nothing however big or deep the value is.
std::string describe(const json& value)
{
    if (value.is_object()) {
        return "an object of " + std::to_string(value.size()) + " keys";
    }
    if (value.is_array()) {
        return "a list of " + std::to_string(value.size()) + " entries";
    }
    constexpr std::size_t Shown = 37;
    if (value.is_string() && value.get_ref<const std::string&>().size() > Shown) {
        return json(value.get_ref<const std::string&>().substr(0, Shown)).dump() + "...";
    }
    // Bytes that are not valid UTF-8 are replaced here, since the default handler would throw in
    // the middle of building a message.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Hands back its own argument, so a check can wrap a lookup; the reference lasts only as long as
// the document does.
const json& object(const json& value, const std::string& where)
{
    if (!value.is_object()) {
        fail(where, "expected an object, found " + describe(value));
    }
    return value;
}

void onlyKeys(const json& value, const std::string& where, std::initializer_list<const char*> allowed)
{
    for (const auto& entry : value.items()) {
        const std::string& key = entry.key(); // a named local: clang 14 cannot capture a structured binding
        if (std::none_of(allowed.begin(), allowed.end(), [&key](const char* name) { return key == name; })) {
            std::string known;
            for (const char* name : allowed) {
                known += known.empty() ? name : std::string(", ") + name;
            }
            fail(where, "unknown key \"" + key + "\" (known: " + known + ")");
        }
    }
}

double number(const json& parent, const char* key, double fallback, double low, double high, const std::string& where)
{
    // A key present with null is not missing: it goes on to the type check and fails. contains is
    // also false when parent is not an object, so such a parent yields the fallback unless
    // object() has checked it.
    if (!parent.contains(key)) {
        return fallback;
    }
    const json& value = parent.at(key);
    const std::string place = where + "." + key;
    if (!value.is_number()) {
        fail(place, "expected a number, found " + describe(value));
    }
    const double result = value.get<double>();
    // Both bounds are allowed: with 0 and 1, 1 passes and 1.5 fails. NaN compares false with
    // either bound, so it needs the finite test.
    if (!std::isfinite(result) || result < low || result > high) {
        std::ostringstream range;
        range << "must be between " << low << " and " << high << ", found " << result;
        fail(place, range.str());
    }
    return result;
}

bool boolean(const json& parent, const char* key, bool fallback, const std::string& where)
{
    if (!parent.contains(key)) {
        return fallback;
    }
    const json& value = parent.at(key);
    if (!value.is_boolean()) {
        fail(where + "." + key, "expected true or false, found " + describe(value));
    }
    return value.get<bool>();
}

std::string text(const json& parent, const char* key, const std::string& where)
{
    if (!parent.contains(key)) {
        fail(where, std::string("missing \"") + key + "\"");
    }
    const json& value = parent.at(key);
    if (!value.is_string()) {
        fail(where + "." + key, "expected a string, found " + describe(value));
    }
    return value.get<std::string>();
}

const json& array(const json& parent, const char* key, const std::string& where)
{
    if (!parent.contains(key)) {
        fail(where, std::string("missing \"") + key + "\"");
    }
    const json& value = parent.at(key);
    // An empty list is refused too, so callers may take the first entry unchecked.
    if (!value.is_array() || value.empty()) {
        fail(where + "." + key, "expected a list with at least one entry, found " + describe(value));
    }
    return value;
}

json parseDocument(const std::string& input)
{
    if (input.size() > SoundDataReader::MaxFileBytes) {
        fail("(document)", "is " + std::to_string(input.size()) + " bytes; a sound data file is at most " +
                               std::to_string(SoundDataReader::MaxFileBytes));
    }
    // The parser tells the depth of each object or list as it opens, before anything inside it
    // is read: a document too deep stops there.
    const json::parser_callback_t bounded = [](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The parser gives the outermost object or list depth 0, hence the + 1: in [[1]] the two
        // lists count as 1 and 2.
        if (opens && depth + 1 > SoundDataReader::MaxDepth) {
            // The Problem thrown here leaves through the parser and past the handler below, which
            // takes only parse_error.
            fail("(document)", "nests deeper than " + std::to_string(SoundDataReader::MaxDepth) + " objects and lists");
        }
        // Returning false would drop the value from the result.
        return true;
    };
    try {
        return json::parse(input, bounded, true, true);
    } catch (const json::parse_error& error) {
        fail("(document)", std::string("not valid JSON: ") + error.what());
    }
}

std::string readWhole(const std::filesystem::path& file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // When the size cannot be read, the open below decides and reports.
    if (!error && size > SoundDataReader::MaxFileBytes) {
        throw SoundDataError(file.string() + ": is " + std::to_string(size) + " bytes; a sound data file is at most " +
                             std::to_string(SoundDataReader::MaxFileBytes));
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw SoundDataError(file.string() + ": cannot be opened");
    }
    std::ostringstream content;
    // An empty file gives an empty string, which parseDocument then rejects as invalid JSON.
    content << stream.rdbuf();
    return content.str();
}

} // namespace quakemor::platform::sounddata
