#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace quakemor::platform {

// One SVG picture of the art catalogue; its size is the picture's own, in logical units.
struct PictureAsset {
    std::string path;     // relative to the art folder, as the catalogue names it
    std::string fullPath; // on disk
    double width = 0.0;
    double height = 0.0;
};

// A leaf drawing one picture with its top-left at the object's origin.
class Picture final : public DisplayObject {
public:
    explicit Picture(std::shared_ptr<const PictureAsset> asset)
        : DisplayObject(DisplayKind::Picture), asset_(std::move(asset))
    {
    }

    const std::shared_ptr<const PictureAsset>& asset() const { return asset_; }
    Rect localBounds() const override { return {0.0, 0.0, asset_->width, asset_->height}; }

private:
    std::shared_ptr<const PictureAsset> asset_;
};

} // namespace quakemor::platform
