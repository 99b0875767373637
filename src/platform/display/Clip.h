#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/art/ClipClass.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor::platform {

class Clip;
using ClipPtr = std::shared_ptr<Clip>;

// An instance of a catalogue clip class: numbered frames from 1, a playhead, timeline
// children that exist while the playhead is in their frame range, and frame actions.
// Frame contract: a clip made or sent to a frame during tick N shows that frame when
// tick N is drawn and moves on at tick N+1 (the display tree's advance runs first in a tick).
class Clip : public DisplayContainer {
public:
    explicit Clip(std::shared_ptr<const ClipClass> definition);

    const std::string& className() const { return definition_->name; }
    const ClipClass& definition() const { return *definition_; }
    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return definition_->totalFrames; }
    bool isPlaying() const { return playing_; }

    void play() { setPlaying(true); }
    void stop() { setPlaying(false); }
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    void nextFrame();
    void prevFrame();

    // One tick of the playhead: moves on when playing, looping after the last frame.
    void advance();

    // A named child clip of the current frame, or nullptr.
    ClipPtr clip(std::string_view childName) const;

private:
    void setPlaying(bool playing);
    void landOn(int frame);
    void syncTimeline();
    void place(DisplayObject& object, const TimelineLayer& layer, bool created) const;
    DisplayObjectPtr makeLayerObject(const TimelineLayer& layer) const;

    std::shared_ptr<const ClipClass> definition_;
    int currentFrame_ = 1;
    bool playing_ = true;
    int actionDepth_ = 0;
    std::vector<DisplayObjectPtr> layerObjects_; // one per timeline layer, empty outside its range
};

} // namespace quakemor::platform
