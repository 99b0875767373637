/*
 * Works out where a display node lies by chaining local matrices up through its parents, and
 * derives bounds and sizes from that. It also runs the node's mouse listeners and keeps a count on
 * each mask of the objects using it.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>

#include "platform/display/DisplayContainer.h"

namespace quakemor::platform {

void DisplayObject::removeFromParent()
{
    if (parent_ != nullptr) {
        // The parent may own the last reference to this object, so nothing here may touch a member
        // after this call.
        parent_->removeChild(this);
    }
}

Matrix DisplayObject::concatenatedMatrix() const
{
    Matrix matrix = localMatrix();
    for (const DisplayObject* node = parent_; node != nullptr; node = node->parent_) {
        // The parent goes on the left so the child's own transform applies first.
        matrix = node->localMatrix() * matrix;
    }
    return matrix;
}

Rect DisplayObject::boundsIn(const DisplayObject* space) const
{
    const Matrix toStage = concatenatedMatrix();
    // Goes up to the stage, then down into the other space through its inverse.
    const Matrix toSpace = space != nullptr ? space->concatenatedMatrix().inverted() * toStage : toStage;
    return toSpace.mapRect(localBounds());
}

double DisplayObject::width() const { return localMatrix().mapRect(localBounds()).width; }

double DisplayObject::height() const { return localMatrix().mapRect(localBounds()).height; }

void DisplayObject::setWidth(double value)
{
    // Measured as if scaleX were 1, so the old scale does not matter: an unrotated 50 wide object
    // set to 100 gets scaleX 2. An empty one keeps its scale.
    const double unscaled = Matrix::Compose(0, 0, 1.0, scaleY, rotation).mapRect(localBounds()).width;
    if (unscaled > 0.0) {
        scaleX = value / unscaled;
    }
}

void DisplayObject::setHeight(double value)
{
    const double unscaled = Matrix::Compose(0, 0, scaleX, 1.0, rotation).mapRect(localBounds()).height;
    if (unscaled > 0.0) {
        scaleY = value / unscaled;
    }
}

int DisplayObject::addEventListener(MouseEventType type, MouseListener listener)
{
    const int id = nextListenerId_++;
    listeners_.push_back({id, type, std::move(listener)});
    return id;
}

void DisplayObject::removeEventListener(int id)
{
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void DisplayObject::removeAllEventListeners() { listeners_.clear(); }

void DisplayObject::dispatch(MouseEvent& event)
{
    if (listeners_.empty()) {
        return;
    }
    // A listener may remove listeners or the object itself: run over a copy, keep the object alive.
    const auto self = weak_from_this().lock();
    // A listener removed during the run is still called this time; one added waits for the next
    // event.
    const std::vector<Listener> current = listeners_;
    event.currentTarget = this;
    for (const Listener& listener : current) {
        if (listener.type == event.type) {
            listener.function(event);
        }
    }
}

DisplayObject::~DisplayObject()
{
    if (mask_) {
        --mask_->maskUsers_;
    }
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> newMask)
{
    // The old mask is released before the new one is counted, so setting the same mask again
    // leaves its count unchanged.
    if (mask_) {
        --mask_->maskUsers_;
    }
    mask_ = std::move(newMask);
    if (mask_) {
        ++mask_->maskUsers_;
    }
}

} // namespace quakemor::platform
