#pragma once
// One start of the app over a store, in the order the game's construction runs it: the
// store and game state reset, an 800x480 device, the store opened and slot 0 loaded.

#include "Utils.h"
#include "game_utils/SaveManager.h"
#include "platform/store/StoreBackend.h"

namespace quakemor {

inline void StartOverStore(platform::StoreBackend& backend)
{
    SaveManager::Reset();
    Utils::Reset();
    Utils::DEVICE_WIDTH = 800;
    Utils::DEVICE_HEIGHT = 480;
    SaveManager::SetBackend(&backend);
    SaveManager::Init();
    Utils::Init();
    SaveManager::LoadSlot();
}

} // namespace quakemor
