#pragma once

#include <memory>
#include <string>

#include "game_utils/GameSlot.h"

class b2World;

namespace quakemor {

namespace platform {
class DisplayContainer;
class Stage;
} // namespace platform

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

// The blackboard of the game: global state every subsystem reads and most write.
class Utils {
public:
    // Screen and scale. Device pixels are stage units; logical units are device pixels / GFX_SCALE.
    // The measured device screen in pixels, written by start-up before Init (the old `__width`
    // and `__height`: names with a double underscore are reserved in C++).
    static int DEVICE_WIDTH;
    static int DEVICE_HEIGHT;
    static int SCREEN_WIDTH;
    static int SCREEN_HEIGHT;
    static double GFX_SCALE;
    static int WIDTH;
    static int HEIGHT;
    // Fixed at half of 413 x 232 whatever the screen: the camera's start view is centred with them.
    static constexpr int HALF_WIDTH = 206;
    static constexpr int HALF_HEIGHT = 116;

    // Device and mode flags.
    static bool IS_ANDROID;
    static bool IS_ON_WINDOWS;
    static bool IS_IPHONE_X;
    static constexpr int HIGH = 0;
    static constexpr int MEDIUM = 1;
    static constexpr int LOW = 2;
    static int QUALITY;

    // Display layers; gameMovie, gamePanel, backWorld and world exist only while a level runs.
    static std::shared_ptr<platform::DisplayContainer> rootMovie;
    static platform::Stage* rootStage;
    static std::shared_ptr<platform::DisplayContainer> gameMovie;
    static std::shared_ptr<platform::DisplayContainer> gamePanel;
    static std::shared_ptr<platform::DisplayContainer> backWorld;
    static std::shared_ptr<platform::DisplayContainer> world;

    // Physics and grid.
    static b2World* m_world;
    static constexpr double m_scale = 30.0; // layout pixels per metre
    static constexpr int TILE_WIDTH = 16;
    static constexpr int TILE_HEIGHT = 16;

    // Progress, points and requests.
    static int CurrentLevel;
    static constexpr int LAST_LEVEL = 15;
    static GameSlot Slot;
    static int CurrentSlot;
    static int PlayerPointsToReach;
    static int PlayerPoints;
    static bool MusicOn;
    static bool SoundOn;
    static bool PauseOn;
    static bool KaijuOn;
    static int SKIN;
    static const std::string ANDROID_VERSION_STRING;

    static constexpr int MAX_POINTS = 99999999;

    // Graphics scale for a device height; never below 0.5 so tiny screens cannot divide by zero.
    static double GraphicsScaleFor(int height);

    static void Init();
    static void ResetGameplay();
    static void ResetPoints();
    static void AddPoints(int points);
    // Strictly inside: a point on the circle is outside.
    static bool CircleHitTest(Vec2 centre, double radius, Vec2 point);

    // Puts every field back to its value before start-up (tests).
    static void Reset();
};

} // namespace quakemor
