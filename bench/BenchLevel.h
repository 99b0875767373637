#pragma once

// What every level benchmark sets up first: the shipped art, a fixed seed, and a headless
// stage of the given width in device pixels (480 high, graphics scale 2) for a level to build on.

#include <cstdio>
#include <memory>
#include <string>

#include "SoundSystem.h"
#include "Utils.h"
#include "app/InputScript.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Random.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Stage.h"

namespace quakemor::bench {

/// False, with the catalogue's message on stderr, when the art does not load.
inline bool loadShippedArt()
{
    quakemor::Utils::Reset();
    quakemor::SoundSystem::Reset();
    quakemor::platform::Random::Seed(7);
    const std::string error = quakemor::platform::ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art");
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

/// A fresh blackboard over a stage `width` device pixels wide; the stage must outlive the level.
inline std::shared_ptr<quakemor::platform::Stage> headlessStage(int width, int level)
{
    quakemor::Utils::Reset();
    auto stage = std::make_shared<quakemor::platform::Stage>(width, 480);
    quakemor::Utils::DEVICE_WIDTH = width;
    quakemor::Utils::DEVICE_HEIGHT = 480;
    quakemor::Utils::Init();
    quakemor::Utils::QUALITY = quakemor::Utils::LOW;
    quakemor::Utils::rootMovie = std::make_shared<quakemor::platform::DisplayContainer>();
    stage->addChild(quakemor::Utils::rootMovie);
    quakemor::Utils::rootStage = stage.get();
    quakemor::Utils::CurrentLevel = level;
    return stage;
}

/// A scripted or bot event to the stage, as the platform delivers a touch or a key between ticks.
inline void deliver(quakemor::platform::Stage& stage, const quakemor::app::ScriptedEvent& event)
{
    using Type = quakemor::app::ScriptedEvent::Type;
    switch (event.type) {
    case Type::Press: stage.press(event.x, event.y); break;
    case Type::Release: stage.release(event.x, event.y); break;
    case Type::Back: stage.key(quakemor::platform::Key::Back); break;
    case Type::Space: stage.key(quakemor::platform::Key::Space); break;
    }
}

} // namespace quakemor::bench
