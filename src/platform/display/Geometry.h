/*
 * Supplies the plain value types for placing and measuring display objects: points, axis-aligned
 * rectangles and affine matrices. A matrix is composed from an object's position, scale and
 * rotation, multiplied with those of its parents, then used to map points or boxes; its inverse
 * takes stage points back into an object's space.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace quakemor::platform {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct Rect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool empty() const { return width <= 0.0 || height <= 0.0; }
    // The left and top edges are inside, the right and bottom ones outside, so rectangles side by
    // side do not both claim a point on their shared edge.
    bool contains(Point p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }

    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& other) const
    {
        // Lets a union be built up from a default Rect without pulling the origin into the result.
        if (empty()) return other;
        if (other.empty()) return *this;
        const double left = std::min(x, other.x);
        const double top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
    }

    Rect intersected(const Rect& other) const
    {
        const double left = std::max(x, other.x);
        const double top = std::max(y, other.y);
        const double w = std::min(right(), other.right()) - left;
        const double h = std::min(bottom(), other.bottom()) - top;
        // Rectangles that are apart or only touch give zero size, never a negative one.
        if (w <= 0.0 || h <= 0.0) return {left, top, 0.0, 0.0};
        return {left, top, w, h};
    }
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    static Matrix Compose(double x, double y, double scaleX, double scaleY, double rotationDegrees)
    {
        const double radians = rotationDegrees * 3.14159265358979323846 / 180.0;
        const double cosine = std::cos(radians);
        const double sine = std::sin(radians);
        // Scale applies first, then rotation, then the move. With scaleX 2 and 90 degrees, the
        // point (1, 0) lands at (0, 2) before x and y are added.
        return {cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, x, y};
    }

    // this * inner: inner is applied first.
    Matrix operator*(const Matrix& inner) const
    {
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx,
                b * inner.tx + d * inner.ty + ty};
    }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    Matrix inverted() const
    {
        const double det = a * d - b * c;
        // A zero scale on either axis cannot be undone; the all-zero matrix avoids the division
        // and sends every point to (0, 0).
        if (det == 0.0) return {0, 0, 0, 0, 0, 0};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The move is undone through the inverted linear part. For scale 2 and tx 10 the new tx is
        // -5, so 14 maps back to 7 - 5 = 2.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // The axis-aligned box of a transformed rectangle.
    Rect mapRect(const Rect& r) const
    {
        // All four corners are needed, as rotation or a negative scale can make any of them the
        // extreme one. A 10 by 20 box at the origin turned 90 degrees becomes x -20, y 0, width
        // 20, height 10.
        const Point corners[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                                  apply({r.right(), r.bottom()})};
        double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
        for (const Point& p : corners) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        return {left, top, right - left, bottom - top};
    }

    // A column's length has no sign, so a mirrored axis reads as positive here.
    double scaleX() const { return std::sqrt(a * a + b * b); }
    double scaleY() const { return std::sqrt(c * c + d * d); }
    double rotationDegrees() const { return std::atan2(b, a) * 180.0 / 3.14159265358979323846; }
    // True when just one axis is mirrored; mirroring both equals a half turn and gives false.
    bool flipped() const { return a * d - b * c < 0.0; }
};

} // namespace quakemor::platform
