#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace quakemor {

// Reads the store's text straight into the store's known shape, in one pass: the keys
// init, MusicOn, SoundOn and slot; the first SaveManager::STORED_SLOTS slots; in each slot
// its GameSlot fields, an array no longer than the field. Everything else (unknown keys,
// extra slots or elements, whatever lies inside a value meant to be a number or a switch)
// is dropped as it is read, so a big store never grows the record and the record never
// nests deeper than its shape. Types are kept as found; SaveManager repairs ill-typed ones.
//
// A text that is not JSON, nests deeper than StoreLimits::MAX_DEPTH or is not an object at
// its root is refused as a whole.
class StoreReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    [[nodiscard]] static std::optional<nlohmann::json> Read(std::string_view text);

    // The parser's events, in nlohmann's SAX interface.
    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t& text) override;
    bool string(string_t& value) override;
    bool binary(binary_t& value) override;
    bool start_object(std::size_t elements) override;
    bool key(string_t& value) override;
    bool end_object() override;
    bool start_array(std::size_t elements) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) override;

private:
    // What a value at a place in the record is meant to be.
    enum class Place { Record, Slots, Slot, Field, Date, Scalar, Dropped };

    // An object or array being read.
    struct Open {
        nlohmann::json* value; ///< where it is kept; nullptr when it is dropped
        Place place;
        std::size_t length;    ///< arrays: how many elements are kept
        std::size_t count;     ///< arrays: elements read so far
        std::string key;       ///< objects: the key last read
    };

    StoreReader() = default;

    // Where the next value inside the innermost open value is kept, and what it is meant to
    // be; nullptr when it is dropped.
    nlohmann::json* claim(Place& place, std::size_t& length);
    static void placeOfField(const std::string& name, Place& place, std::size_t& length);
    bool put(nlohmann::json value);
    bool open(bool isObject);
    bool close();

    nlohmann::json record_;
    std::vector<Open> opened_;
};

} // namespace quakemor
