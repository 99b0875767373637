// libFuzzer target: any text as the store, read by StoreReader and, when it is a store, opened
// by SaveManager over an in-memory backend as the game does at start-up. Besides the sanitizers
// it checks that the record keeps the store's shape, that a store the reader took is not set
// aside, and that the numbers used as indices come out in range.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    Utils::Reset();
    SaveManager::Reset();
    platform::MemoryStoreBackend backend(text);
    SaveManager::SetBackend(&backend);
    SaveManager::Init();
    SaveManager::LoadSlot();
    if (backend.wasSetAside() || !inRange(GameSlot::VARIABLE_LAST_LEVEL, 1, Utils::LAST_LEVEL) ||
        !inRange(GameSlot::VARIABLE_STREAK, 0, 3) || !inRange(GameSlot::VARIABLE_POWER_UP, -1, 4)) {
        std::abort();
    }
    SaveManager::SetBackend(nullptr);
    SaveManager::Reset();
    return 0;
}
