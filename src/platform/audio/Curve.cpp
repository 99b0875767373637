/*
 * Evaluates a breakpoint curve by finding the two points around a time and blending their values,
 * with 0.0 for a curve without points.
 */
#include "platform/audio/Curve.h"

#include <algorithm>
#include <cmath>

namespace quakemor::platform {

Curve::Curve(std::vector<std::pair<double, double>> points, bool geometric)
    : points_(std::move(points)), geometric_(geometric)
{
}

Curve Curve::Constant(double value) { return Curve({{0.0, value}}, false); }

double Curve::at(double seconds) const
{
    if (points_.empty()) {
        return 0.0;
    }
    if (seconds <= points_.front().first) {
        return points_.front().second;
    }
    if (seconds >= points_.back().first) {
        return points_.back().second;
    }
    // The returns above leave seconds strictly inside the curve, so next and the point before it
    // both exist.
    const auto next = std::upper_bound(points_.begin(), points_.end(), seconds,
        [](double t, const std::pair<double, double>& point) { return t < point.first; });
    const auto& [t1, v1] = *next;
    const auto& [t0, v0] = *(next - 1);
    const double span = t1 - t0;
    const double f = span > 0.0 ? (seconds - t0) / span : 1.0;
    // Halfway from 100 to 400 this gives 200, where linear gives 250. The ratio needs positive
    // values.
    if (geometric_ && v0 > 0.0 && v1 > 0.0) {
        return v0 * std::pow(v1 / v0, f);
    }
    return v0 + (v1 - v0) * f;
}

double Curve::endTime() const { return points_.empty() ? 0.0 : points_.back().first; }

} // namespace quakemor::platform
