#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "levels/LevelLayout.h"

namespace quakemor {

// Reads the layout files of the levels folder (their format is told in assets/levels/README.md).
// A layout is found by its level number alone, never by a path taken from a file, and nothing
// in a layout names another file. A bad layout is refused with one line naming the file, the
// line and what is wrong.
class LayoutLoader {
public:
    // The size bounds of a layout, all in one place. A real level is at most about 15,000 px
    // long and 400 px high (940 by 25 cells, some 23,000 cells in all, a few thousand of them
    // bricks); each bound leaves a wide margin over that and still loads and runs in budget.
    // A building is one static body: one 2,500 cells wide broke the engine's inertia sums.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1u << 20;
    static constexpr std::size_t MAX_LINE_CHARS = 1024;
    static constexpr std::size_t MAX_ELEMENTS = 25000; ///< bricks, boxes and markers together
    static constexpr std::size_t MAX_BRICKS = 20000;
    static constexpr std::size_t MAX_GRID_COLUMNS = 256; ///< 4,096 px
    static constexpr std::size_t MAX_GRID_ROWS = 64;     ///< 1,024 px
    /// A group's boxes together, px: a building or block is never wider or taller than one grid.
    static constexpr double MAX_GROUP_WIDTH = 16.0 * MAX_GRID_COLUMNS;
    static constexpr double MAX_GROUP_HEIGHT = 16.0 * MAX_GRID_ROWS;
    /// No coordinate or size of a layout lies farther than this from the origin, px.
    static constexpr double MAX_COORDINATE = 100000.0;
    static constexpr int MAX_GROUP = 999;

    /// The layout of level 1 to 15; "" on success, else the reason (the layout is left empty).
    [[nodiscard]] static std::string Load(int levelNumber, LevelLayout& layout);
    /// Reads a layout text; fileLabel names it in messages.
    [[nodiscard]] static std::string Parse(std::string_view text, std::string_view fileLabel,
                                           std::string_view layoutName, LevelLayout& layout);

    /// "level01.layout" for level 1.
    [[nodiscard]] static std::string FileName(int levelNumber);
    /// The levels folder: the one set, else "levels" beside the art folder.
    [[nodiscard]] static std::filesystem::path Directory();
    static void SetDirectory(std::filesystem::path directory);
};

} // namespace quakemor
