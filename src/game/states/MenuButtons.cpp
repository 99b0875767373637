/*
 * Attaches click listeners to named children of an artwork and records each as a weak button
 * reference with its listener id. stop and stopAll use that record to detach them, and the
 * destructor does the same for whatever is left.
 */
#include "states/MenuButtons.h"

#include <utility>

namespace quakemor {

MenuButtons::~MenuButtons() { stopAll(); }

platform::DisplayObject* MenuButtons::listen(const platform::DisplayContainer& artwork, std::string_view name,
                                             platform::MouseListener listener)
{
    const platform::DisplayObjectPtr button = artwork.findByName(name);
    if (!button) {
        return nullptr;
    }
    const int id = button->addEventListener(platform::MouseEventType::Click, std::move(listener));
    listening_.push_back({button, id});
    return button.get();
}

// Removes each listener held on this button, however often it was registered. A null argument
// matches the entries whose button has expired, so those are dropped with nothing to detach.
void MenuButtons::stop(const platform::DisplayObject* button)
{
    std::erase_if(listening_, [button](const Listening& listening) {
        const platform::DisplayObjectPtr held = listening.button.lock();
        if (held.get() != button) {
            return false;
        }
        if (held) {
            held->removeEventListener(listening.id);
        }
        return true;
    });
}

void MenuButtons::stopAll()
{
    for (const Listening& listening : listening_) {
        if (const platform::DisplayObjectPtr button = listening.button.lock()) {
            button->removeEventListener(listening.id);
        }
    }
    listening_.clear();
}

void MenuButtons::ShowEnabled(platform::DisplayObject* button, bool enabled)
{
    if (button != nullptr) {
        button->alpha = enabled ? 1.0 : DISABLED_ALPHA;
    }
}

} // namespace quakemor
