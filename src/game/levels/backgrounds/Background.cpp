/*
 * Chooses the backdrop clip for a level number, places it at index 0 of Utils::gamePanel and moves
 * it against the camera. Several levels share a clip, and a number without a case of its own gets
 * the one of level 1.
 */
#include "levels/backgrounds/Background.h"

#include "Utils.h"
#include "levels/Camera.h"
#include "platform/art/ArtCatalogue.h"

namespace quakemor {

Background::Background(Level* owner, int levelNumber) : level(owner), bg(platform::ArtCatalogue::Create(ClipFor(levelNumber)))
{
    if (Utils::gamePanel) {
        Utils::gamePanel->addChildAt(bg, 0);
    }
}

std::string_view Background::ClipFor(int levelNumber)
{
    switch (levelNumber) {
    case 2:
        return "Map2Background";
    case 3:
    case 4:
        return "Map3Background";
    case 5:
        return "Map5Background";
    case 6:
        return "Map6Background";
    case 7:
    case 8:
    case 9:
    case 10:
        return "Map7Background";
    case 11:
        return "Map11Background";
    case 12:
    case 13:
    case 14:
    case 15:
        return "Map12Background";
    default:
        return "Map1Background";
    }
}

void Background::updateScreenPosition(const Camera& camera)
{
    // At HIGH quality the clip is not moved here. Otherwise a camera at (200, 30) puts it at
    // (-100, -30).
    if (Utils::QUALITY != Utils::HIGH && bg) {
        bg->x = -camera.x() * 0.5;
        bg->y = -camera.y();
    }
}

void Background::destroyBackground()
{
    if (bg) {
        bg->removeFromParent();
        bg.reset();
    }
    level = nullptr;
}

} // namespace quakemor
