#pragma once

#include <box2d/b2_world_callbacks.h>

namespace quakemor {

class ContactSink;

// The world's contact listener: after each solved contact it hands the two fixtures' records
// and the contact's largest normal impulse to the contact rules.
class ContactListener final : public b2ContactListener {
public:
    explicit ContactListener(ContactSink& contactSink) : sink(&contactSink) {}

    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    void destroyContactListener() { sink = nullptr; }

    /// The largest normal impulse over the first count points; 0 with none.
    static double LargestNormalImpulse(const b2ContactImpulse& impulse, int count);

    ContactSink* sink;
};

} // namespace quakemor
