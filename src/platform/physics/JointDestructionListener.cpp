/*
 * Finds handles by joint when Box2D destroys one, and by handle address across all joints when an
 * owner withdraws.
 */
#include "platform/physics/JointDestructionListener.h"

#include <algorithm>

namespace quakemor::platform {

void JointDestructionListener::forget(const void* handle)
{
    for (auto it = handles_.begin(); it != handles_.end();) {
        std::erase_if(it->second, [handle](const Handle& held) { return held.handle == handle; });
        // erase returns the iterator after the removed entry, so dropping emptied joints keeps the
        // loop valid.
        it = it->second.empty() ? handles_.erase(it) : std::next(it);
    }
}

void JointDestructionListener::SayGoodbye(b2Joint* joint)
{
    const auto it = handles_.find(joint);
    if (it == handles_.end()) {
        return;
    }
    for (const Handle& held : it->second) {
        held.clear(held.handle, joint);
    }
    handles_.erase(it);
}

} // namespace quakemor::platform
