#include "platform/render/ScreenPlacement.h"

#include <algorithm>
#include <cmath>

namespace quakemor::platform {

namespace {

constexpr double Pi = 3.14159265358979323846;

bool nearlyZero(double value, double scale) { return std::abs(value) <= 1.0e-9 * scale; }

} // namespace

double ScreenPlacement::PixelEdge(double position)
{
    // Sums of the same edge differ in their last bits (a brick's right edge is its centre plus
    // half its size, its neighbour's left edge its own centre minus that): snapped to 1/1024
    // of a pixel first, both round to the same pixel, also at the halves of scales such as 4.5.
    const double snapped = std::round(position * 1024.0) / 1024.0;
    return std::floor(snapped + 0.5);
}

bool ScreenPlacement::From(const Rect& local, const Matrix& m, ScreenPlacement& out)
{
    // Upright transforms draw as a plain (maybe flipped) copy, quarter turns as SDL's turned
    // copy (lossless on the software renderer). Other turns draw as two textured triangles:
    // SDL's turned copy would rotate the whole texture in software each frame there, the
    // triangles only fill the pixels covered, and skew comes out exact.
    const double scale = std::abs(m.a) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d);
    if (nearlyZero(m.b, scale) && nearlyZero(m.c, scale)) {
        const double x0 = m.tx + m.a * local.x;
        const double x1 = m.tx + m.a * local.right();
        const double y0 = m.ty + m.d * local.y;
        const double y1 = m.ty + m.d * local.bottom();
        const double left = PixelEdge(std::min(x0, x1));
        const double right = PixelEdge(std::max(x0, x1));
        const double top = PixelEdge(std::min(y0, y1));
        const double bottom = PixelEdge(std::max(y0, y1));
        if (right <= left || bottom <= top) {
            return false;
        }
        out.target = {float(left), float(top), float(right - left), float(bottom - top)};
        out.upright = true;
        out.quarterTurn = false;
        out.flip = static_cast<SDL_RendererFlip>((m.a < 0.0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                 (m.d < 0.0 ? SDL_FLIP_VERTICAL : 0));
        out.deviceWidth = right - left;
        out.deviceHeight = bottom - top;
        out.bounds = {left, top, right - left, bottom - top};
        return true;
    }
    const double scaleX = std::hypot(m.a, m.b);
    const double scaleY = std::hypot(m.c, m.d);
    const double width = local.width * scaleX;
    const double height = local.height * scaleY;
    if (!(width > 0.0) || !(height > 0.0)) {
        return false;
    }
    const double angle = std::atan2(m.b, m.a) * 180.0 / Pi;
    const double quarter = std::round(angle / 90.0) * 90.0;
    const bool mirrored = m.a * m.d - m.b * m.c < 0.0;
    const bool skewed = !nearlyZero(m.a * m.c + m.b * m.d, scale * scale);
    out.quarterTurn = std::abs(angle - quarter) < 1.0e-7 && !skewed;
    if (out.quarterTurn) {
        // SDL's geometry path mistakes a quarter-turned quad for a flipped copy.
        const Point origin = m.apply({local.x, local.y});
        out.target = {float(origin.x), float(origin.y - (mirrored ? height : 0.0)), float(width), float(height)};
        out.angle = quarter;
        out.center = {0.0f, mirrored ? float(height) : 0.0f};
    }
    out.flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    const Point corners[4] = {m.apply({local.x, local.y}), m.apply({local.right(), local.y}),
                              m.apply({local.x, local.bottom()}), m.apply({local.right(), local.bottom()})};
    for (int i = 0; i < 4; ++i) {
        out.corners[i] = {float(corners[i].x), float(corners[i].y)};
    }
    out.upright = false;
    out.deviceWidth = width;
    out.deviceHeight = height;
    out.bounds = m.mapRect(local);
    return true;
}

} // namespace quakemor::platform
