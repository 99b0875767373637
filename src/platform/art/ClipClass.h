#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Picture.h"
#include "platform/display/TextField.h"

namespace quakemor::platform {

// The transform of a timeline element at one keyframe.
struct Keyframe {
    int frame = 1;
    double x = 0.0;
    double y = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;
    double alpha = 1.0;
    // Interpolate linearly toward the next keyframe; otherwise hold until it.
    bool tween = false;
};

// One element of a clip's timeline: a picture, a nested clip, a text field or a rectangle,
// present from firstFrame to lastFrame.
struct TimelineLayer {
    enum class Content { Picture, Clip, Text, Shape };
    Content content = Content::Picture;
    std::shared_ptr<const PictureAsset> picture;
    std::string clipClass;
    // A nested clip sent to this frame and stopped when created (0: plays from frame 1).
    int pose = 0;
    std::string text;
    TextFont font = TextFont::Body;
    double textSize = 12.0;
    std::uint32_t color = 0xFFFFFF;
    TextAlign align = TextAlign::Left;
    double width = 0.0;
    double height = 0.0;
    double outline = 0.0;
    std::string instanceName;
    int firstFrame = 1;
    int lastFrame = 1;
    bool mouseEnabled = true;
    bool visible = true;
    std::vector<Keyframe> keys; // at least one, sorted by frame
    // Only elements whose transform changes over time are moved by the timeline after creation;
    // code may move the others freely.
    bool animated() const { return keys.size() > 1; }
};

struct FrameAction {
    enum class Kind { Stop, GotoAndPlay, GotoAndStop };
    Kind kind = Kind::Stop;
    int frame = 1;
};

// A clip class of the art catalogue.
struct ClipClass {
    std::string name;
    std::string file; // the catalogue file that defines it
    int totalFrames = 1;
    std::vector<TimelineLayer> layers; // back to front
    std::map<int, FrameAction> actions; // run when the playhead lands on the frame
};

Keyframe interpolateKeys(const std::vector<Keyframe>& keys, int frame);

} // namespace quakemor::platform
