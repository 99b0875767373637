/*
 * Maps each joint to the addresses of the pointers its owners keep, and nulls those pointers when
 * Box2D announces the joint's end.
 */
#include "platform/physics/JointDestructionListener.h"

#include <algorithm>

namespace quakemor::platform {

void JointDestructionListener::watch(b2Joint* joint, b2Joint** handle)
{
    if (joint != nullptr && handle != nullptr) {
        handles_[joint].push_back(handle);
    }
}

void JointDestructionListener::forget(b2Joint** handle)
{
    // Only the handle is known here, so every joint's list is searched, and lists left empty go
    // too.
    for (auto it = handles_.begin(); it != handles_.end();) {
        std::erase(it->second, handle);
        it = it->second.empty() ? handles_.erase(it) : std::next(it);
    }
}

void JointDestructionListener::SayGoodbye(b2Joint* joint)
{
    const auto it = handles_.find(joint);
    if (it == handles_.end()) {
        return;
    }
    for (b2Joint** handle : it->second) {
        // A handle since pointed at another joint keeps its value.
        if (*handle == joint) {
            *handle = nullptr;
        }
    }
    handles_.erase(it);
}

} // namespace quakemor::platform
