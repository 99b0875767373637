#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Events.h"
#include "platform/display/Geometry.h"
#include "platform/display/GlowFilter.h"

namespace quakemor::platform {

class DisplayContainer;

enum class DisplayKind { Container, Clip, Picture, Text, Shape };

using MouseListener = std::function<void(MouseEvent&)>;

// A node of the display tree. Positions are in the parent's space; rotation is in degrees.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(DisplayKind kind) : kind_(kind) {}
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x = 0.0;
    double y = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;
    double alpha = 1.0;
    bool visible = true;
    std::string name;
    // Whether this object can be the target of a press; its children are governed by mouseChildren.
    bool mouseEnabled = true;
    std::optional<GlowFilter> glow;

    DisplayKind kind() const { return kind_; }
    DisplayContainer* parent() const { return parent_; }
    // Drops this object from its parent, if any.
    void removeFromParent();

    Matrix localMatrix() const { return Matrix::Compose(x, y, scaleX, scaleY, rotation); }
    // From this object's space to the stage's.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

    // Bounds in this object's own space (children included for containers).
    virtual Rect localBounds() const = 0;
    // Bounds in the space of another object (nullptr: the stage).
    Rect boundsIn(const DisplayObject* space) const;
    // Width and height in the parent's space, scale and rotation included.
    double width() const;
    double height() const;
    // Scales the object so that its width (height) in the parent's space becomes the value.
    void setWidth(double value);
    void setHeight(double value);

    int addEventListener(MouseEventType type, MouseListener listener);
    void removeEventListener(int id);
    void removeAllEventListeners();
    bool hasListeners() const { return !listeners_.empty(); }
    // Runs this object's listeners for the event's type.
    void dispatch(MouseEvent& event);

    // A rectangular mask: only the part inside the mask's box on screen is drawn.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> newMask);
    // Whether some object uses this one as its mask (masks are not drawn).
    bool isMask() const { return maskUsers_ > 0; }

protected:
    friend class DisplayContainer;
    DisplayKind kind_;
    DisplayContainer* parent_ = nullptr;

private:
    struct Listener {
        int id;
        MouseEventType type;
        MouseListener function;
    };
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
    std::shared_ptr<DisplayObject> mask_;
    int maskUsers_ = 0;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace quakemor::platform
