#pragma once

namespace quakemor {

// Stand-in for the base of the interactive props until the level props land.
class Collision {
public:
    Collision(double atX, double atY) : x(atX), y(atY) {}
    virtual ~Collision() = default;
    Collision(const Collision&) = delete;
    Collision& operator=(const Collision&) = delete;

    double x;
    double y;
};

} // namespace quakemor
