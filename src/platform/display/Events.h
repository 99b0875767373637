#pragma once

namespace quakemor::platform {

class DisplayObject;

enum class MouseEventType { MouseDown, MouseUp, Click };

// A press, release or click of the one touch point, in stage (device pixel) coordinates.
struct MouseEvent {
    MouseEventType type = MouseEventType::MouseDown;
    double stageX = 0.0;
    double stageY = 0.0;
    DisplayObject* target = nullptr;        // the topmost mouse-enabled object under the point
    DisplayObject* currentTarget = nullptr; // the object whose listener runs
    bool propagationStopped = false;

    void stopPropagation() { propagationStopped = true; }
};

enum class Key { Back, Space };

struct KeyEvent {
    Key key = Key::Back;
    bool defaultPrevented = false; // the back key's default action (leaving the app) is cancelled
    bool propagationStopped = false;

    void preventDefault() { defaultPrevented = true; }
    void stopPropagation() { propagationStopped = true; }
};

} // namespace quakemor::platform
