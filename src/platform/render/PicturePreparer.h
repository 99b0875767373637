#pragma once

#include <string>
#include <vector>

namespace quakemor::platform {

class DisplayObject;

// Rasterises pictures before they are first drawn, so that no tick in play waits on an SVG.
// The game asks for it when it builds a screen or a level; the renderer answers. Without a
// renderer (tests, headless runs without drawing) asking does nothing.
class PicturePreparer {
public:
    virtual ~PicturePreparer() = default;

    // Every picture under shown at the size it is drawn at now, and every picture the named
    // clip classes (and the classes they nest) show in any keyframe, at scale device pixels
    // per unit.
    virtual void prepare(const DisplayObject& shown, const std::vector<std::string>& classNames, double scale) = 0;

    static void Use(PicturePreparer* preparer);
    static void Prepare(const DisplayObject& shown, const std::vector<std::string>& classNames, double scale);
};

} // namespace quakemor::platform
