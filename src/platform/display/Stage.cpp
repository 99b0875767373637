#include "platform/display/Stage.h"

#include "platform/display/Clip.h"

namespace quakemor::platform {

namespace {

// The clips whose playhead moves this tick: playing, with more than one frame. A stopped or
// one-frame clip is left out (a brick is one), but its children are still visited; a branch
// that holds no such clip is not entered.
void collectClips(const DisplayContainer& container, std::vector<std::shared_ptr<Clip>>& out)
{
    for (const DisplayObjectPtr& child : container.children()) {
        const DisplayKind kind = child->kind();
        if (kind != DisplayKind::Clip && kind != DisplayKind::Container) {
            continue;
        }
        const auto& inner = static_cast<const DisplayContainer&>(*child);
        if (inner.tickingClips() == 0) {
            continue;
        }
        if (kind == DisplayKind::Clip) {
            const auto& clip = static_cast<const Clip&>(*child);
            if (clip.isPlaying() && clip.totalFrames() > 1) {
                out.push_back(std::static_pointer_cast<Clip>(child));
            }
        }
        collectClips(inner, out);
    }
}

bool isContainer(const DisplayObject& object)
{
    return object.kind() == DisplayKind::Container || object.kind() == DisplayKind::Clip;
}

// Depth-first from the top child down; returns the interactive object hit, or nullptr.
DisplayObject* hitIn(DisplayContainer& container, Point stagePoint, const Matrix& toStage)
{
    const auto& children = container.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject& child = **it;
        if (!child.visible || child.isMask()) {
            continue;
        }
        const Matrix childToStage = toStage * child.localMatrix();
        if (isContainer(child)) {
            auto& inner = static_cast<DisplayContainer&>(child);
            if (!inner.mouseChildren) {
                if (!inner.mouseEnabled) {
                    continue;
                }
                const Point local = childToStage.inverted().apply(stagePoint);
                if (inner.localBounds().contains(local) && hitIn(inner, stagePoint, childToStage) != nullptr) {
                    return &inner;
                }
                continue;
            }
            DisplayObject* found = hitIn(inner, stagePoint, childToStage);
            if (found == nullptr) {
                continue;
            }
            // A leaf was hit inside: the target is the innermost mouse-enabled container around it.
            if (found == &inner || isContainer(*found)) {
                return found;
            }
            return inner.mouseEnabled ? &inner : found;
        }
        // A leaf marked so lets presses through to what lies below.
        if (!child.mouseEnabled) {
            continue;
        }
        const Point local = childToStage.inverted().apply(stagePoint);
        if (child.localBounds().contains(local)) {
            return &child;
        }
    }
    return nullptr;
}

} // namespace

void Stage::advanceClips()
{
    // Gathered first: a clip's timeline may add or remove clips while it moves on.
    advancing_.clear();
    collectClips(*this, advancing_);
    for (const auto& clip : advancing_) {
        clip->advance();
    }
    advancing_.clear();
}

DisplayObject* Stage::hitTest(Point stagePoint)
{
    DisplayObject* found = hitIn(*this, stagePoint, localMatrix());
    // A bare leaf whose parents are all disabled cannot be a target.
    while (found != nullptr && found != this && !found->mouseEnabled) {
        found = found->parent();
    }
    return found != nullptr ? found : this;
}

void Stage::bubble(DisplayObject* target, MouseEventType type, Point at)
{
    MouseEvent event;
    event.type = type;
    event.stageX = at.x;
    event.stageY = at.y;
    event.target = target;
    // Hold the whole chain alive: listeners may take objects off the tree.
    std::vector<DisplayObjectPtr> chain;
    for (DisplayObject* node = target; node != nullptr; node = node->parent()) {
        if (auto held = node->weak_from_this().lock()) {
            chain.push_back(std::move(held));
        }
    }
    for (const DisplayObjectPtr& node : chain) {
        node->dispatch(event);
        if (event.propagationStopped) {
            return;
        }
    }
    if (chain.empty() || chain.back().get() != this) {
        dispatch(event);
    }
}

void Stage::press(double stageX, double stageY)
{
    pointer_ = {stageX, stageY};
    DisplayObject* target = hitTest(pointer_);
    pressTargetIsStage_ = target == this;
    pressTarget_ = target->weak_from_this();
    bubble(target, MouseEventType::MouseDown, pointer_);
}

void Stage::release(double stageX, double stageY)
{
    pointer_ = {stageX, stageY};
    DisplayObject* target = hitTest(pointer_);
    bubble(target, MouseEventType::MouseUp, pointer_);
    const DisplayObject* pressed = pressTargetIsStage_ ? this : pressTarget_.lock().get();
    pressTarget_.reset();
    pressTargetIsStage_ = false;
    // A click needs the press and the release on the same object, still on the stage.
    if (pressed == target && (target == this || contains(target))) {
        bubble(target, MouseEventType::Click, pointer_);
    }
}

bool Stage::key(Key which)
{
    KeyEvent event;
    event.key = which;
    const std::vector<Listener> current = keyListeners_;
    for (const Listener& listener : current) {
        listener.function(event);
        if (event.propagationStopped) {
            break;
        }
    }
    return event.defaultPrevented;
}

int Stage::addKeyListener(KeyListener listener)
{
    const int id = nextKeyListenerId_++;
    keyListeners_.push_back({id, std::move(listener)});
    return id;
}

void Stage::removeKeyListener(int id)
{
    std::erase_if(keyListeners_, [id](const Listener& l) { return l.id == id; });
}

} // namespace quakemor::platform
