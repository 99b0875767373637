#include "game_utils/SaveManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "Utils.h"
#include "game_utils/GameSlot.h"
#include "game_utils/PowerUp.h"
#include "game_utils/StoreReader.h"
#include "levels/collisions/PunchMachineCollision.h"
#include "platform/core/Trace.h"
#include "platform/store/StoreBackend.h"

namespace quakemor {

using nlohmann::json;

json SaveManager::LocalData;

namespace {

platform::StoreBackend* storeBackend = nullptr;
bool storeOpened = false;

constexpr std::size_t STORED_SLOTS = SaveManager::STORED_SLOTS;

constexpr int MAX_STREAK = 3;
constexpr int LAST_POWER_UP = static_cast<int>(PowerUp::MegaFire);
constexpr int NO_POWER_UP = static_cast<int>(PowerUp::UsedUp);

// A stored game variable that the game uses as an index, a count or a switch: the range the
// game relies on, and what a value below or above it becomes at load.
struct StoredRange {
    int variable;
    const char* meaning;
    int lowest;
    int highest;
    int belowBecomes;
    int aboveBecomes;
};

constexpr StoredRange STORED_RANGES[] = {
    {GameSlot::VARIABLE_LAST_LEVEL, "level to start from", 1, Utils::LAST_LEVEL, 1, 1},
    {GameSlot::VARIABLE_GOOGLE_SIGN_IN, "sign-in switch", 0, 1, 0, 0},
    {GameSlot::VARIABLE_STREAK, "win streak", 0, MAX_STREAK, 0, 0},
    {GameSlot::VARIABLE_POWER_UP, "stored power-up", NO_POWER_UP, LAST_POWER_UP, NO_POWER_UP, NO_POWER_UP},
    {GameSlot::VARIABLE_POWER_UP_AMOUNT, "power-up uses", 0, PunchMachineCollision::POWER_UP_USES, 0,
     PunchMachineCollision::POWER_UP_USES},
};

// Whole numbers only; a real with no fraction (3.0) is still the number it says.
std::optional<std::int64_t> readWholeNumber(const json& value)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2^63 is exactly representable; anything from there on does not fit.
        if (std::isfinite(number) && number == std::trunc(number) && number >= -0x1p63 && number < 0x1p63) {
            return static_cast<std::int64_t>(number);
        }
    }
    return std::nullopt;
}

std::optional<bool> readElement(const json& value, bool /*type*/)
{
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    return std::nullopt;
}

std::optional<int> readElement(const json& value, int /*type*/)
{
    const std::optional<std::int64_t> number = readWholeNumber(value);
    if (number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max()) {
        return static_cast<int>(*number);
    }
    return std::nullopt;
}

std::optional<GameDate> readDate(const json& value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto date = value.find("date");
    if (date == value.end()) {
        return std::nullopt;
    }
    return readWholeNumber(*date);
}

json dateToJson(GameDate date) { return json{{"date", date}}; }

json slotToJson(const GameSlot& slot)
{
    json stored = json::object();
    GameSlot::ForEachField(slot, [&stored](const char* name, const auto& field) {
        if constexpr (IS_GAME_DATE<decltype(field)>) {
            stored[name] = dateToJson(field);
        } else {
            stored[name] = field;
        }
    });
    return stored;
}

// A new slot overlaid with every readable element of the stored one.
GameSlot slotFromJson(const json& stored)
{
    GameSlot slot;
    if (!stored.is_object()) {
        return slot;
    }
    GameSlot::ForEachField(slot, [&stored](const char* name, auto& field) {
        const auto value = stored.find(name);
        if (value == stored.end()) {
            return;
        }
        if constexpr (IS_GAME_DATE<decltype(field)>) {
            if (const std::optional<GameDate> date = readDate(*value)) {
                field = *date;
            }
        } else {
            if (!value->is_array()) {
                return;
            }
            const std::size_t count = std::min(field.size(), value->size());
            for (std::size_t i = 0; i < count; ++i) {
                if (const auto element = readElement((*value)[i], field[i])) {
                    field[i] = *element;
                }
            }
        }
    });
    return slot;
}

// Replaces, in place, each missing or ill-typed element of a stored slot with the default's,
// and lengthens short arrays; readable elements stay as stored.
void repairSlot(json& stored, const GameSlot& defaults)
{
    if (!stored.is_object()) {
        stored = slotToJson(defaults);
        return;
    }
    GameSlot::ForEachField(defaults, [&stored](const char* name, const auto& field) {
        json& value = stored[name];
        if constexpr (IS_GAME_DATE<decltype(field)>) {
            if (!readDate(value)) {
                value = dateToJson(field);
            }
        } else {
            if (!value.is_array()) {
                value = field;
                return;
            }
            for (std::size_t i = 0; i < field.size(); ++i) {
                if (i >= value.size()) {
                    value.push_back(field[i]);
                } else if (!readElement(value[i], field[i])) {
                    value[i] = field[i];
                }
            }
        }
    });
}

// Makes LocalData a whole store: switches, init and three whole slots.
void repairStore()
{
    json& store = SaveManager::LocalData;
    if (!store.is_object()) {
        store = json::object();
    }
    for (const char* key : {"MusicOn", "SoundOn"}) {
        if (!store[key].is_boolean()) {
            store[key] = true;
        }
    }
    store["init"] = true;
    json& slots = store["slot"];
    if (!slots.is_array()) {
        slots = json::array();
    }
    while (slots.size() < STORED_SLOTS) {
        slots.push_back(nullptr);
    }
    for (std::size_t i = 0; i < STORED_SLOTS; ++i) {
        repairSlot(slots[i], GameSlot());
    }
}

std::size_t currentSlotIndex()
{
    return Utils::CurrentSlot >= 0 && static_cast<std::size_t>(Utils::CurrentSlot) < STORED_SLOTS
               ? static_cast<std::size_t>(Utils::CurrentSlot)
               : 0;
}

// Stored numbers that later index arrays, count uses or switch things are brought back into
// the range the game relies on, each with a trace line.
void clampStoredNumbers(GameSlot::Variables& variables)
{
    for (const StoredRange& range : STORED_RANGES) {
        int& value = variables[static_cast<std::size_t>(range.variable)];
        if (value >= range.lowest && value <= range.highest) {
            continue;
        }
        const int clamped = value < range.lowest ? range.belowBecomes : range.aboveBecomes;
        platform::Trace("Stored game variable " + std::to_string(range.variable) + " (" + range.meaning + ") was " +
                        std::to_string(value) + ", outside " + std::to_string(range.lowest) + ".." +
                        std::to_string(range.highest) + "; it is now " + std::to_string(clamped));
        value = clamped;
    }
}

// What is wrong with a stored field the game reads, or "" when every element of it is of the
// field's type. A shorter array (an earlier build) is whole; its missing elements take their
// new-slot values.
template <typename Array>
std::string damageOfField(const json& slot, const char* name, const Array& field, const char* type)
{
    const auto value = slot.find(name);
    if (value == slot.end()) {
        return std::string(name) + " is missing";
    }
    if (!value->is_array() || value->empty()) {
        return std::string(name) + " is not a list of " + type;
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        if (!readElement((*value)[i], field[0])) {
            return std::string(name) + "[" + std::to_string(i) + "] is not " + type;
        }
    }
    return "";
}

// "" when the record is a whole store, else what makes it damage. Whole: an object with init,
// whose slot is a list and whose slot 0 is a record in which each field the game reads
// (levelUnlocked and skinUnlocked, lists of true or false; gameVariables, a list of whole
// numbers that fit 32 bits) is a list with every element of its type. Those fields carry the
// progress: without them the store would load as a new game and its first save would cost the
// previous generation. Every other field, the dates, the switches and slots 1 and 2 are
// repaired field by field where they are missing or ill-typed.
std::string damageOf(const std::optional<json>& record)
{
    if (!record) {
        return "it cannot be parsed as a store";
    }
    if (!record->contains("init")) {
        return "it has no init";
    }
    const auto slots = record->find("slot");
    if (slots == record->end() || !slots->is_array() || slots->empty()) {
        return "it has no slot list";
    }
    const json& slot = (*slots)[currentSlotIndex() < slots->size() ? currentSlotIndex() : 0];
    if (!slot.is_object()) {
        return "its slot 0 is not a record";
    }
    static const GameSlot shape;
    for (std::string damage : {damageOfField(slot, "levelUnlocked", shape.levelUnlocked, "true or false"),
                               damageOfField(slot, "skinUnlocked", shape.skinUnlocked, "true or false"),
                               damageOfField(slot, "gameVariables", shape.gameVariables, "a whole number")}) {
        if (!damage.empty()) {
            return "its slot 0's " + damage;
        }
    }
    return "";
}

// The record in text when it is a whole store, cut to the store's shape; else nullopt, with
// what is wrong in damage.
std::optional<json> storeFrom(const std::optional<std::string>& text, std::string& damage)
{
    if (!text) {
        return std::nullopt;
    }
    std::optional<json> record = StoreReader::Read(*text);
    damage = damageOf(record);
    if (!damage.empty()) {
        return std::nullopt;
    }
    return record;
}

// The store as last saved, else its previous generation; nullopt on a first run or when
// neither is whole. Damage is never written over: a damaged store is set aside (or, when it
// may not be moved, left as it is with saving off), so its text never becomes the previous
// generation.
std::optional<json> openStore()
{
    if (storeBackend == nullptr) {
        return std::nullopt;
    }
    std::string damage;
    const std::optional<std::string> text = storeBackend->read();
    if (std::optional<json> record = storeFrom(text, damage)) {
        return record;
    }
    if (text) {
        const bool keptAside = storeBackend->setAside();
        platform::Trace("The store is damaged (" + damage + ")" + (keptAside ? "; it was set aside" : ""));
    }
    const std::optional<std::string> previous = storeBackend->readPrevious();
    if (std::optional<json> record = storeFrom(previous, damage)) {
        platform::Trace("The store's previous generation was used: at most the last save is lost");
        return record;
    }
    if (previous) {
        platform::Trace("The store's previous generation is damaged too (" + damage + ")");
    }
    if (text || previous) {
        platform::Trace("No whole store could be read; a new store was begun");
    }
    return std::nullopt;
}

// Writes elements 0..N-1 of a stored array.
template <typename Array>
void copyInto(json& stored, const Array& field)
{
    for (std::size_t i = 0; i < field.size(); ++i) {
        stored[i] = field[i];
    }
}

} // namespace

void SaveManager::Init()
{
    storeOpened = true;
    LocalData = json::object();

    std::optional<json> opened = openStore();
    if (opened) {
        LocalData = std::move(*opened);
        repairStore();
        Utils::MusicOn = LocalData["MusicOn"].get<bool>();
        Utils::SoundOn = LocalData["SoundOn"].get<bool>();
    } else {
        LocalData["slot"] = json::array();
        for (std::size_t i = 0; i < STORED_SLOTS; ++i) {
            LocalData["slot"].push_back(slotToJson(GameSlot()));
        }
        LocalData["MusicOn"] = true;
        LocalData["SoundOn"] = true;
        Utils::MusicOn = true;
        Utils::SoundOn = true;
        LocalData["init"] = true;
    }
    Save();
}

void SaveManager::LoadSlot()
{
    const json* stored = nullptr;
    if (LocalData.is_object()) {
        const auto slots = LocalData.find("slot");
        if (slots != LocalData.end() && slots->is_array() && currentSlotIndex() < slots->size()) {
            stored = &(*slots)[currentSlotIndex()];
        }
    }
    GameSlot loaded = slotFromJson(stored != nullptr ? *stored : json());
    clampStoredNumbers(loaded.gameVariables);
    Utils::Slot = loaded;
}

void SaveManager::SaveSlot()
{
    if (!storeOpened) {
        return;
    }
    repairStore();
    json& stored = LocalData["slot"][currentSlotIndex()];
    GameSlot::ForEachField(Utils::Slot, [&stored](const char* name, const auto& field) {
        if constexpr (IS_GAME_DATE<decltype(field)>) {
            stored[name] = dateToJson(field);
        } else {
            copyInto(stored[name], field);
        }
    });
    Save();
}

void SaveManager::SaveGameVariables()
{
    if (!storeOpened) {
        return;
    }
    repairStore();
    copyInto(LocalData["slot"][currentSlotIndex()]["gameVariables"], Utils::Slot.gameVariables);
    Save();
}

void SaveManager::Save()
{
    if (!storeOpened || storeBackend == nullptr) {
        return;
    }
    // The record holds only the store's shape, so it is small and shallow whatever was read.
    // A failed write leaves the stored text as it was; the backend says why.
    storeBackend->write(LocalData.dump(-1, ' ', false, json::error_handler_t::replace));
}

void SaveManager::SetBackend(platform::StoreBackend* backend) { storeBackend = backend; }

void SaveManager::Reset()
{
    LocalData = json();
    storeBackend = nullptr;
    storeOpened = false;
}

} // namespace quakemor
