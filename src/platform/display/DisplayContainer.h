#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace quakemor::platform {

// Ordered children, drawn first to last: a later child covers an earlier one.
class DisplayContainer : public DisplayObject {
public:
    DisplayContainer() : DisplayObject(DisplayKind::Container) {}
    ~DisplayContainer() override;

    // Whether presses may reach the children.
    bool mouseChildren = true;

    // Adds on top; a child that has a parent is taken from it first.
    void addChild(const DisplayObjectPtr& child);
    void addChildAt(const DisplayObjectPtr& child, int index);
    // Many children at once, bottom to top, in one move of the list (a level adds thousands).
    void addChildrenAt(const std::vector<DisplayObjectPtr>& children, int index);
    void removeChild(const DisplayObject* child);
    void removeChildAt(int index);
    void removeAllChildren();
    void setChildIndex(const DisplayObject* child, int index);
    int getChildIndex(const DisplayObject* child) const;
    bool contains(const DisplayObject* object) const;
    int numChildren() const { return static_cast<int>(children_.size()); }
    const DisplayObjectPtr& getChildAt(int index) const { return children_[static_cast<std::size_t>(index)]; }
    // The first child with this instance name, or nullptr.
    DisplayObjectPtr getChildByName(std::string_view childName) const;
    // Searches the whole subtree, depth first.
    DisplayObjectPtr findByName(std::string_view childName) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    // Playing clips of more than one frame in this subtree, this one included: the tick's
    // advance walks only the branches that hold one, not every brick of a street.
    int tickingClips() const { return tickingClips_; }

    Rect localBounds() const override;

protected:
    explicit DisplayContainer(DisplayKind kind) : DisplayObject(kind) {}
    // Adds to the count of this container and every one above it.
    void addTicking(int delta);
    std::vector<DisplayObjectPtr> children_;

private:
    static int TickingIn(const DisplayObject& object);
    int tickingClips_ = 0;
};

using DisplayContainerPtr = std::shared_ptr<DisplayContainer>;

} // namespace quakemor::platform
