/*
 * Walks a display tree on each update and gives behaviour to the clips it recognises by class
 * name. idle_ remembers the last frame seen of each idle clip, so that entering frame 1 can be
 * told from staying on it, and links_ remembers which logos already have their click listener.
 * Both lists hold weak pointers and so keep no clip alive; update drops the expired entries before
 * it visits the tree.
 */
#include "interfaces/panels/ArtworkScripts.h"

#include <algorithm>

#include "game_utils/AppSettings.h"
#include "platform/core/Random.h"
#include "platform/device/App.h"

namespace quakemor {

namespace {
const char* const PUBLISHER_LOGO = "OrventoLogo_694";
const char* const STUDIO_LOGO = "vexlo_695";

void gotoOrvento() { platform::App::OpenUrl(AppSettings::publisherUrl); }
void vantorelClick() { platform::App::OpenUrl(AppSettings::studioUrl); }
} // namespace

// For r = 0.5 the three classes give 30, 31 and 47. Over the whole range of r they give 1 to 59, 1
// to 60 and 2 to 91. An idle class must never yield 0, since visit reads 0 as "not an idle clip";
// that is why the first case is raised to at least 1.
int ArtworkScripts::IdleStartFrame(const std::string& className, double r)
{
    if (className == "DragonBody_756") {
        return std::max(1, static_cast<int>(r * 60.0));
    }
    if (className == "Guy1StandAnim_34") {
        return static_cast<int>(r * 60.0) + 1;
    }
    if (className == "HeroBlueStandAnim_132") {
        return static_cast<int>(r * 90.0) + 2;
    }
    return 0;
}

void ArtworkScripts::update(platform::DisplayContainer& root)
{
    // Forget clips that have gone with their parents' timelines.
    std::erase_if(idle_, [](const Watched& watched) { return watched.clip.expired(); });
    std::erase_if(links_, [](const std::weak_ptr<platform::Clip>& link) { return link.expired(); });
    visit(root);
}

void ArtworkScripts::visit(platform::DisplayContainer& container)
{
    // A copy: a jump may rebuild the timeline children of the clip being visited.
    const std::vector<platform::DisplayObjectPtr> children = container.children();
    for (const platform::DisplayObjectPtr& child : children) {
        if (child->kind() == platform::DisplayKind::Clip) {
            const auto clip = std::static_pointer_cast<platform::Clip>(child);
            // The lowest draw, 0.0, already gives 1, 1 and 2 for the idle classes, so a positive
            // result identifies them without a second list of names.
            if (IdleStartFrame(clip->className(), 0.0) > 0) {
                runIdle(clip);
            } else if (clip->className() == PUBLISHER_LOGO || clip->className() == STUDIO_LOGO) {
                wireLink(clip);
            }
        }
        if (child->kind() == platform::DisplayKind::Clip || child->kind() == platform::DisplayKind::Container) {
            // The descent follows the jump, so the nested call copies the children as they stand
            // after it.
            visit(static_cast<platform::DisplayContainer&>(*child));
        }
    }
}

void ArtworkScripts::runIdle(const platform::ClipPtr& clip)
{
    auto watched = std::find_if(idle_.begin(), idle_.end(),
                                [&](const Watched& w) { return w.clip.lock() == clip; });
    if (watched == idle_.end()) {
        // A new entry starts with lastFrame 0, so a clip first met on frame 1 counts as just
        // entering it.
        idle_.push_back({clip, 0});
        watched = idle_.end() - 1;
    }
    // Entering frame 1: when it first shows, and whenever its animation wraps back.
    if (clip->currentFrame() == 1 && watched->lastFrame != 1) {
        clip->gotoAndPlay(IdleStartFrame(clip->className(), platform::Random::Next()));
    }
    // The frame is read again after the jump. A clip sent to frame 31 is stored as 31 and jumps
    // anew when it wraps to 1; a clip whose draw was frame 1 is stored as 1 and is not drawn again
    // while it stays there.
    watched->lastFrame = clip->currentFrame();
}

void ArtworkScripts::wireLink(const platform::ClipPtr& clip)
{
    const bool wired = std::any_of(links_.begin(), links_.end(),
                                   [&](const std::weak_ptr<platform::Clip>& link) { return link.lock() == clip; });
    // Without this check each update would add one more listener, and a single click would open
    // the page many times.
    if (wired) {
        return;
    }
    links_.push_back(clip);
    // Button mode: the logo as a whole takes the press.
    clip->mouseChildren = false;
    clip->mouseEnabled = true;
    const bool publisher = clip->className() == PUBLISHER_LOGO;
    // The listener captures only a bool, so it neither keeps the clip alive nor depends on this
    // object's lifetime.
    clip->addEventListener(platform::MouseEventType::Click, [publisher](platform::MouseEvent&) {
        if (publisher) {
            gotoOrvento();
        } else {
            vantorelClick();
        }
    });
}

} // namespace quakemor
