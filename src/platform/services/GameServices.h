#pragma once

#include <memory>

#include "platform/services/GameService.h"

namespace quakemor::platform {

// The one game service the game talks to: the local stand-in unless a test puts another.
class GameServices {
public:
    static GameService& Get();
    // nullptr puts back a fresh local stand-in.
    static void Set(std::unique_ptr<GameService> service);
    static void Reset() { Set(nullptr); }
};

} // namespace quakemor::platform
