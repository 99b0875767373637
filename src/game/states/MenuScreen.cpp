/*
 * Builds, advances and tears down what menu screens share: a scaled container on the root movie
 * with the backdrop as its first child.
 */
#include "states/MenuScreen.h"

#include "Utils.h"
#include "interfaces/panels/MenuBackgroundPanel.h"

namespace quakemor {

MenuScreen::MenuScreen() = default;
MenuScreen::~MenuScreen() = default;

void MenuScreen::openMenu()
{
    container = std::make_shared<platform::DisplayContainer>();
    container->scaleX = container->scaleY = Utils::GFX_SCALE;
    Utils::rootMovie->addChild(container);

    menuBackgroundPanel = std::make_shared<MenuBackgroundPanel>();
    menuBackgroundPanel->x = Utils::WIDTH * 0.5;
    menuBackgroundPanel->y = Utils::HEIGHT * 0.5;
    container->addChild(menuBackgroundPanel);
}

// Valid only between openMenu and closeMenu, because the panel pointer is null outside them.
void MenuScreen::updateMenu() { menuBackgroundPanel->update(); }

void MenuScreen::closeMenu()
{
    // Detaches the listeners while the container still holds the artwork.
    buttons.stopAll();
    menuBackgroundPanel->destroy();
    menuBackgroundPanel.reset();
    container->removeAllChildren();
    container->removeFromParent();
    container.reset();
}

} // namespace quakemor
