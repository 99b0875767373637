/*
 * Holds pushes until update() applies them in the order they were queued and frees them.
 */
#include "levels/ImpulseGenerator.h"

namespace quakemor {

void ImpulseGenerator::pushNewImpulse(double x, double y, double bigRadius, double smallRadius, double power)
{
    if (level != nullptr) {
        impulses.push_back(std::make_unique<Impulse>(*level, x, y, bigRadius, smallRadius, power));
    }
}

void ImpulseGenerator::update()
{
    for (std::size_t i = firstLive_; i < impulses.size(); ++i) {
        if (impulses[i]) {
            impulses[i]->process();
            impulses[i].reset();
        }
    }
    // Spent slots stay in the vector, so the next update starts behind them.
    firstLive_ = impulses.size();
}

void ImpulseGenerator::destroyImpulseGenerator()
{
    for (auto& impulse : impulses) {
        if (impulse) {
            impulse->level = nullptr;
            impulse.reset();
        }
    }
    impulses.clear();
    // From here on pushNewImpulse() does nothing.
    level = nullptr;
}

} // namespace quakemor
