#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor {

// The little scripts that the artwork's own clips carry, wherever the artwork places them:
// - the idle clips (DragonBody_756, Guy1StandAnim_34, HeroBlueStandAnim_132) jump to a random
//   frame each time their playhead enters frame 1, so that figures side by side never move
//   in step;
// - the link logos (OrventoLogo_694, vexlo_695) act as buttons that open the publisher's and
//   the studio's web sites.
// The owner calls update over its artwork once after building it and then once a frame,
// after the clips have moved on and before the frame is drawn.
class ArtworkScripts {
public:
    void update(platform::DisplayContainer& root);

    // The frame an idle clip of this class jumps to for a uniform draw r in [0, 1); 0 for
    // a class that is not an idle clip.
    static int IdleStartFrame(const std::string& className, double r);

private:
    struct Watched {
        std::weak_ptr<platform::Clip> clip;
        int lastFrame = 0; // 0: not seen yet
    };

    void visit(platform::DisplayContainer& container);
    void runIdle(const platform::ClipPtr& clip);
    void wireLink(const platform::ClipPtr& clip);

    std::vector<Watched> idle_;
    std::vector<std::weak_ptr<platform::Clip>> links_;
};

} // namespace quakemor
