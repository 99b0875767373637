#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayContainer.h"
#include "platform/display/DisplayObject.h"

namespace quakemor {

// The buttons of a screen's artwork: click listeners that all go when the screen goes, and
// the greyed-out look of a button that does not act. Buttons are held weakly: one that is
// gone has no listener left to remove.
class MenuButtons {
public:
    static constexpr double DISABLED_ALPHA = 0.5;

    MenuButtons() = default;
    ~MenuButtons();
    MenuButtons(const MenuButtons&) = delete;
    MenuButtons& operator=(const MenuButtons&) = delete;

    // Listens for clicks on the artwork's child of that name; the button, or null when the
    // artwork has none.
    platform::DisplayObject* listen(const platform::DisplayContainer& artwork, std::string_view name,
                                    platform::MouseListener listener);
    // Stops listening to one button, for a button that acts once.
    void stop(const platform::DisplayObject* button);
    void stopAll();

    static void ShowEnabled(platform::DisplayObject* button, bool enabled);

private:
    struct Listening {
        std::weak_ptr<platform::DisplayObject> button;
        int id;
    };
    std::vector<Listening> listening_;
};

} // namespace quakemor
