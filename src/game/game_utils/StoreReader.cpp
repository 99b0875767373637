/*
 * Filters JSON while it is being parsed, keeping a stack with one entry per open object or array.
 * Each parser event ends in put for a scalar or open for a container, and both ask claim where the
 * value belongs, judged by the innermost entry's place, key and element count. Dropped containers
 * are pushed too, with a null target, so that closing events stay paired and their contents are
 * recognised as dropped. A handler that returns false stops the parse, and Read then returns
 * nothing.
 */
#include "game_utils/StoreReader.h"

#include <utility>

#include "game_utils/GameSlot.h"
#include "game_utils/SaveManager.h"
#include "platform/store/StoreLimits.h"

namespace quakemor {

using nlohmann::json;

std::optional<json> StoreReader::Read(std::string_view text)
{
    StoreReader reader;
    if (!json::sax_parse(text.begin(), text.end(), &reader) || !reader.record_.is_object()) {
        return std::nullopt;
    }
    return std::move(reader.record_);
}

void StoreReader::placeOfField(const std::string& name, Place& place, std::size_t& length)
{
    // One default slot serves only to supply field names and array lengths. A name that matches no
    // field leaves place as claim set it, Dropped.
    static const GameSlot shape;
    GameSlot::ForEachField(shape, [&](const char* fieldName, const auto& field) {
        if (name != fieldName) {
            return;
        }
        if constexpr (IS_GAME_DATE<decltype(field)>) {
            place = Place::Date;
        } else {
            place = Place::Field;
            length = field.size();
        }
    });
}

json* StoreReader::claim(Place& place, std::size_t& length)
{
    place = Place::Dropped;
    length = 0;
    Open& parent = opened_.back();
    if (parent.value == nullptr) {
        return nullptr;
    }
    // Counted before the value is judged, so dropped and ill-typed elements use up an index too.
    // With three stored slots, indices 0 to 2 are kept and a fourth slot, index 3, is dropped.
    const std::size_t index = parent.count++;
    switch (parent.place) {
    case Place::Record:
        if (parent.key == "slot") {
            place = Place::Slots;
            length = SaveManager::STORED_SLOTS;
        } else if (parent.key == "init" || parent.key == "MusicOn" || parent.key == "SoundOn") {
            place = Place::Scalar;
        }
        break;
    case Place::Slots:
        place = index < parent.length ? Place::Slot : Place::Dropped;
        break;
    case Place::Slot:
        placeOfField(parent.key, place, length);
        break;
    case Place::Field:
        place = index < parent.length ? Place::Scalar : Place::Dropped;
        break;
    case Place::Date:
        place = parent.key == "date" ? Place::Scalar : Place::Dropped;
        break;
    case Place::Scalar:
    case Place::Dropped:
        break;
    }
    if (place == Place::Dropped) {
        return nullptr;
    }
    if (parent.value->is_array()) {
        // Growing the array may move its earlier elements, but those are closed by now: a parent
        // takes no new element while a child is open, so the pointers on the stack stay valid.
        parent.value->push_back(nullptr);
        return &parent.value->back();
    }
    // A repeated key yields the same entry again, so the later value replaces the earlier one.
    return &(*parent.value)[parent.key];
}

// A scalar is kept wherever it has a place, of whatever type: repairing it is not the
// reader's job.
bool StoreReader::put(json value)
{
    if (opened_.empty()) {
        return false; // a bare number or string is no store
    }
    Place place = Place::Dropped;
    std::size_t length = 0;
    if (json* kept = claim(place, length)) {
        *kept = std::move(value);
    }
    return true;
}

// An object or array that is not what its place is meant to be is kept as null, so the
// elements after it keep their indices, and everything inside it is dropped.
bool StoreReader::open(bool isObject)
{
    // Dropped containers count toward the depth as well, so deep nesting inside an unknown key
    // also refuses the text.
    if (opened_.size() >= static_cast<std::size_t>(platform::StoreLimits::MAX_DEPTH)) {
        return false;
    }
    if (opened_.empty()) {
        if (!isObject) {
            return false;
        }
        record_ = json::object();
        opened_.push_back({&record_, Place::Record, 0, 0, {}});
        return true;
    }
    Place place = Place::Dropped;
    std::size_t length = 0;
    json* kept = claim(place, length);
    const bool fits = isObject ? place == Place::Slot || place == Place::Date
                               : place == Place::Slots || place == Place::Field;
    // In an integer field, [5, {"a": 1}, 7] is kept as [5, null, 7]: the object claims index 1,
    // does not fit a scalar's place, and its inner 1 finds a null target.
    if (kept != nullptr && fits) {
        *kept = isObject ? json::object() : json::array();
    } else {
        if (kept != nullptr) {
            *kept = nullptr;
        }
        kept = nullptr;
        place = Place::Dropped;
    }
    opened_.push_back({kept, place, length, 0, {}});
    return true;
}

bool StoreReader::close()
{
    opened_.pop_back();
    return true;
}

bool StoreReader::null() { return put(nullptr); }

bool StoreReader::boolean(bool value) { return put(value); }

bool StoreReader::number_integer(number_integer_t value) { return put(value); }

bool StoreReader::number_unsigned(number_unsigned_t value) { return put(value); }

bool StoreReader::number_float(number_float_t value, const string_t& /*text*/) { return put(value); }

bool StoreReader::string(string_t& value) { return put(std::move(value)); }

bool StoreReader::binary(binary_t& /*value*/) { return put(nullptr); }

bool StoreReader::start_object(std::size_t /*elements*/) { return open(true); }

bool StoreReader::key(string_t& value)
{
    // Held until the value arrives, when claim uses it to choose the place.
    opened_.back().key = std::move(value);
    return true;
}

bool StoreReader::end_object() { return close(); }

bool StoreReader::start_array(std::size_t /*elements*/) { return open(false); }

bool StoreReader::end_array() { return close(); }

bool StoreReader::parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                              const nlohmann::detail::exception& /*error*/)
{
    // Makes sax_parse return false rather than throw, so Read reports malformed text as an empty
    // optional.
    return false;
}

} // namespace quakemor
