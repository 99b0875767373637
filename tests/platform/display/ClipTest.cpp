/*
 * Tests clips, containers and the art catalogue together. The fixture loads a small catalogue and
 * makes a new stage for each of its tests; clips come from ArtCatalogue::Create by class name, and
 * one call of advanceClips on the stage is one tick. Containers keep a count of the ticking clips
 * in their branch, and a long repeatable run of random changes compares it with a full recount.
 * Other tests cover frame actions, child order, named children, tweens, sizes and the catalogue's
 * error texts.
 */
#include <gtest/gtest.h>

#include "platform/art/ArtCatalogue.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"

namespace quakemor::platform {
namespace {

// A small catalogue of rectangles and nested clips; no pictures needed.
constexpr const char* kCatalogue = R"({
  "Looping": {"frames": 4, "layers": [{"rect": {"width": 10, "height": 10}}]},
  "Stopper": {"frames": 5, "layers": [{"rect": {"width": 10, "height": 10}}], "actions": {"3": "stop"}},
  "Jumper": {"frames": 6, "layers": [{"rect": {"width": 10, "height": 10}}], "actions": {"5": {"gotoAndPlay": 2}}},
  "Parent": {"frames": 6, "layers": [
      {"rect": {"width": 20, "height": 20}, "name": "back"},
      {"clip": "Looping", "name": "child", "frames": [3, 5], "x": 4, "y": 6},
      {"rect": {"width": 5, "height": 5}, "name": "tweened", "x": 0, "keys": [{"frame": 1, "x": 0, "tween": true}, {"frame": 5, "x": 40}]}
  ]}
})";

class ClipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue is static and shared by every test in the program, so it is emptied both
        // before loading and in TearDown.
        ArtCatalogue::Clear();
        // LoadText and Validate answer with an error text, and an empty one means success. ASSERT
        // ends the set-up here, since the tests could not use a broken catalogue.
        ASSERT_EQ(ArtCatalogue::LoadText(kCatalogue, "test.json", "."), "");
        ASSERT_EQ(ArtCatalogue::Validate(), "");
        stage = std::make_shared<Stage>(100, 100);
    }
    void TearDown() override { ArtCatalogue::Clear(); }

    std::shared_ptr<Stage> stage;
};

TEST_F(ClipTest, MadeInATickShowsFrameOneThenMovesOnNextTick)
{
    stage->advanceClips(); // tick N: the advance pass runs before the game makes the clip
    ClipPtr clip = ArtCatalogue::Create("Looping");
    stage->addChild(clip);
    EXPECT_EQ(clip->currentFrame(), 1); // what tick N draws
    // Looping has four frames, so after 4 it wraps to 1.
    const int expected[] = {2, 3, 4, 1, 2};
    for (int frame : expected) {
        stage->advanceClips();
        EXPECT_EQ(clip->currentFrame(), frame);
    }
}

TEST_F(ClipTest, GotoShowsTheFrameInTheSameTick)
{
    ClipPtr clip = ArtCatalogue::Create("Looping");
    stage->addChild(clip);
    stage->advanceClips();
    clip->gotoAndPlay(3);
    EXPECT_EQ(clip->currentFrame(), 3);
    stage->advanceClips();
    EXPECT_EQ(clip->currentFrame(), 4);
    // The tick after gotoAndStop must leave the clip on frame 2, while the one after
    // gotoAndPlay(3) moved it to 4.
    clip->gotoAndStop(2);
    stage->advanceClips();
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(ClipTest, FrameActionsStopAndJump)
{
    ClipPtr stopper = ArtCatalogue::Create("Stopper");
    ClipPtr jumper = ArtCatalogue::Create("Jumper");
    stage->addChild(stopper);
    stage->addChild(jumper);
    std::vector<int> stopperFrames, jumperFrames;
    for (int i = 0; i < 6; ++i) {
        stage->advanceClips();
        stopperFrames.push_back(stopper->currentFrame());
        jumperFrames.push_back(jumper->currentFrame());
    }
    // Each list starts with the frame after the first tick. Stopper's action on frame 3 holds it
    // there and also clears isPlaying.
    EXPECT_EQ(stopperFrames, (std::vector<int>{2, 3, 3, 3, 3, 3}));
    EXPECT_FALSE(stopper->isPlaying());
    // Jumper's action sits on frame 5 and runs within the tick that reaches it, so that tick
    // already ends on frame 2 and 5 is never seen.
    EXPECT_EQ(jumperFrames, (std::vector<int>{2, 3, 4, 2, 3, 4}));
}

TEST_F(ClipTest, ClipsOffTheTreeDoNotMoveButHiddenOnesDo)
{
    ClipPtr offTree = ArtCatalogue::Create("Looping");
    ClipPtr hidden = ArtCatalogue::Create("Looping");
    hidden->visible = false;
    stage->addChild(hidden);
    stage->advanceClips();
    EXPECT_EQ(offTree->currentFrame(), 1);
    EXPECT_EQ(hidden->currentFrame(), 2);
}

// The advance walks only branches whose count says they hold a ticking clip, so the counts
// must follow every change of the tree and of playing, in any order.
int countTicking(const DisplayContainer& container)
{
    // Recounts from scratch, without using tickingClips. The container itself counts too if it is
    // a clip that plays and has more than one frame; a one-frame clip has nowhere to move.
    int count = 0;
    if (container.kind() == DisplayKind::Clip) {
        const auto& clip = static_cast<const Clip&>(container);
        count += clip.isPlaying() && clip.totalFrames() > 1 ? 1 : 0;
    }
    for (const DisplayObjectPtr& child : container.children()) {
        // Only these two kinds are cast to DisplayContainer; the static_cast has no check at run
        // time, so the kind must be tested first.
        if (child->kind() == DisplayKind::Clip || child->kind() == DisplayKind::Container) {
            count += countTicking(static_cast<const DisplayContainer&>(*child));
        }
    }
    return count;
}

void expectCountsHold(const DisplayContainer& container, const std::string& step)
{
    // Each level is checked, not just the top, because two wrong counts further down could cancel
    // out in the sum above them.
    EXPECT_EQ(container.tickingClips(), countTicking(container)) << step;
    for (const DisplayObjectPtr& child : container.children()) {
        if (child->kind() == DisplayKind::Clip || child->kind() == DisplayKind::Container) {
            expectCountsHold(static_cast<const DisplayContainer&>(*child), step);
        }
    }
}

TEST_F(ClipTest, TickingCountsFollowTreeAndPlayingChanges)
{
    const std::vector<std::string> classes = {"Looping", "Stopper", "Jumper", "Parent"};
    // The stage is node 0 and the three plain containers are nodes 1 to 3; clips are appended
    // after them. The picks of 1 + next(3) below rely on this order.
    std::vector<DisplayContainerPtr> nodes = {stage};
    std::vector<ClipPtr> clips;
    for (int i = 0; i < 3; ++i) {
        nodes.push_back(std::make_shared<DisplayContainer>());
    }
    // The fixed seed gives the same steps on every run, so a step number in a failure message can
    // be reached again. Unsigned overflow wraps by definition, and the upper bits are used because
    // the low bits of such a generator repeat quickly.
    unsigned state = 12345;
    const auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    };
    for (int step = 0; step < 400; ++step) {
        const unsigned op = next(8);
        const std::string what = "step " + std::to_string(step) + " op " + std::to_string(op);
        DisplayContainerPtr into = nodes[next(static_cast<unsigned>(nodes.size()))];
        // The first step always makes a clip, whatever op was drawn, as there is none to change
        // yet.
        if (op == 0 || clips.empty()) {
            ClipPtr clip = ArtCatalogue::Create(classes[next(4)]);
            clips.push_back(clip);
            nodes.push_back(clip);
            into->addChild(clip);
        } else {
            const ClipPtr clip = clips[next(static_cast<unsigned>(clips.size()))];
            const DisplayContainerPtr other = nodes[1 + next(3)];
            // Ops 1 and 6 put clip, and op 6 also other, under into, which must not lie inside
            // either of them. Nothing has changed yet in this step, so skipping its recount loses
            // nothing.
            if (clip->contains(into.get()) || other->contains(into.get())) {
                continue; // no cycles
            }
            switch (op) {
            case 1: into->addChildAt(clip, 0); break;
            case 2: clip->removeFromParent(); break;
            case 3: clip->stop(); break;
            case 4: clip->play(); break;
            // Asks for frames 1 to 6, which for the four-frame Looping can lie past its end.
            case 5: clip->gotoAndStop(static_cast<int>(next(6)) + 1); break;
            // Moves two nodes in one call, often from different parents, so the counts of both old
            // branches and of the new one must change.
            case 6: into->addChildrenAt({clip, other}, 0); break;
            default: stage->advanceClips(); break;
            }
        }
        // About one step in 40 also empties a plain container, which cuts off whole branches at
        // once.
        if (next(40) == 0) {
            nodes[1 + next(3)]->removeAllChildren();
        }
        expectCountsHold(*stage, what);
        for (const DisplayContainerPtr& node : nodes) {
            // Branches outside the stage must keep right counts too, since a later step may attach
            // them. Starting from the nodes without a parent is enough, because the check goes
            // down through the children.
            if (node->parent() == nullptr) expectCountsHold(*node, what);
        }
        // Stops at the first broken step; a wrong count would likely fail again in later steps and
        // bury the one that caused it.
        if (HasFailure()) {
            return;
        }
    }
}

TEST_F(ClipTest, AStoppedClipDeepInTheTreeMovesAgainWhenPlayed)
{
    auto outer = std::make_shared<DisplayContainer>();
    auto inner = std::make_shared<DisplayContainer>();
    stage->addChild(outer);
    outer->addChild(inner);
    ClipPtr clip = ArtCatalogue::Create("Looping");
    // Stopped before it joins the tree, so the stage's count stays 0 and the tick has no reason to
    // enter this branch.
    clip->stop();
    inner->addChild(clip);
    stage->advanceClips();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(stage->tickingClips(), 0);
    // The change must reach inner, outer and the stage, or the next tick would skip the branch and
    // leave the clip on frame 1.
    clip->play();
    stage->advanceClips();
    EXPECT_EQ(clip->currentFrame(), 2);
    // Moved out and back under a stopped clip of another class, it still moves.
    ClipPtr holder = ArtCatalogue::Create("Stopper");
    holder->stop();
    stage->addChild(holder);
    // Added without being removed from inner first: addChild itself must take it from the old
    // parent, which the last check sees as a count of 0.
    holder->addChild(clip);
    stage->advanceClips();
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(inner->tickingClips(), 0);
}

TEST(DisplayContainerTest, SetChildIndexMovesOneChildAndKeepsTheOthersInOrder)
{
    struct Case {
        int from;
        int to;
        std::string order;
    };
    // The target is the place in the finished order: moving b from 1 to 3 takes it out, leaving
    // acde, and puts it back at 3, giving acdbe. Targets out of range are clamped, so 99 means the
    // last place and -5 the first.
    const Case cases[] = {{0, 4, "bcdea"}, {4, 0, "eabcd"}, {1, 3, "acdbe"}, {3, 1, "adbce"},
                          {2, 2, "abcde"}, {0, 99, "bcdea"}, {4, -5, "eabcd"}};
    for (const Case& c : cases) {
        DisplayContainer container;
        // Keeps the children in the order they were made, so that from still finds the right one
        // after the move.
        std::vector<DisplayObjectPtr> made;
        for (char name : std::string("abcde")) {
            auto child = std::make_shared<DisplayContainer>();
            child->name = std::string(1, name);
            container.addChild(child);
            made.push_back(child);
        }
        container.setChildIndex(made[static_cast<std::size_t>(c.from)].get(), c.to);
        std::string order;
        for (const DisplayObjectPtr& child : container.children()) {
            order += child->name;
        }
        EXPECT_EQ(order, c.order) << c.from << " to " << c.to;
        // Names are one letter long, so a letter's position in the expected string is also the
        // child's index.
        EXPECT_EQ(container.getChildIndex(made[static_cast<std::size_t>(c.from)].get()),
                  static_cast<int>(c.order.find(made[static_cast<std::size_t>(c.from)]->name)));
    }
}

TEST(DisplayContainerTest, GetChildIndexFindsEveryPlaceAndNothingElse)
{
    // Starts at size 0, where the inner loops do nothing and only the search for a stranger is
    // tested.
    for (int size = 0; size <= 6; ++size) {
        DisplayContainer container;
        std::vector<DisplayObjectPtr> made;
        for (int i = 0; i < size; ++i) {
            made.push_back(std::make_shared<DisplayContainer>());
            container.addChild(made.back());
        }
        for (int i = 0; i < size; ++i) {
            EXPECT_EQ(container.getChildIndex(made[static_cast<std::size_t>(i)].get()), i) << size;
        }
        const DisplayContainer stranger;
        EXPECT_EQ(container.getChildIndex(&stranger), -1) << size;
    }
}

TEST_F(ClipTest, NamedChildrenExistOnlyInTheirFrameRange)
{
    ClipPtr parent = ArtCatalogue::Create("Parent");
    stage->addChild(parent);
    // The child's layer covers frames 3 to 5 and the parent starts on 1, so looking the name up
    // must give null rather than a hidden child.
    EXPECT_EQ(parent->clip("child"), nullptr);
    stage->advanceClips(); // frame 2
    EXPECT_EQ(parent->clip("child"), nullptr);
    stage->advanceClips(); // frame 3: the child is made, shows its frame 1 this tick
    ClipPtr child = parent->clip("child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(child->x, 4);
    EXPECT_DOUBLE_EQ(child->y, 6);
    // Stacked between the layers below and above it.
    EXPECT_EQ(parent->getChildIndex(child.get()), 1);
    // Code may move a child whose layer is not animated; the timeline leaves it there.
    child->x = 50;
    stage->advanceClips(); // frame 4
    // Still the same object: the timeline makes the child on entering the range, not again on each
    // frame.
    EXPECT_EQ(parent->clip("child"), child);
    EXPECT_EQ(child->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(child->x, 50);
    stage->advanceClips(); // 5
    stage->advanceClips(); // 6: out of range
    EXPECT_EQ(parent->clip("child"), nullptr);
    stage->advanceClips(); // 1
    stage->advanceClips(); // 2
    stage->advanceClips(); // 3: a new instance from its first frame
    ASSERT_NE(parent->clip("child"), nullptr);
    // The test still holds the first child, so its memory cannot be reused and differing pointers
    // prove a new instance.
    EXPECT_NE(parent->clip("child"), child);
    EXPECT_EQ(parent->clip("child")->currentFrame(), 1);
}

TEST_F(ClipTest, TweensInterpolateBetweenKeys)
{
    ClipPtr parent = ArtCatalogue::Create("Parent");
    // The keys give x 0 on frame 1 and 40 on frame 5, so each frame adds 40 / 4 = 10. Frame 6 lies
    // past the last key and keeps 40.
    const struct {
        int frame;
        double x;
    } rows[] = {{1, 0.0}, {2, 10.0}, {3, 20.0}, {5, 40.0}, {6, 40.0}};
    for (const auto& row : rows) {
        // The parent is on no stage here, so gotoAndStop alone must place the children, without a
        // tick.
        parent->gotoAndStop(row.frame);
        EXPECT_DOUBLE_EQ(parent->getChildByName("tweened")->x, row.x) << "frame " << row.frame;
    }
}

TEST_F(ClipTest, WidthFollowsScaleAndRotation)
{
    ClipPtr clip = ArtCatalogue::Create("Looping");
    clip->scaleX = 3;
    EXPECT_DOUBLE_EQ(clip->width(), 30);
    clip->rotation = 90;
    // A quarter turn swaps the sides of the 30 by 10 box. The sine and cosine of 90 degrees in
    // radians are not exact, hence the tolerance.
    EXPECT_NEAR(clip->width(), 10, 1e-9);
    EXPECT_NEAR(clip->height(), 30, 1e-9);
    clip->rotation = 0;
    clip->setWidth(801);
    EXPECT_DOUBLE_EQ(clip->width(), 801);
}

TEST(ArtCatalogueLoadTest, ErrorsNameTheFileAndTheClass)
{
    const struct {
        const char* text;
        const char* expected;
    } rows[] = {
        {"[1]", "bad.json: not a JSON object"},
        {R"({"A": {"frames": 0}})", "bad.json: class A: \"frames\" must be 1 to 10000"},
        {R"({"A": {"frames": 2, "layers": [{"picture": "missing.svg"}]}})", "bad.json: class A: picture \"missing.svg\" not found"},
        {R"({"A": {"frames": 2, "layers": [{"picture": "../etc/passwd"}]}})", "bad.json: class A: picture \"../etc/passwd\" must be a path inside the art folder"},
        {R"({"A": {"frames": 2, "layers": [{"rect": {}, "frames": [1, 3]}]}})", "bad.json: class A: frames 1 to 3 are outside 1..2"},
        {R"({"A": {"frames": 2, "actions": {"3": "stop"}}})", "bad.json: class A: action on frame \"3\" outside the clip"},
        {R"({"A": {"frames": 2, "actions": {"1": "jump"}}})", "bad.json: class A: an action must be"},
        {R"({"A": {"layers": [{"clip": "Nowhere"}]}})", "bad.json: class A: nested clip \"Nowhere\" is not defined"},
        {R"({"A": {"layers": [{"clip": "B"}]}, "B": {"layers": [{"clip": "A"}]}})", "contains itself"},
    };
    for (const auto& row : rows) {
        // Several rows define class A, so each starts from an empty catalogue and cannot be
        // affected by the one before.
        ArtCatalogue::Clear();
        std::string error = ArtCatalogue::LoadText(row.text, "bad.json", ".");
        // Validate runs only if loading gave no error, so a row passes whichever of the two
        // reports the problem.
        if (error.empty()) {
            error = ArtCatalogue::Validate();
        }
        // Looks for part of the text, so a row can give only what matters, as the last does for
        // two classes that nest each other.
        EXPECT_NE(error.find(row.expected), std::string::npos) << row.text << " gave: " << error;
    }
    ArtCatalogue::Clear();
}

// A name missing from the catalogue gives a clip with one frame that keeps the name asked for, not
// null, so callers can use the result as it is.
TEST(ArtCatalogueLoadTest, UnknownClassGivesAnEmptyClip)
{
    ArtCatalogue::Clear();
    ClipPtr clip = ArtCatalogue::Create("NoSuchClass");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->totalFrames(), 1);
    EXPECT_EQ(clip->className(), "NoSuchClass");
}

TEST(SvgSizeTest, ReadsWidthHeightOrViewBox)
{
    double w = 0, h = 0;
    EXPECT_TRUE(readSvgSize(R"(<svg xmlns="x" width="32" height="16">)", w, h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    // Without width and height the size comes from the last two viewBox numbers, here 10.5 and 20.
    // With neither, the answer is false.
    EXPECT_TRUE(readSvgSize(R"(<?xml?><svg viewBox="0 0 10.5 20">)", w, h));
    EXPECT_EQ(w, 10.5);
    EXPECT_FALSE(readSvgSize("<svg>", w, h));
    EXPECT_FALSE(readSvgSize("not svg", w, h));
}

} // namespace
} // namespace quakemor::platform
