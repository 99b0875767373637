/*
 * Checks how MenuButtons ties listeners to named buttons inside an artwork container and takes
 * them off again. The fixture builds two plain shapes as buttons, and the listeners from hear()
 * append a letter to one shared string, so that string records who heard a click and in what
 * order. The tests go through removal one by one, removal all at once, removal from within a
 * listener, and artwork that is destroyed before its buttons object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Shape.h"
#include "states/MenuButtons.h"

namespace quakemor {
namespace {

class MenuButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"yesButton", "noButton"}) {
            auto button = std::make_shared<platform::Shape>(10, 10, 0xFFFFFFu);
            button->name = name;
            artwork->addChild(button);
        }
    }

    // A click on the named button; what the listeners heard is in `heard`.
    void click(const std::string& name)
    {
        // The event goes straight to the button with no hit test, so it does not matter that both
        // shapes lie at the same place.
        platform::MouseEvent event;
        event.type = platform::MouseEventType::Click;
        artwork->findByName(name)->dispatch(event);
    }

    platform::MouseListener hear(const std::string& what)
    {
        return [this, what](platform::MouseEvent&) { heard += what; };
    }

    std::shared_ptr<platform::DisplayContainer> artwork = std::make_shared<platform::DisplayContainer>();
    std::string heard;
};

TEST_F(MenuButtonsTest, ListenersGoOneByOneOrAllAtOnce)
{
    MenuButtons buttons;
    platform::DisplayObject* yes = buttons.listen(*artwork, "yesButton", hear("y"));
    EXPECT_EQ(yes, artwork->findByName("yesButton").get());
    buttons.listen(*artwork, "noButton", hear("n"));
    // A name the artwork lacks gives null and no listener; the listeners already added keep
    // working.
    EXPECT_EQ(buttons.listen(*artwork, "maybeButton", hear("m")), nullptr);
    click("yesButton");
    click("noButton");
    EXPECT_EQ(heard, "yn");

    // With one listener gone the two clicks add a single letter: "yn" becomes "ynn".
    buttons.stop(yes);
    click("yesButton");
    click("noButton");
    EXPECT_EQ(heard, "ynn");

    buttons.stopAll();
    click("noButton");
    EXPECT_EQ(heard, "ynn");
    EXPECT_FALSE(artwork->findByName("yesButton")->hasListeners());
    EXPECT_FALSE(artwork->findByName("noButton")->hasListeners());
}

TEST_F(MenuButtonsTest, AButtonThatActsOnceStopsItselfAndGoneButtonsAreSkipped)
{
    auto buttons = std::make_unique<MenuButtons>();
    // The listener removes itself while its own dispatch is still running, so stop() has to work
    // in the middle of a dispatch.
    buttons->listen(*artwork, "yesButton", [&](platform::MouseEvent& event) {
        heard += "y";
        buttons->stop(event.currentTarget);
    });
    buttons->listen(*artwork, "noButton", hear("n"));
    click("yesButton");
    click("yesButton");
    EXPECT_EQ(heard, "y");

    // The artwork goes first, as when a screen drops it before its buttons.
    artwork.reset();
    // The fixture held the container's only lasting reference, so the buttons are gone by now.
    // Both stopAll() and the destructor must cope with that.
    buttons->stopAll();
    buttons.reset();
}

} // namespace
} // namespace quakemor
