#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Picture.h"

namespace quakemor::platform {

class DisplayObject;
class PictureCache;

// What a screen will show, gathered before its first frame: every picture under the shown
// tree at the size it is drawn at now (hidden ones too: they are shown later in play), and
// every picture the named clip classes (and the classes they nest) show in any keyframe, the
// sizes a tween passes through included. Asked of the cache smallest first, so that a
// backdrop's large tiles never crowd a level's sprites out of the budget.
class ScreenPreparation {
public:
    void addTree(const DisplayObject& shown);
    // At scale device pixels per unit.
    void addClass(const std::string& className, double scale);
    void submitTo(PictureCache& cache) const;

private:
    struct Wanted {
        std::shared_ptr<const PictureAsset> asset;
        double width = 0.0; // device pixels
        double height = 0.0;
        bool silhouette = false;
        // One of the smaller steps of a picture also wanted larger: made ahead, but the first
        // frame need not wait for it, the larger one stands in.
        bool smaller = false;
    };

    void addObject(const DisplayObject& object, const Matrix& matrix, bool glowing);
    // depth guards against nesting the catalogue's check let through.
    void addClassAt(const std::string& className, double scale, int depth, bool smaller);

    std::vector<Wanted> wanted_;
    std::set<std::pair<std::string, int>> classesDone_;
};

} // namespace quakemor::platform
