#pragma once

namespace quakemor {

class Brick;

// Stand-in for a decoration welded to a brick until the decorations land: none is ever made.
// The city keeps the links both ways and calls these two when the brick is hit or rebuilt.
class LevelDecoration {
public:
    virtual ~LevelDecoration() = default;
    /// The brick under it took damage: the decoration is knocked off.
    virtual void damage() {}
    /// Its brick was rebuilt on a new body: weld to that body.
    virtual void redefineJoint() {}

    Brick* brick = nullptr; ///< not owned
};

} // namespace quakemor
