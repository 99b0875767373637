#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelLayout.h"

namespace quakemor {

// The rules a layout must keep for its level to be playable at all, checked by the layout
// reader once it has read the whole file: the four markers every level needs, bounds that
// span something, exactly one punch machine (without it the monster never walks), the ground
// line, the start point and the machine inside the bounds, ground under the whole level, and no
// building too big to tick in a frame. Rules of taste stay with the lint test of the shipped
// layouts, and so does the lasting brick in a bottom row that would stop the walk: tests build
// such walls on purpose.
class LayoutRules {
public:
    /// Bricks of one building group. A building is one body: past this a punch that cuts it
    /// through costs more than a frame (33 ms), as bench/building_bench measures.
    static constexpr std::size_t MAX_BUILDING_BRICKS = 3072;

    /// "" when the layout keeps every rule, else "file:line: what" for the first broken one.
    /// lines[i] is the line of element i; lastLine the file's last line, named when something
    /// is missing.
    [[nodiscard]] static std::string Check(const LevelLayout& layout, const std::vector<int>& lines, int lastLine,
                                           std::string_view file);
};

} // namespace quakemor
