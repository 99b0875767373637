#include "platform/render/TurnedBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace quakemor::platform {

namespace {

// The x range [from, to) on which start + x * step stays inside [0, 1).
void narrow(double start, double step, double& from, double& to)
{
    if (std::abs(step) < 1.0e-12) {
        if (start < 0.0 || start >= 1.0) to = from;
        return;
    }
    double a = (0.0 - start) / step;
    double b = (1.0 - start) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

std::uint32_t divide255(std::uint32_t value) { return (value + 1 + (value >> 8)) >> 8; }

} // namespace

void TurnedBlit::drawOnto(SDL_Surface& target) const
{
    const double x0 = corners[0][0], y0 = corners[0][1];
    const double ux = corners[1][0] - x0, uy = corners[1][1] - y0; // along the texture's width
    const double vx = corners[2][0] - x0, vy = corners[2][1] - y0; // along its height
    const double det = ux * vy - uy * vx;
    if (std::abs(det) < 1.0e-9 || width <= 0 || height <= 0) {
        return;
    }
    // Screen to texture: u = (dx * vy - dy * vx) / det, v = (ux * dy - uy * dx) / det.
    const double duDx = vy / det, dvDx = -uy / det;
    const double duDy = -vx / det, dvDy = ux / det;
    const double xs[4] = {x0, x0 + ux, x0 + vx, x0 + ux + vx};
    const double ys[4] = {y0, y0 + uy, y0 + vy, y0 + uy + vy};
    const int left = std::max(clip[0], int(std::floor(*std::min_element(xs, xs + 4))));
    const int right = std::min(clip[0] + clip[2], int(std::ceil(*std::max_element(xs, xs + 4))));
    const int top = std::max(clip[1], int(std::floor(*std::min_element(ys, ys + 4))));
    const int bottom = std::min(clip[1] + clip[3], int(std::ceil(*std::max_element(ys, ys + 4))));
    const int targetRight = std::min(right, target.w);
    const int targetBottom = std::min(bottom, target.h);
    const std::uint32_t alphaMod = alpha;
    const bool tinted = red != 255 || green != 255 || blue != 255;
    const bool plain = alpha == 255 && !tinted;
    for (int y = std::max(top, 0); y < targetBottom; ++y) {
        // Pixel centres, as SDL samples them.
        const double dy = y + 0.5 - y0;
        const double dx = std::max(left, 0) + 0.5 - x0;
        const double u0 = dx * duDx + dy * duDy;
        const double v0 = dx * dvDx + dy * dvDy;
        double from = 0.0;
        double to = targetRight - std::max(left, 0);
        narrow(u0, duDx, from, to);
        narrow(v0, dvDx, from, to);
        const int first = std::max(0, int(std::ceil(from)));
        const int last = std::min(int(std::ceil(to)), targetRight - std::max(left, 0));
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * target.pitch) +
                    std::max(left, 0);
        // Texel coordinates in 16.16 fixed point, stepped along the row.
        const double scaleU = 65536.0 * width;
        const double scaleV = 65536.0 * height;
        std::int64_t fu = std::int64_t((u0 + first * duDx) * scaleU);
        std::int64_t fv = std::int64_t((v0 + first * dvDx) * scaleV);
        const auto stepU = std::int64_t(duDx * scaleU);
        const auto stepV = std::int64_t(dvDx * scaleV);
        const std::int64_t lastU = (std::int64_t(width) << 16) - 1;
        const std::int64_t lastV = (std::int64_t(height) << 16) - 1;
        for (int i = first; i < last; ++i, fu += stepU, fv += stepV) {
            const int tx = int(std::clamp<std::int64_t>(fu, 0, lastU) >> 16);
            const int ty = int(std::clamp<std::int64_t>(fv, 0, lastV) >> 16);
            const std::uint32_t texel =
                *reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                        static_cast<std::ptrdiff_t>(ty) * pitch + tx * 4);
            if (plain && (texel >> 24) == 255) {
                row[i] = texel; // the inside of a picture, most of its pixels
                continue;
            }
            const std::uint32_t a = alphaMod == 255 ? texel >> 24 : divide255((texel >> 24) * alphaMod);
            if (a == 0) {
                continue;
            }
            std::uint32_t r = (texel >> 16) & 0xFF;
            std::uint32_t g = (texel >> 8) & 0xFF;
            std::uint32_t b = texel & 0xFF;
            if (tinted) {
                r = divide255(r * red);
                g = divide255(g * green);
                b = divide255(b * blue);
            }
            const std::uint32_t under = row[i];
            const std::uint32_t keep = 255 - a;
            const std::uint32_t outR = divide255(r * a + ((under >> 16) & 0xFF) * keep);
            const std::uint32_t outG = divide255(g * a + ((under >> 8) & 0xFF) * keep);
            const std::uint32_t outB = divide255(b * a + (under & 0xFF) * keep);
            const std::uint32_t outA = a + divide255((under >> 24) * keep);
            row[i] = (outA << 24) | (outR << 16) | (outG << 8) | outB;
        }
    }
}

} // namespace quakemor::platform
