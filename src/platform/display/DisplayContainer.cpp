/*
 * Keeps an ordered list of children and two things in step with it: each child's back pointer to
 * its parent, and a count of playing multi-frame clips that every ancestor also carries. Adding
 * takes the child from its old parent, inserts it, then passes its subtree's count up the chain;
 * removing runs the same path with the sign reversed. The list owns the children through shared
 * pointers, while the parent pointers are raw. Searches and bounds only read the list.
 */
#include "platform/display/DisplayContainer.h"

#include <algorithm>
#include <unordered_set>

namespace quakemor::platform {

DisplayContainer::~DisplayContainer()
{
    // A child may outlive this container through another shared pointer, so its raw back pointer
    // must not be left dangling.
    for (const DisplayObjectPtr& child : children_) {
        child->parent_ = nullptr;
    }
}

int DisplayContainer::TickingIn(const DisplayObject& object)
{
    // The static_cast below relies on these two kinds being used only by DisplayContainer and
    // classes derived from it; leaves count as 0.
    const bool container = object.kind() == DisplayKind::Container || object.kind() == DisplayKind::Clip;
    return container ? static_cast<const DisplayContainer&>(object).tickingClips_ : 0;
}

void DisplayContainer::addTicking(int delta)
{
    if (delta == 0) {
        return;
    }
    // Starts with this container itself. Taking off a branch with 3 such clips lowers the count
    // here and in each ancestor by 3.
    for (DisplayContainer* node = this; node != nullptr; node = node->parent_) {
        node->tickingClips_ += delta;
    }
}

void DisplayContainer::addChild(const DisplayObjectPtr& child) { addChildAt(child, numChildren()); }

void DisplayContainer::addChildAt(const DisplayObjectPtr& child, int index)
{
    if (!child || child.get() == this) {
        return;
    }
    // The argument may refer to an element of the old parent's own list, which the removal erases;
    // this copy keeps the object alive and reachable.
    const DisplayObjectPtr keep = child;
    if (child->parent_ != nullptr) {
        child->parent_->removeChild(child.get());
    }
    // Clamped after the removal, so a child already here is placed by its index in the list
    // without it. Re-adding one of 3 children through addChild asks for 3 and gets 2, the new end.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    keep->parent_ = this;
    addTicking(TickingIn(*keep));
}

void DisplayContainer::addChildrenAt(const std::vector<DisplayObjectPtr>& children, int index)
{
    std::vector<DisplayObjectPtr> added;
    added.reserve(children.size());
    std::unordered_set<const DisplayObject*> ownMoved; // taken out of this list in one pass below
    int ticking = 0;
    for (const DisplayObjectPtr& child : children) {
        if (!child || child.get() == this) {
            continue;
        }
        if (child->parent_ == this) {
            // Already in this container's count, so it adds nothing to ticking; only newcomers do.
            ownMoved.insert(child.get());
        } else {
            if (child->parent_ != nullptr) {
                child->parent_->removeChild(child.get());
            }
            ticking += TickingIn(*child);
        }
        child->parent_ = this;
        added.push_back(child);
    }
    if (!ownMoved.empty()) {
        // One pass over the list, instead of a search and a shift for each moved child.
        std::erase_if(children_, [&ownMoved](const DisplayObjectPtr& child) { return ownMoved.contains(child.get()); });
    }
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, added.begin(), added.end());
    addTicking(ticking);
}

void DisplayContainer::removeChild(const DisplayObject* child)
{
    const int index = getChildIndex(child);
    if (index >= 0) {
        removeChildAt(index);
    }
}

void DisplayContainer::removeChildAt(int index)
{
    if (index < 0 || index >= numChildren()) {
        return;
    }
    // Holds the child past the erase, which may drop the last other owner; its parent pointer and
    // count are still needed.
    const DisplayObjectPtr child = children_[static_cast<std::size_t>(index)];
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    addTicking(-TickingIn(*child));
}

void DisplayContainer::removeAllChildren()
{
    std::vector<DisplayObjectPtr> old;
    // The list is empty before any child is let go, and the children are released only when old
    // goes out of scope, after the counts are corrected.
    old.swap(children_);
    int ticking = 0;
    for (const DisplayObjectPtr& child : old) {
        child->parent_ = nullptr;
        ticking += TickingIn(*child);
    }
    addTicking(-ticking);
}

void DisplayContainer::setChildIndex(const DisplayObject* child, int index)
{
    // Sprites sent to the bottom or the top every frame are mostly there already.
    if (!children_.empty() && children_[static_cast<std::size_t>(std::clamp(index, 0, numChildren() - 1))].get() == child) {
        return;
    }
    const int current = getChildIndex(child);
    if (current < 0) {
        return;
    }
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == current) {
        return;
    }
    // Rotating shifts only the span between the two places and leaves parents and counts alone. In
    // A B C D, moving A to 2 gives B C A D; moving D to 1 gives A D B C.
    const auto from = children_.begin() + current;
    const auto to = children_.begin() + index;
    if (index > current) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

int DisplayContainer::getChildIndex(const DisplayObject* child) const
{
    // From both ends at once: what play moves about is stacked at the top or the bottom.
    const std::size_t count = children_.size();
    // With 5 children the order tried is 0, 4, 1, 3, 2. The high > low test keeps the middle one
    // from being compared twice.
    for (std::size_t low = 0, high = count; low < high; ++low) {
        if (children_[low].get() == child) {
            return static_cast<int>(low);
        }
        --high;
        if (high > low && children_[high].get() == child) {
            return static_cast<int>(high);
        }
    }
    return -1;
}

bool DisplayContainer::contains(const DisplayObject* object) const
{
    // Climbs from the object, so the cost is its depth and not the size of this subtree. An object
    // contains itself; null gives false.
    for (const DisplayObject* node = object; node != nullptr; node = node->parent()) {
        if (node == this) {
            return true;
        }
    }
    return false;
}

DisplayObjectPtr DisplayContainer::getChildByName(std::string_view childName) const
{
    for (const DisplayObjectPtr& child : children_) {
        if (child->name == childName) {
            return child;
        }
    }
    return nullptr;
}

DisplayObjectPtr DisplayContainer::findByName(std::string_view childName) const
{
    for (const DisplayObjectPtr& child : children_) {
        if (child->name == childName) {
            return child;
        }
    }
    // Entered only when no direct child matches, so a direct child wins over a deeper namesake in
    // an earlier branch.
    for (const DisplayObjectPtr& child : children_) {
        if (auto* container = dynamic_cast<DisplayContainer*>(child.get())) {
            if (DisplayObjectPtr found = container->findByName(childName)) {
                return found;
            }
        }
    }
    return nullptr;
}

Rect DisplayContainer::localBounds() const
{
    Rect bounds;
    for (const DisplayObjectPtr& child : children_) {
        if (child->isMask()) {
            continue;
        }
        // Each child's box is carried into this container's space before joining. Invisible
        // children count too, and with no children the result is an empty rectangle at the origin.
        bounds = bounds.united(child->localMatrix().mapRect(child->localBounds()));
    }
    return bounds;
}

} // namespace quakemor::platform
