#pragma once

#include <numbers>
#include <string_view>

#include "platform/display/Clip.h"

// What the monster's source files share about its clips: the frames its art is drawn with, and
// steps on a clip that the art may lack (each is a no-op on a missing clip).
namespace quakemor::hero_clips {

using platform::ClipPtr;

inline constexpr double PI = std::numbers::pi;
inline constexpr double DEGREES = 180.0 / PI; ///< clips turn in degrees, bodies in radians

inline constexpr int ROAR_LAST_FRAME = 35;
inline constexpr int POSE_STANDING = 1;
inline constexpr int POSE_DEFEAT = 2;
inline constexpr int POSE_ROAR = 3;
inline constexpr int CHANGE_HOLD = 5; ///< the change animation holds here until the power takes over
inline constexpr int CHANGE_AFTER = 6;
inline constexpr int CHANGE_END = 10;

[[nodiscard]] inline ClipPtr child(const ClipPtr& clip, std::string_view name)
{
    return clip ? clip->clip(name) : nullptr;
}

inline void gotoAndStop(const ClipPtr& clip, int frame)
{
    if (clip) clip->gotoAndStop(frame);
}

inline void gotoAndPlay(const ClipPtr& clip, int frame)
{
    if (clip) clip->gotoAndPlay(frame);
}

/// The clip's frame, 0 for a missing clip.
[[nodiscard]] inline int frameOf(const ClipPtr& clip) { return clip ? clip->currentFrame() : 0; }

} // namespace quakemor::hero_clips
