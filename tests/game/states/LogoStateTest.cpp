/*
 * Drives the start-up logo screen one frame at a time and checks its fades, its time-out, its
 * answer to presses and its scale. Tests that need the running screen call toLogo() first, so a
 * frame number in them counts the logo's own updates. Both a press and the time-out leave through
 * a fade overlay, which is why the current fade state serves as the sign that leaving has begun.
 * The scale test calls a static function and needs no running game.
 */
#include "game/states/MenuFixture.h"

namespace quakemor {
namespace {

class LogoStateTest : public MenuFixture {
protected:
    // Start-up to the logo screen, built in the second frame; no logo update yet.
    void toLogo()
    {
        start();
        tick(2);
        ASSERT_EQ(screen(), "LogoState");
    }
    // Looks the screen up on each call, so it follows the new game after a TearDown and SetUp;
    // valid only while the logo screen exists.
    LogoState& logo() { return *game().logoState; }
};

TEST_F(LogoStateTest, TimelineOfTheFadesAndTheRise)
{
    toLogo();
    ASSERT_EQ(game().currentFadeState(), nullptr); // built without a fade or an overlay
    const double scale = logo().scale;
    // On the 800 x 480 stage the scale is 1, so the start is 240 + 5 = 245 and the full rise of 5
    // ends at 240, the middle of the screen.
    const double start = Utils::SCREEN_HEIGHT * 0.5 + 5 * scale;
    struct Row {
        int frame;
        double shadow;
        double logo;
        double rise; // in units of the scale, above the start
    };
    // Rows sit on both sides of the changes: the shadow gains 0.3 at frames 9, 13 and 17 and is
    // capped at 1 at 21; the logo does the same at 22, 25, 28 and 31, rising one unit every second
    // frame from 23.
    const Row rows[] = {
        {1, 0, 0, 0},     {8, 0, 0, 0},     {9, 0.3, 0, 0},   {12, 0.3, 0, 0},  {13, 0.6, 0, 0},
        {17, 0.9, 0, 0},  {20, 0.9, 0, 0},  {21, 1, 0, 0},    {22, 1, 0.3, 0},  {23, 1, 0.3, 1},
        {24, 1, 0.3, 1},  {25, 1, 0.6, 2},  {27, 1, 0.6, 3},  {28, 1, 0.9, 3},  {29, 1, 0.9, 4},
        {31, 1, 1, 5},    {40, 1, 1, 5},    {89, 1, 1, 5},
    };
    int frame = 0;
    for (const Row& row : rows) {
        // Frames without a row are still ticked, so the rows must stay in ascending order.
        while (frame < row.frame) {
            tick();
            ++frame;
        }
        EXPECT_NEAR(logo().logoShadow->alpha, row.shadow, 1e-9) << "frame " << frame;
        EXPECT_NEAR(logo().logoImage->alpha, row.logo, 1e-9) << "frame " << frame;
        EXPECT_DOUBLE_EQ(logo().logoImage->y, start - row.rise * scale) << "frame " << frame;
        EXPECT_DOUBLE_EQ(logo().logoShadow->y, start) << "frame " << frame;
    }
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundLogo"}); // on the first frame only
    EXPECT_EQ(game().currentFadeState(), nullptr);
    tick(); // frame 90: the time-out
    ASSERT_NE(game().currentFadeState(), nullptr);
    for (int i = 0; i < 6; ++i) {
        tick();
        EXPECT_EQ(screen(), "LogoState");
    }
    tick(); // 7 frames after the time-out
    EXPECT_EQ(screen(), "SplashState");
}

TEST_F(LogoStateTest, PressesCountOnlyBetweenThe15thAnd90thFrames)
{
    const struct {
        int framesShown;
        bool tap; // else the back key
        bool accepted;
    } rows[] = {
        {0, true, false},   {14, true, false}, {14, false, false}, {15, true, true},
        {15, false, true},  {50, true, true},  {89, false, true},  {90, true, false},
        {95, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.framesShown) + (row.tap ? " tap" : " back"));
        // Each row needs a new game, because the frame count and an accepted press would carry
        // over.
        TearDown();
        SetUp();
        toLogo();
        tick(row.framesShown);
        // Drops the jingle of the first frame, so that only sounds caused by the press are
        // counted.
        audio.clearEvents();
        const bool hadFade = game().currentFadeState() != nullptr;
        bool prevented = true;
        if (row.tap) {
            tap(400, 240);
        } else {
            prevented = stage->key(platform::Key::Back);
        }
        EXPECT_TRUE(prevented); // the back key never closes the app here
        EXPECT_EQ(logo().GET_OUT_FLAG, row.accepted);
        EXPECT_EQ(soundsPlayed().size(), row.accepted ? 1u : 0u);
        if (row.accepted) {
            EXPECT_EQ(soundsPlayed().front(), "SoundConfirm");
            EXPECT_FALSE(hadFade);
            tick(); // the fade-out starts on the next frame
            ASSERT_NE(game().currentFadeState(), nullptr);
            // The overlay is the last child, drawn above the logo.
            EXPECT_NEAR(Utils::rootMovie->getChildAt(Utils::rootMovie->numChildren() - 1)->alpha, 0.16, 1e-9);
        }
    }
}

TEST_F(LogoStateTest, TwoQuickPressesLeaveOnceWithOneSelect)
{
    toLogo();
    tick(20);
    tap(400, 240);
    stage->key(platform::Key::Back);
    tap(400, 240);
    tick();
    const auto* fade = game().currentFadeState();
    tap(400, 240);
    tick();
    // The same pointer shows that the later tap did not start a second fade.
    EXPECT_EQ(game().currentFadeState(), fade);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"SoundLogo", "SoundConfirm"}));
    EXPECT_EQ(Utils::rootMovie->numChildren(), 2); // the logo and one overlay
    // The jingle was cut before "select".
    const auto& events = audio.events();
    const auto select = std::find_if(events.begin(), events.end(),
                                     [](const std::string& e) { return e.starts_with("playSound SoundConfirm"); });
    // The search below ends at this event, so only a stop that came before it counts.
    ASSERT_NE(select, events.end());
    EXPECT_TRUE(std::any_of(events.begin(), select, [](const std::string& e) { return e.starts_with("stopChannel"); }));
}

TEST_F(LogoStateTest, LogoScaleForTheScreen)
{
    const struct {
        int width, height;
        double scale;
    } rows[] = {{320, 240, 0.5}, {800, 480, 1}, {1280, 720, 2}, {2400, 1080, 3}, {100, 100, 0.5}};
    // 320 x 240 and the smaller 100 x 100 both give 0.5, so the logo shrinks no further there.
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(LogoState::LogoScale(row.width, row.height), row.scale) << row.width << "x" << row.height;
    }
}

} // namespace
} // namespace quakemor
