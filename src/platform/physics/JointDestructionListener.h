#pragma once

#include <box2d/b2_joint.h>
#include <box2d/b2_world_callbacks.h>

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace quakemor::platform {

// Box2D destroys a body's joints with it; owners register the handle they keep for a
// joint, and the listener clears it then, so nobody holds a dangling joint.
class JointDestructionListener final : public b2DestructionListener {
public:
    template <typename JointType>
    void watch(JointType* joint, JointType** handle)
    {
        static_assert(std::is_base_of_v<b2Joint, JointType>);
        if (joint != nullptr && handle != nullptr) {
            handles_[joint].push_back({handle, &clearIfStill<JointType>});
        }
    }
    // The owner drops its handle (it destroyed the joint itself, or goes away).
    void forget(const void* handle);

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

private:
    // A handle is kept as what it is, a JointType**, behind a void*, and cleared through its
    // own type: a JointType** read as a b2Joint** would break the aliasing rules.
    struct Handle {
        void* handle;
        void (*clear)(void* handle, const b2Joint* joint);
    };
    template <typename JointType>
    static void clearIfStill(void* handle, const b2Joint* joint)
    {
        JointType*& held = *static_cast<JointType**>(handle);
        if (held == joint) {
            held = nullptr;
        }
    }

    std::unordered_map<const b2Joint*, std::vector<Handle>> handles_;
};

} // namespace quakemor::platform
