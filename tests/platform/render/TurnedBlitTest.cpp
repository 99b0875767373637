/*
 * Runs TurnedBlit over a table of placements and compares the target surface with an independent
 * floating-point model. For each case the target is filled with random pixels, a copy is kept, the
 * blit is drawn, and then each pixel centre is mapped back through the inverse of the placement to
 * find the texel it should show. That texel is blended over the copied pixel and compared within a
 * small tolerance. One seeded generator supplies both the texels and the targets, so the cases
 * depend on the order in which they run.
 */
#include "platform/render/TurnedBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quakemor::platform {
namespace {

// Corners are x, y pairs for the texture's top left, top right and bottom left; the fourth follows
// from them. The clip is x, y, width, height, with the far edges excluded. Mods left out of a case
// stay at 255, which changes nothing.
struct BlitCase {
    std::string name;
    float corners[3][2];
    int clip[4];
    std::uint8_t alpha = 255;
    std::uint8_t red = 255, green = 255, blue = 255;
};

// Returns a signed int so that callers can subtract two channels without wrapping.
int channel(std::uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

// What a texel laid over a pixel gives, worked out in floating point: straight alpha, the
// mods multiplied in.
std::uint32_t expectedBlend(std::uint32_t texel, std::uint32_t under, const BlitCase& c)
{
    // The texel's own alpha and the alpha mod multiply into one coverage, used for all four
    // channels.
    const double a = channel(texel, 24) / 255.0 * (c.alpha / 255.0);
    const double mods[3] = {c.red / 255.0, c.green / 255.0, c.blue / 255.0};
    std::uint32_t out = std::uint32_t(std::lround((a + channel(under, 24) / 255.0 * (1.0 - a)) * 255.0)) << 24;
    for (int i = 0; i < 3; ++i) {
        // Red, green and blue sit at shifts 16, 8 and 0. For a red of 100 with mod 200, an opaque
        // texel at alpha mod 128 over a red of 50, the sum is 39.4 + 24.9, which rounds to 64.
        const int shift = 16 - 8 * i;
        const double value = channel(texel, shift) * mods[i] * a + channel(under, shift) * (1.0 - a);
        out |= std::uint32_t(std::lround(value)) << shift;
    }
    return out;
}

bool closeTo(std::uint32_t actual, std::uint32_t expected)
{
    // The slack of 2 per channel leaves room for a blit that rounds differently from the single
    // rounding in expectedBlend.
    for (const int shift : {0, 8, 16, 24}) {
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > 2) return false;
    }
    return true;
}

// Each target pixel is checked against its centre's place on the texture: inside, it shows
// the texel it falls on; outside the picture or the clip, it keeps what was there. Centres
// within a hair of a texel's or the picture's edge may go either way and are not checked.
TEST(TurnedBlitTest, EachPixelShowsTheTexelUnderItsCentreBlendedAndNothingOutsideIsTouched)
{
    constexpr int TargetWidth = 48;
    constexpr int TargetHeight = 40;
    constexpr int TexWidth = 7;
    constexpr int TexHeight = 5;
    // The fixed seed repeats the same pixels on every run. An extra draw anywhere shifts all the
    // values after it.
    std::mt19937 random(7);
    // The texture sits in a frame of a colour it does not hold, which shows if a blit reads
    // past its edges.
    constexpr std::uint32_t Outside = 0xFFFF00FF;
    constexpr int Pitch = TexWidth + 2;
    std::vector<std::uint32_t> framed(Pitch * (TexHeight + 2), Outside);
    // Skips the frame's top row and left column, so texel (0, 0) is element 10 of the 9-wide
    // buffer.
    std::uint32_t* texels = framed.data() + Pitch + 1;
    for (int i = 0; i < TexWidth * TexHeight; ++i) {
        // Clear, opaque and see-through texels all appear, opaque ones most.
        const std::uint32_t alphas[4] = {0, 255, 255, 40 + std::uint32_t(random() % 180)};
        // The mask keeps red at 127 or below, so no texel can equal the frame colour, whose red is
        // 255.
        texels[i / TexWidth * Pitch + i % TexWidth] = (alphas[i % 4] << 24) | (random() & 0x7FFFFF);
    }
    const double turn = 0.5;
    const float c = float(std::cos(turn)), s = float(std::sin(turn));
    const std::vector<BlitCase> cases = {
        {"turned, opaque and unmodded", {{20, 2}, {20 + 28 * c, 2 + 28 * s}, {20 - 20 * s, 2 + 20 * c}},
         {0, 0, TargetWidth, TargetHeight}},
        {"turned the other way and mirrored, faded and tinted",
         {{40, 30}, {40 - 30 * c, 30 - 30 * s}, {40 - 22 * s, 30 + 22 * c}},
         {0, 0, TargetWidth, TargetHeight}, 128, 200, 100, 50},
        {"turned across every border of the target and cut by a clip", {{-30, 10}, {30, -35}, {15, 70}},
         {3, 4, 40, 30}, 200},
        {"upright at its own size, over the top left corner and clipped", {{-3, -2}, {4, -2}, {-3, 3}},
         {0, 1, 3, 40}, 90},
        {"upright at its own size, past the bottom right corner", {{44, 37}, {51, 37}, {44, 42}},
         {0, 0, TargetWidth, TargetHeight}},
        {"upright at its own size inside, faded", {{10, 10}, {17, 10}, {10, 15}}, {0, 0, TargetWidth, TargetHeight},
         77},
        {"upright, mirrored and shrunk a little", {{30.0f, 20.0f}, {23.5f, 20.0f}, {30.0f, 24.75f}},
         {0, 0, TargetWidth, TargetHeight}, 255, 10, 255, 255},
        {"stretched into a thin sliver", {{1, 5}, {47, 9}, {0.5f, 7}}, {0, 0, TargetWidth, TargetHeight}, 250},
    };
    for (const BlitCase& blitCase : cases) {
        SCOPED_TRACE(blitCase.name);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, TargetWidth, TargetHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        // Packed without padding, whereas the surface's rows are stepped by its own pitch in
        // bytes.
        std::vector<std::uint32_t> before(TargetWidth * TargetHeight);
        for (int y = 0; y < TargetHeight; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch);
            for (int x = 0; x < TargetWidth; ++x) {
                row[x] = before[y * TargetWidth + x] = std::uint32_t(random());
            }
        }
        TurnedBlit blit;
        blit.pixels = texels;
        // Pitch counts texels; the blit takes bytes, here 36.
        blit.pitch = Pitch * 4;
        blit.width = TexWidth;
        blit.height = TexHeight;
        std::copy(&blitCase.corners[0][0], &blitCase.corners[0][0] + 6, &blit.corners[0][0]);
        std::copy(blitCase.clip, blitCase.clip + 4, blit.clip);
        blit.alpha = blitCase.alpha;
        blit.red = blitCase.red;
        blit.green = blitCase.green;
        blit.blue = blitCase.blue;
        blit.drawOnto(*target);

        const double x0 = blitCase.corners[0][0], y0 = blitCase.corners[0][1];
        const double ux = blitCase.corners[1][0] - x0, uy = blitCase.corners[1][1] - y0;
        const double vx = blitCase.corners[2][0] - x0, vy = blitCase.corners[2][1] - y0;
        // Negative for mirrored placements. Dividing by it, sign included, still gives texture
        // coordinates that grow from the first corner.
        const double det = ux * vy - uy * vx;
        int drawn = 0;
        // Stops a case after five reports, so a broken blit does not flood the log.
        int failures = 0;
        for (int y = 0; y < TargetHeight && failures < 5; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch);
            for (int x = 0; x < TargetWidth && failures < 5; ++x) {
                const std::uint32_t was = before[y * TargetWidth + x];
                const bool clipped = x < blitCase.clip[0] || y < blitCase.clip[1] ||
                                     x >= blitCase.clip[0] + blitCase.clip[2] || y >= blitCase.clip[1] + blitCase.clip[3];
                const double dx = x + 0.5 - x0, dy = y + 0.5 - y0;
                // Solves for the centre's position along the two edges, scaled to texels. With
                // corners (-3, -2), (4, -2), (-3, 3), pixel (0, 1) has dx = dy = 3.5 and det = 35,
                // so tu = tv = 3.5: column 3, row 3.
                const double tu = (dx * vy - dy * vx) / det * TexWidth;
                const double tv = (ux * dy - uy * dx) / det * TexHeight;
                const auto onEdge = [](double t) { return std::abs(t - std::round(t)) < 0.01; };
                const bool outside = tu < 0.0 || tv < 0.0 || tu >= TexWidth || tv >= TexHeight;
                if (!clipped && (onEdge(tu) || onEdge(tv))) {
                    // Either texel, or none at the picture's edge; never one from past it.
                    if (closeTo(row[x], expectedBlend(Outside, was, blitCase))) {
                        ++failures;
                        ADD_FAILURE() << "pixel " << x << "," << y << " shows what lies past the texture";
                    }
                    continue;
                }
                std::uint32_t expected = was;
                if (!clipped && !outside) {
                    // The cast truncates towards zero, which equals rounding down only because
                    // negative coordinates were ruled out above.
                    expected = expectedBlend(texels[int(tv) * Pitch + int(tu)], was, blitCase);
                    ++drawn;
                }
                // Clipped pixels must match bit for bit; those within the clip get the tolerance,
                // even where the picture does not reach.
                if (clipped ? row[x] != was : !closeTo(row[x], expected)) {
                    ++failures;
                    ADD_FAILURE() << "pixel " << x << "," << y << (clipped ? " outside the clip" : "") << ": got "
                                  << std::hex << row[x] << ", expected " << expected << ", was " << was;
                }
            }
        }
        // Without this, a placement that covers no checked pixel would pass while testing no
        // blending.
        EXPECT_GT(drawn, 0);
        SDL_FreeSurface(target);
    }
}

} // namespace
} // namespace quakemor::platform
