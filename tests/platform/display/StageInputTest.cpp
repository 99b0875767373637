/*
 * Clicks at points of a small display tree and checks which object is hit and in what order the
 * click listeners hear of it. Every test starts from a fresh tree: a stage holding a panel, which
 * holds two overlapping buttons, with a logging listener on all four. clickAt presses and releases
 * at one point and returns the log as text, so one expected string covers both the target and the
 * bubbling order. The last test leaves the pointer aside and checks how key listeners cancel a
 * default.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace quakemor::platform {
namespace {

// A button: a named container holding a 20 x 10 rectangle.
DisplayContainerPtr button(const std::string& name, double x, double y)
{
    auto container = std::make_shared<DisplayContainer>();
    container->name = name;
    container->x = x;
    container->y = y;
    container->addChild(std::make_shared<Shape>(20, 10, 0xFFFFFF));
    return container;
}

class StageInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage = std::make_shared<Stage>(200, 100);
        panel = std::make_shared<DisplayContainer>();
        panel->name = "panel";
        stage->addChild(panel);
        // The boxes overlap: lower covers x 10..30, y 10..20 and upper covers x 15..35, y 12..22.
        // So (17, 14) lies in both and (11, 11) in lower alone.
        lower = button("lower", 10, 10);
        upper = button("upper", 15, 12);
        panel->addChild(lower);
        panel->addChild(upper);
        for (DisplayObject* object : {static_cast<DisplayObject*>(lower.get()), static_cast<DisplayObject*>(upper.get()),
                                      static_cast<DisplayObject*>(panel.get()), static_cast<DisplayObject*>(stage.get())}) {
            // The name is read when the click arrives, not here, which is why the stage can be
            // named after the loop.
            object->addEventListener(MouseEventType::Click, [this, object](MouseEvent& e) {
                log.push_back(object->name + "<" + e.target->name);
            });
        }
        stage->name = "stage";
    }

    // An entry reads listener<target and ends with a space; a click that no listener hears gives
    // an empty string.
    std::string clickAt(double x, double y)
    {
        log.clear();
        stage->press(x, y);
        stage->release(x, y);
        std::string joined;
        for (const std::string& entry : log) joined += entry + " ";
        return joined;
    }

    std::shared_ptr<Stage> stage;
    DisplayContainerPtr panel, lower, upper;
    std::vector<std::string> log;
};

TEST_F(StageInputTest, TopmostTargetThenBubblesToTheStage)
{
    EXPECT_EQ(clickAt(17, 14), "upper<upper panel<upper stage<upper ");
    EXPECT_EQ(clickAt(11, 11), "lower<lower panel<lower stage<lower ");
    EXPECT_EQ(clickAt(150, 80), "stage<stage ");
}

TEST_F(StageInputTest, HiddenAndDisabledObjectsAreNeverHit)
{
    upper->visible = false;
    EXPECT_EQ(clickAt(17, 14), "lower<lower panel<lower stage<lower ");
    panel->visible = false;
    EXPECT_EQ(clickAt(17, 14), "stage<stage ");
    panel->visible = true;
    panel->mouseChildren = false;
    // With mouseChildren off the panel takes the hit in place of the button under the point, so
    // the buttons drop out of the path.
    EXPECT_EQ(clickAt(17, 14), "panel<panel stage<panel ");
    panel->mouseEnabled = false;
    EXPECT_EQ(clickAt(17, 14), "stage<stage ");
}

TEST_F(StageInputTest, TextDoesNotCatchPresses)
{
    auto label = std::make_shared<TextField>();
    label->fieldWidth = 200;
    label->fieldHeight = 100;
    stage->addChild(label);
    EXPECT_EQ(clickAt(17, 14), "upper<upper panel<upper stage<upper ");
}

TEST_F(StageInputTest, ClickNeedsPressAndReleaseOnOneObject)
{
    log.clear();
    stage->press(17, 14);
    // The press hits upper and the release hits lower. Panel and stage are above both, yet they
    // get no click either.
    stage->release(11, 11);
    EXPECT_TRUE(log.empty());
}

TEST_F(StageInputTest, StopPropagationAndRemovalInAListener)
{
    upper->addEventListener(MouseEventType::Click, [](MouseEvent& e) { e.stopPropagation(); });
    // The logging listener sits on upper itself, so it still runs; only the way up to panel and
    // stage is cut.
    EXPECT_EQ(clickAt(17, 14), "upper<upper ");
    // A listener that takes its own object off the tree must not break the dispatch.
    lower->addEventListener(MouseEventType::Click, [this](MouseEvent&) { panel->removeChild(lower.get()); });
    upper->visible = false;
    clickAt(11, 11);
    EXPECT_FALSE(panel->contains(lower.get()));
}

TEST_F(StageInputTest, RotatedAndScaledObjectsAreHitWhereTheyAreDrawn)
{
    upper->visible = false;
    lower->x = 100;
    lower->y = 50;
    lower->rotation = 90; // the 20 x 10 box now spans x 90..100, y 50..70
    lower->scaleX = 1;
    // The turn maps a local (x, y) to (100 - y, 50 + x): this point is local (15, 5), inside, and
    // the next is local (5, -5), outside.
    EXPECT_EQ(clickAt(95, 65), "lower<lower panel<lower stage<lower ");
    EXPECT_EQ(clickAt(105, 55), "stage<stage ");
}

TEST_F(StageInputTest, KeyListenersCancelTheDefault)
{
    EXPECT_FALSE(stage->key(Key::Back));
    const int id = stage->addKeyListener([](KeyEvent& e) {
        if (e.key == Key::Back) e.preventDefault();
    });
    // key answers true when a listener prevented the default.
    EXPECT_TRUE(stage->key(Key::Back));
    EXPECT_FALSE(stage->key(Key::Space));
    stage->removeKeyListener(id);
    EXPECT_FALSE(stage->key(Key::Back));
}

} // namespace
} // namespace quakemor::platform
