#pragma once

#include <cstddef>

#include "platform/display/Clip.h"

namespace quakemor {

class Camera;

// The object pool shared by the level's fixed pools (the particles, the enemy bullets): an
// array of slots filled by a ring cursor, each live while it holds a clip (`sprite()`), and
// the level's passes over them in index order. `Pool` names its array through `slots()`.
template <typename Pool>
class SlotPool {
public:
    /// Updates each live slot; one that ends is freed at once. A rule may refill its own slot
    /// (a spawn from inside it), so only the clip that was updated is freed. Slots filled during
    /// the pass are updated in it when they come later.
    void update()
    {
        for (auto& slot : slots()) {
            if (!slot.live()) {
                continue;
            }
            const platform::ClipPtr updated = slot.sprite();
            slot.update();
            if (slot.dead && slot.sprite() == updated) {
                slot.removeSprite();
            }
        }
    }

    void updateScreenPosition(const Camera& camera)
    {
        for (auto& slot : slots()) {
            if (slot.live()) slot.updateScreenPosition(camera);
        }
    }

    void stopAllSprites()
    {
        for (auto& slot : slots()) {
            if (slot.live()) slot.stopSprite();
        }
    }

    void playAllSprites()
    {
        for (auto& slot : slots()) {
            if (slot.live()) slot.playSprite();
        }
    }

protected:
    /// The slot at the cursor, whatever it holds; the cursor moves on and wraps.
    auto& take(int& cursor)
    {
        auto& all = slots();
        auto& slot = all[static_cast<std::size_t>(cursor)];
        cursor = (cursor + 1) % static_cast<int>(all.size());
        return slot;
    }

    /// Takes every clip out of the world layer and drops the slots' link to the level.
    void emptySlots()
    {
        for (auto& slot : slots()) {
            slot.removeSprite();
            slot.level = nullptr;
        }
    }

private:
    auto& slots() { return static_cast<Pool&>(*this).slots(); }
};

} // namespace quakemor
