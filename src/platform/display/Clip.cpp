/*
 * Plays a timeline: the clip's definition lists layers with frame ranges and keyframes, and the
 * clip keeps one slot per layer for the object now on stage. Every move, whether by playing,
 * stepping or a goto, passes through landOn, which sets the frame, brings the children in line
 * with it and then runs the frame's action. An action may stop the clip or land it on another
 * frame.
 */
#include "platform/display/Clip.h"

#include <algorithm>

#include "platform/art/ArtCatalogue.h"
#include "platform/display/Shape.h"

namespace quakemor::platform {

// Expects the keys sorted by frame. Frames before the first key or from the last key on take that
// key unchanged.
Keyframe interpolateKeys(const std::vector<Keyframe>& keys, int frame)
{
    if (keys.empty()) {
        return {};
    }
    if (frame <= keys.front().frame) {
        return keys.front();
    }
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& from = keys[i];
        const Keyframe& to = keys[i + 1];
        // The range is half open, so two keys on the same frame never match as a pair and the
        // division below cannot be by zero.
        if (frame >= from.frame && frame < to.frame) {
            if (!from.tween) {
                return from;
            }
            // For keys at frames 1 and 11, frame 6 gives t = 5 / 10 = 0.5, so an x going from 0 to
            // 20 is 10.
            const double t = static_cast<double>(frame - from.frame) / static_cast<double>(to.frame - from.frame);
            const auto mix = [t](double a, double b) { return a + (b - a) * t; };
            Keyframe result = from;
            result.frame = frame;
            result.x = mix(from.x, to.x);
            result.y = mix(from.y, to.y);
            result.scaleX = mix(from.scaleX, to.scaleX);
            result.scaleY = mix(from.scaleY, to.scaleY);
            result.rotation = mix(from.rotation, to.rotation);
            result.alpha = mix(from.alpha, to.alpha);
            return result;
        }
    }
    return keys.back();
}

Clip::Clip(std::shared_ptr<const ClipClass> definition)
    : DisplayContainer(DisplayKind::Clip), definition_(std::move(definition))
{
    // The slots must exist before landOn fills them. The ticking count is also added first,
    // because an action on frame 1 may stop the clip at once and take it back.
    layerObjects_.resize(definition_->layers.size());
    if (totalFrames() > 1) {
        addTicking(1); // made playing
    }
    landOn(1);
}

void Clip::setPlaying(bool playing)
{
    // Repeated calls must not count twice: addTicking is given +1 or -1 just on a real change,
    // which keeps the count balanced.
    if (playing == playing_) {
        return;
    }
    playing_ = playing;
    if (totalFrames() > 1) {
        addTicking(playing ? 1 : -1);
    }
}

void Clip::gotoAndPlay(int frame)
{
    setPlaying(true);
    landOn(frame);
}

void Clip::gotoAndStop(int frame)
{
    setPlaying(false);
    landOn(frame);
}

void Clip::nextFrame()
{
    // Stops the clip even on the last frame, where there is nothing to step to. The stop comes
    // before landing, so an action on the new frame can still set it playing again.
    setPlaying(false);
    if (currentFrame_ < totalFrames()) {
        landOn(currentFrame_ + 1);
    }
}

void Clip::prevFrame()
{
    setPlaying(false);
    if (currentFrame_ > 1) {
        landOn(currentFrame_ - 1);
    }
}

void Clip::advance()
{
    if (!playing_) {
        return;
    }
    if (totalFrames() <= 1) {
        return;
    }
    // Wraps from the last frame to the first, so a clip without a stop action loops.
    landOn(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

ClipPtr Clip::clip(std::string_view childName) const
{
    return std::dynamic_pointer_cast<Clip>(getChildByName(childName));
}

void Clip::landOn(int frame)
{
    currentFrame_ = std::clamp(frame, 1, totalFrames());
    // Children are synced before the action runs, so a frame that jumps away at once still creates
    // its objects and drops those out of range.
    syncTimeline();
    const auto action = definition_->actions.find(currentFrame_);
    // Ends goto chains that circle, such as frame 2 sending to 5 and 5 back to 2: five nested
    // actions run, and the sixth landing sets its frame without running one.
    if (action == definition_->actions.end() || actionDepth_ > 4) {
        return;
    }
    // A goto action lands on another frame, which may carry an action of its own.
    ++actionDepth_;
    switch (action->second.kind) {
    case FrameAction::Kind::Stop:
        setPlaying(false);
        break;
    case FrameAction::Kind::GotoAndPlay:
        setPlaying(true);
        landOn(action->second.frame);
        break;
    case FrameAction::Kind::GotoAndStop:
        setPlaying(false);
        landOn(action->second.frame);
        break;
    }
    --actionDepth_;
}

DisplayObjectPtr Clip::makeLayerObject(const TimelineLayer& layer) const
{
    switch (layer.content) {
    case TimelineLayer::Content::Picture:
        return std::make_shared<Picture>(layer.picture);
    case TimelineLayer::Content::Clip: {
        ClipPtr child = ArtCatalogue::Create(layer.clipClass);
        // A pose above 0 freezes the child on that frame; otherwise it keeps the state its own
        // construction left it in.
        if (child && layer.pose > 0) {
            child->gotoAndStop(layer.pose);
        }
        return child;
    }
    case TimelineLayer::Content::Text: {
        auto field = std::make_shared<TextField>();
        field->text = layer.text;
        field->font = layer.font;
        field->size = layer.textSize;
        field->color = layer.color;
        field->align = layer.align;
        field->fieldWidth = layer.width;
        field->fieldHeight = layer.height;
        field->outline = layer.outline;
        return field;
    }
    case TimelineLayer::Content::Shape:
        return std::make_shared<Shape>(layer.width, layer.height, layer.color);
    }
    return nullptr;
}

void Clip::place(DisplayObject& object, const TimelineLayer& layer, bool created) const
{
    // On a layer that is not animated the keys apply once, at creation, so a position set later by
    // other code survives frame changes.
    if (!created && !layer.animated()) {
        return;
    }
    const Keyframe key = interpolateKeys(layer.keys, currentFrame_);
    object.x = key.x;
    object.y = key.y;
    object.scaleX = key.scaleX;
    object.scaleY = key.scaleY;
    object.rotation = key.rotation;
    object.alpha = key.alpha;
}

void Clip::syncTimeline()
{
    const auto& layers = definition_->layers;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const TimelineLayer& layer = layers[i];
        const bool inRange = currentFrame_ >= layer.firstFrame && currentFrame_ <= layer.lastFrame;
        DisplayObjectPtr& object = layerObjects_[i];
        if (!inRange) {
            if (object) {
                // The object may have been taken out or moved to another parent meanwhile; then
                // just the slot's reference is dropped.
                if (object->parent() == this) {
                    removeChild(object.get());
                }
                object.reset();
            }
            continue;
        }
        // An object still in range is kept, not rebuilt, so it holds its own state across frames.
        // This is also so after it was removed from the clip: the filled slot keeps it from being
        // made again.
        if (object) {
            place(*object, layer, false);
            continue;
        }
        object = makeLayerObject(layer);
        if (!object) {
            continue;
        }
        object->name = layer.instanceName;
        // Text never takes the mouse, whatever the layer says.
        object->mouseEnabled = object->kind() == DisplayKind::Text ? false : layer.mouseEnabled;
        object->visible = layer.visible;
        place(*object, layer, true);
        // Stack it just above the timeline objects of the layers below it.
        int index = 0;
        // Objects that have left this clip are passed over, as they have no index here. If lower
        // layers sit at indexes 0 and 3, the new one goes in at 4; with none present it goes to
        // the bottom.
        for (std::size_t below = 0; below < i; ++below) {
            if (layerObjects_[below] && layerObjects_[below]->parent() == this) {
                index = std::max(index, getChildIndex(layerObjects_[below].get()) + 1);
            }
        }
        addChildAt(object, index);
    }
}

} // namespace quakemor::platform
