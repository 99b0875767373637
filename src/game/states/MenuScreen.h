#pragma once

#include <memory>

#include "platform/display/DisplayContainer.h"
#include "states/IState.h"
#include "states/MenuButtons.h"

namespace quakemor {

class MenuBackgroundPanel;

// A menu screen over the animated backdrop: the container on the root movie at the graphics
// scale, the backdrop at the middle of the logical screen under the screen's own artwork,
// and the artwork's buttons, whose listeners all go when the screen closes.
class MenuScreen : public IState {
public:
    ~MenuScreen() override;

    platform::DisplayContainerPtr container;
    std::shared_ptr<MenuBackgroundPanel> menuBackgroundPanel;

protected:
    MenuScreen();

    // Builds the container and the backdrop; the artwork added next goes on top.
    void openMenu();
    // Moves the backdrop on by a frame.
    void updateMenu();
    // Stops listening to the buttons, destroys the backdrop, empties the container and takes
    // it off the root movie.
    void closeMenu();

    MenuButtons buttons;
};

} // namespace quakemor
