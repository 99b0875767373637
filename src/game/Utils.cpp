/*
 * Holds the storage of the global game state and the small calculations on it. Start-up writes the
 * device size first; Init then derives the graphics scale and the logical size from it, so calling
 * Init earlier would compute them from zero. Points are added to a target total, separate from the
 * PlayerPoints field, and both are cleared together.
 */
#include "Utils.h"

#include <cmath>

namespace quakemor {

int Utils::DEVICE_WIDTH = 0;
int Utils::DEVICE_HEIGHT = 0;
// Start values for the screen and logical sizes, which hold until Init replaces them.
int Utils::SCREEN_WIDTH = 320;
int Utils::SCREEN_HEIGHT = 240;
double Utils::GFX_SCALE = 1.0;
int Utils::WIDTH = 413;
int Utils::HEIGHT = 232;
bool Utils::IS_ANDROID = false;
bool Utils::IS_ON_WINDOWS = false;
bool Utils::IS_IPHONE_X = false;
int Utils::QUALITY = Utils::HIGH;
std::shared_ptr<platform::DisplayContainer> Utils::rootMovie;
platform::Stage* Utils::rootStage = nullptr;
std::shared_ptr<platform::DisplayContainer> Utils::gameMovie;
std::shared_ptr<platform::DisplayContainer> Utils::gamePanel;
std::shared_ptr<platform::DisplayContainer> Utils::backWorld;
std::shared_ptr<platform::DisplayContainer> Utils::world;
b2World* Utils::m_world = nullptr;
int Utils::CurrentLevel = 1;
GameSlot Utils::Slot;
int Utils::CurrentSlot = 0;
int Utils::PlayerPointsToReach = 0;
int Utils::PlayerPoints = 0;
bool Utils::MusicOn = true;
bool Utils::SoundOn = true;
bool Utils::PauseOn = false;
bool Utils::KaijuOn = false;
int Utils::SKIN = 0;
const std::string Utils::ANDROID_VERSION_STRING = "0.0.5";

double Utils::GraphicsScaleFor(int height)
{
    // Counts how often 240 pixels fit into the height and rounds to a half step: 621 gives 2.5875,
    // whose fraction is at most 0.6, so the scale is 2.5; 400 gives about 1.67 and becomes 2.
    const double r = static_cast<double>(height) / 240.0;
    const double w = std::floor(r);
    const double f = r - w;
    double scale = 0.0;
    if (f <= 0.25) {
        scale = w;
    } else if (f <= 0.6) {
        scale = w + 0.5;
    } else {
        scale = w + 1.0;
    }
    return scale < 0.5 ? 0.5 : scale;
}

void Utils::Init()
{
    GFX_SCALE = GraphicsScaleFor(DEVICE_HEIGHT);
    SCREEN_WIDTH = DEVICE_WIDTH;
    SCREEN_HEIGHT = DEVICE_HEIGHT;
    // The casts cut off the fraction: a 1334 x 621 device at scale 2.5 gets 533 x 248 logical
    // units.
    WIDTH = static_cast<int>(DEVICE_WIDTH / GFX_SCALE);
    HEIGHT = static_cast<int>(DEVICE_HEIGHT / GFX_SCALE);
    Slot = GameSlot();
}

void Utils::ResetGameplay() { ResetPoints(); }

void Utils::ResetPoints()
{
    PlayerPoints = 0;
    PlayerPointsToReach = 0;
}

void Utils::AddPoints(int points)
{
    // Summed in 64 bits so that the addition cannot overflow before the cap applies: 99999990 plus
    // 20 ends at 99999999.
    const long long total = static_cast<long long>(PlayerPointsToReach) + points;
    PlayerPointsToReach = static_cast<int>(total > MAX_POINTS ? MAX_POINTS : total);
}

bool Utils::CircleHitTest(Vec2 centre, double radius, Vec2 point)
{
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    // Compares squares, which avoids a square root. With radius 5, an offset of (3, 4) gives 25 <
    // 25 and misses; radius 0 contains no point.
    return dx * dx + dy * dy < radius * radius;
}

// Repeats the initial values from the definitions above, so a change there needs the same change
// here. The shared layers lose only this reference, and m_world is set to null without deleting
// the world.
void Utils::Reset()
{
    DEVICE_WIDTH = 0;
    DEVICE_HEIGHT = 0;
    SCREEN_WIDTH = 320;
    SCREEN_HEIGHT = 240;
    GFX_SCALE = 1.0;
    WIDTH = 413;
    HEIGHT = 232;
    IS_ANDROID = false;
    IS_ON_WINDOWS = false;
    IS_IPHONE_X = false;
    QUALITY = HIGH;
    rootMovie.reset();
    rootStage = nullptr;
    gameMovie.reset();
    gamePanel.reset();
    backWorld.reset();
    world.reset();
    m_world = nullptr;
    CurrentLevel = 1;
    Slot = GameSlot();
    CurrentSlot = 0;
    PlayerPointsToReach = 0;
    PlayerPoints = 0;
    MusicOn = true;
    SoundOn = true;
    PauseOn = false;
    KaijuOn = false;
    SKIN = 0;
}

} // namespace quakemor
