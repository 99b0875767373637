#pragma once

#include <cstddef>

#include "platform/display/Clip.h"

namespace quakemor {

class Camera;

// The passes shared by the level's fixed pools (the particles, the enemy bullets): an array of
// slots filled by a ring cursor, each live while it holds a clip (`sprite()`), visited in
// index order.
class SlotPool {
public:
    /// The slot at the cursor, whatever it holds; the cursor moves on and wraps.
    template <typename Slots>
    static auto& Take(Slots& slots, int& cursor)
    {
        auto& slot = slots[static_cast<std::size_t>(cursor)];
        cursor = (cursor + 1) % static_cast<int>(slots.size());
        return slot;
    }

    /// Updates each live slot; one that ends is freed at once. A rule may refill its own slot
    /// (a spawn from inside it), so only the clip that was updated is freed. Slots filled during
    /// the pass are updated in it when they come later.
    template <typename Slots>
    static void Update(Slots& slots)
    {
        for (auto& slot : slots) {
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

    template <typename Slots>
    static void Draw(Slots& slots, const Camera& camera)
    {
        for (auto& slot : slots) {
            if (slot.live()) slot.updateScreenPosition(camera);
        }
    }

    /// Pauses (`playing` false) or resumes every live slot.
    template <typename Slots>
    static void SetPlaying(Slots& slots, bool playing)
    {
        for (auto& slot : slots) {
            if (!slot.live()) continue;
            if (playing) {
                slot.playSprite();
            } else {
                slot.stopSprite();
            }
        }
    }

    /// Takes every clip out of the world layer and drops the slots' link to the level.
    template <typename Slots>
    static void Empty(Slots& slots)
    {
        for (auto& slot : slots) {
            slot.removeSprite();
            slot.level = nullptr;
        }
    }
};

} // namespace quakemor
