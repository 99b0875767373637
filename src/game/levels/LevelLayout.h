#pragma once

#include <string>
#include <vector>

#include "levels/LayoutElement.h"

namespace quakemor {

// The layout of one level: its elements in stacking order, back to front. Readers walk it
// first to last, so where two elements set the same value the later one wins. Every level
// start works on a fresh copy, since readers hide the elements they take.
struct LevelLayout {
    std::string name; ///< "Map1" to "Map15"
    std::vector<LayoutElement> elements;
};

} // namespace quakemor
