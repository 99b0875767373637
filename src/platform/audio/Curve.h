#pragma once

#include <utility>
#include <vector>

namespace quakemor::platform {

// A breakpoint curve over seconds: linear between points (or geometric, for frequencies,
// where a sweep should sound even), held flat before the first point and after the last.
class Curve {
public:
    Curve() = default;
    Curve(std::vector<std::pair<double, double>> points, bool geometric);

    static Curve Constant(double value);

    bool empty() const { return points_.empty(); }
    double at(double seconds) const;
    // The time of the last point: after it the curve no longer changes.
    double endTime() const;
    const std::vector<std::pair<double, double>>& points() const { return points_; }

private:
    std::vector<std::pair<double, double>> points_; // (seconds, value), seconds ascending
    bool geometric_ = false;
};

} // namespace quakemor::platform
