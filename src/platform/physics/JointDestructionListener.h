#pragma once

#include <box2d/b2_world_callbacks.h>

#include <unordered_map>
#include <vector>

namespace quakemor::platform {

// Box2D destroys a body's joints with it; owners register the handle they keep for a
// joint, and the listener clears it then, so nobody holds a dangling joint.
class JointDestructionListener final : public b2DestructionListener {
public:
    void watch(b2Joint* joint, b2Joint** handle);
    // The owner drops its handle (it destroyed the joint itself, or goes away).
    void forget(b2Joint** handle);

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    template <typename JointType>
    void watch(JointType* joint, JointType** handle)
    {
        watch(static_cast<b2Joint*>(joint), reinterpret_cast<b2Joint**>(handle));
    }
    template <typename JointType>
    void forget(JointType** handle)
    {
        forget(reinterpret_cast<b2Joint**>(handle));
    }

private:
    std::unordered_map<b2Joint*, std::vector<b2Joint**>> handles_;
};

} // namespace quakemor::platform
