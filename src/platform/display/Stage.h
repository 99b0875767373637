#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/DisplayContainer.h"

namespace quakemor::platform {

class Clip;

using KeyListener = std::function<void(KeyEvent&)>;

// The root of the display tree, in device pixels. Presses go to the topmost visible,
// mouse-enabled object under the point, then bubble through its ancestors to the stage.
class Stage final : public DisplayContainer {
public:
    Stage(int stageWidth, int stageHeight) : stageWidth_(stageWidth), stageHeight_(stageHeight) {}

    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }

    // Advances every playing clip on the tree by one frame. Clips made during this pass
    // (by their parent's timeline) keep their first frame for this tick.
    void advanceClips();

    // The object a press at this stage point reaches (the stage itself when nothing else).
    DisplayObject* hitTest(Point stagePoint);

    void press(double stageX, double stageY);
    void release(double stageX, double stageY);
    // Returns whether a listener cancelled the key's default action.
    bool key(Key which);

    int addKeyListener(KeyListener listener);
    void removeKeyListener(int id);

    Point pointer() const { return pointer_; }

private:
    void bubble(DisplayObject* target, MouseEventType type, Point at);

    int stageWidth_;
    int stageHeight_;
    Point pointer_;
    std::weak_ptr<DisplayObject> pressTarget_;
    bool pressTargetIsStage_ = false;
    struct Listener {
        int id;
        KeyListener function;
    };
    std::vector<Listener> keyListeners_;
    int nextKeyListenerId_ = 1;
    std::vector<std::shared_ptr<Clip>> advancing_; ///< kept to reuse its storage each tick
};

} // namespace quakemor::platform
