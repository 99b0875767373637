// libFuzzer target: any text as the store, read by StoreReader and, when it is a store, opened
// by SaveManager over an in-memory backend as the game does at start-up, with a good previous
// generation beside it, then saved as the game saves. Besides the sanitizers it checks that the
// record keeps the store's shape, that the numbers used as indices come out in range, and that
// a store never costs the good previous generation: a damaged one leaves it to serve and never
// becomes it, and whatever the previous generation is after the saves, a game started from it
// alone takes it whole.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Utils.h"
#include "game_utils/GameSlot.h"
#include "game_utils/SaveManager.h"
#include "game_utils/StoreReader.h"
#include "platform/core/Trace.h"
#include "platform/store/MemoryStoreBackend.h"

using namespace quakemor;

namespace {

// A store as the game writes it, some way in: level 6 to start from.
const std::string& goodStore()
{
    static const std::string text = [] {
        Utils::Reset();
        SaveManager::Reset();
        platform::MemoryStoreBackend backend;
        SaveManager::SetBackend(&backend);
        SaveManager::Init();
        SaveManager::LoadSlot();
        Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 6;
        Utils::Slot.levelUnlocked[5] = true;
        SaveManager::SaveSlot();
        SaveManager::SetBackend(nullptr);
        SaveManager::Reset();
        return backend.text().value();
    }();
    return text;
}

// Whether a game started from text alone takes it as its store.
bool takenWhole(const std::string& text)
{
    Utils::Reset();
    SaveManager::Reset();
    platform::MemoryStoreBackend backend(text);
    SaveManager::SetBackend(&backend);
    SaveManager::Init();
    SaveManager::SetBackend(nullptr);
    SaveManager::Reset();
    return !backend.wasSetAside();
}

bool inRange(int variable, int lowest, int highest)
{
    const int value = Utils::Slot.gameVariables[static_cast<std::size_t>(variable)];
    return value >= lowest && value <= highest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto record = StoreReader::Read(text);
    if (!record) return 0;
    if (!record->is_object() || record->size() > 4) std::abort();
    if (const auto slots = record->find("slot");
        slots != record->end() && slots->is_array() && slots->size() > SaveManager::STORED_SLOTS) {
        std::abort();
    }
    // Opening it costs a save of the whole store: only for texts the game takes as a store.
    if (!record->contains("init")) return 0;

    platform::SetTraceSink([](std::string_view) {});
    const std::string& good = goodStore();
    Utils::Reset();
    SaveManager::Reset();
    platform::MemoryStoreBackend backend(text);
    backend.setPreviousText(good);
    SaveManager::SetBackend(&backend);
    SaveManager::Init();
    SaveManager::LoadSlot();
    if (!inRange(GameSlot::VARIABLE_LAST_LEVEL, 1, Utils::LAST_LEVEL) || !inRange(GameSlot::VARIABLE_STREAK, 0, 3) ||
        !inRange(GameSlot::VARIABLE_POWER_UP, -1, 4)) {
        std::abort();
    }
    const bool damaged = backend.wasSetAside();
    // Damage: the good generation serves, untouched by the save the start makes.
    if (damaged && (backend.asideText() != text || backend.previousText() != good ||
                    Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] != 6)) {
        std::abort();
    }
    Utils::Slot.levelUnlocked[9] = true;
    SaveManager::SaveSlot();
    Utils::Slot.gameVariables[GameSlot::VARIABLE_STREAK] = 1;
    SaveManager::SaveGameVariables();
    SaveManager::SetBackend(nullptr);
    SaveManager::Reset();
    const std::optional<std::string> previous = backend.previousText();
    if (!previous || (damaged && *previous == text) || !takenWhole(*previous)) {
        std::abort();
    }
    return 0;
}
