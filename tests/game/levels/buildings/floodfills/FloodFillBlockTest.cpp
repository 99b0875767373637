#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "levels/buildings/floodfills/FloodFillBlock.h"

namespace quakemor {
namespace {

// A Block drawn on its unturned grid: each letter is one brick, upper case intact and lower case
// hit, '.' empty; a letter drawn over a 2 x 2 square is a 32 px brick. Bricks are in the order
// their letters first appear. The boxes carry the engine's polygon skin of 0.3 px.
std::vector<std::string> split(const std::vector<std::string>& rows)
{
    std::vector<char> letters;
    std::map<char, platform::Rect> boxes;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            if (ch == '.') continue;
            const platform::Rect cell{16.0 * c - 0.3, 16.0 * r - 0.3, 16.6, 16.6};
            const auto [at, added] = boxes.try_emplace(ch, cell);
            if (added) {
                letters.push_back(ch);
            } else {
                at->second = at->second.united(cell);
            }
        }
    }
    std::vector<FloodFillBlock::Piece> pieces;
    for (char letter : letters) {
        pieces.push_back({boxes[letter], std::islower(static_cast<unsigned char>(letter)) != 0});
    }
    std::vector<std::string> groups;
    for (const auto& group : FloodFillBlock::Split(pieces)) {
        std::string names;
        for (std::size_t index : group) names += letters[index];
        groups.push_back(names);
    }
    return groups;
}

TEST(FloodFillBlockTest, SplitsIntoTheRegionsNextToTheHitBricks)
{
    struct Case {
        const char* what;
        std::vector<std::string> block;
        std::vector<std::string> groups;
    };
    const std::vector<Case> cases = {
        {"a row of four with the second hit", {"AbCD"}, {"A", "CD"}},
        {"neighbours still joined: no split", {"AB", "cD"}, {}},
        {"bricks touching at a corner come apart", {"Ac", ".B"}, {"A", "B"}},
        {"bricks beside no hit cell form one group, joined or not", {"Ab.C.D"}, {"A", "CD"}},
        {"a wide brick covers four cells and is found once", {"WWcE", "WW.."}, {"W", "E"}},
        {"a wide hit brick probes around all four of its cells", {"BhhC", "DhhE"}, {"BD", "CE"}},
        {"a lone hit brick leaves nothing", {"a"}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.block), c.groups) << c.what;
    }
    EXPECT_TRUE(FloodFillBlock::Split({}).empty());
}

} // namespace
} // namespace quakemor
