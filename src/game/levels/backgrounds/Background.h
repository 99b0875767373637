#pragma once

#include <string_view>

#include "platform/display/Clip.h"

namespace quakemor {

class Camera;
class Level;

// The backdrop picture of a level, beneath everything else of it: it moves with the world
// vertically and at half the camera's speed horizontally.
class Background {
public:
    explicit Background(Level* owner, int levelNumber);
    virtual ~Background() = default;
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    /// The backdrop clip class of a level number.
    static std::string_view ClipFor(int levelNumber);

    virtual void update() {}
    virtual void updateScreenPosition(const Camera& camera);
    virtual void postUpdateScreenPosition(const Camera&) {}
    virtual void destroyBackground();

    Level* level;
    platform::ClipPtr bg;
};

} // namespace quakemor
