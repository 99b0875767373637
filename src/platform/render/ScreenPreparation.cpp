#include "platform/render/ScreenPreparation.h"

#include <algorithm>
#include <cmath>

#include "platform/art/ArtCatalogue.h"
#include "platform/display/DisplayContainer.h"
#include "platform/render/PictureCache.h"
#include "platform/render/ScreenPlacement.h"

namespace quakemor::platform {

void ScreenPreparation::addTree(const DisplayObject& shown)
{
    Matrix matrix = shown.localMatrix();
    bool glowing = static_cast<bool>(shown.glow);
    for (const DisplayContainer* above = shown.parent(); above != nullptr; above = above->parent()) {
        matrix = above->localMatrix() * matrix;
        glowing = glowing || static_cast<bool>(above->glow);
    }
    addObject(shown, matrix, glowing);
}

void ScreenPreparation::addObject(const DisplayObject& object, const Matrix& matrix, bool glowing)
{
    glowing = glowing || static_cast<bool>(object.glow);
    if (object.kind() == DisplayKind::Picture) {
        const auto& picture = static_cast<const Picture&>(object);
        ScreenPlacement placement;
        if (picture.asset() && ScreenPlacement::From(picture.localBounds(), matrix, placement)) {
            wanted_.push_back({picture.asset(), placement.deviceWidth, placement.deviceHeight, false});
            if (glowing) {
                wanted_.push_back({picture.asset(), placement.deviceWidth, placement.deviceHeight, true});
            }
        }
        return;
    }
    if (object.kind() == DisplayKind::Container || object.kind() == DisplayKind::Clip) {
        for (const DisplayObjectPtr& child : static_cast<const DisplayContainer&>(object).children()) {
            addObject(*child, matrix * child->localMatrix(), glowing);
        }
    }
}

void ScreenPreparation::addClass(const std::string& className, double scale) { addClassAt(className, scale, 0, false); }

void ScreenPreparation::addClassAt(const std::string& className, double scale, int depth, bool smaller)
{
    constexpr int DeepestNesting = 16;
    const std::shared_ptr<const ClipClass> type = ArtCatalogue::Find(className);
    // Each class once per size, in steps of a thousandth.
    if (!type || depth > DeepestNesting || !classesDone_.insert({className, int(std::lround(scale * 1000.0))}).second) {
        return;
    }
    for (const TimelineLayer& layer : type->layers) {
        const auto addAt = [&](double scaleX, double scaleY, bool smallerStep) {
            if (layer.content == TimelineLayer::Content::Picture && layer.picture) {
                wanted_.push_back(
                    {layer.picture, layer.picture->width * scaleX, layer.picture->height * scaleY, false, smallerStep});
            } else if (layer.content == TimelineLayer::Content::Clip) {
                addClassAt(layer.clipClass, std::max(scaleX, scaleY), depth + 1, smallerStep);
            }
        };
        double largestX = 0.0;
        double largestY = 0.0;
        double smallest = 0.0;
        for (const Keyframe& key : layer.keys) {
            largestX = std::max(largestX, std::abs(key.scaleX));
            largestY = std::max(largestY, std::abs(key.scaleY));
            const double larger = std::max(std::abs(key.scaleX), std::abs(key.scaleY));
            smallest = smallest == 0.0 ? larger : std::min(smallest, larger);
        }
        if (layer.keys.empty()) {
            continue;
        }
        // At its largest; a raster serves draws down to half its size, so an element whose
        // scale changes (a walk's squash, a growing wave) also gets halving steps down to its
        // smallest, rather than a raster for every key.
        addAt(largestX * scale, largestY * scale, smaller);
        const double largest = std::max(largestX, largestY);
        for (double step = 0.5; largest * step > smallest * (1.0 - 1.0e-9) && step > 1.0 / 64.0; step *= 0.5) {
            addAt(largestX * scale * step, largestY * scale * step, true);
        }
    }
}

void ScreenPreparation::submitTo(PictureCache& cache) const
{
    // In the order asked for, but the largest pictures (a backdrop's tiles, each a good part
    // of the budget) last, smallest first: they are shown one or two at a time and can be made
    // as they come into view.
    const double huge = double(cache.budgetBytes()) / 16.0;
    const auto bytes = [](const Wanted* wanted) { return 4.0 * wanted->width * wanted->height; };
    std::vector<const Wanted*> order;
    order.reserve(wanted_.size());
    for (const Wanted& wanted : wanted_) {
        order.push_back(&wanted);
    }
    std::stable_sort(order.begin(), order.end(), [&](const Wanted* a, const Wanted* b) {
        const bool aHuge = bytes(a) > huge;
        const bool bHuge = bytes(b) > huge;
        if (aHuge != bHuge) return bHuge;
        return aHuge && bytes(a) < bytes(b);
    });
    for (const Wanted* wanted : order) {
        cache.prepare(wanted->asset, wanted->width, wanted->height, wanted->silhouette, !wanted->smaller);
    }
}

} // namespace quakemor::platform
