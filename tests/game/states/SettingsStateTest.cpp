/*
 * Drives the settings screen through the running game by clicking its buttons and ticking, then
 * reads the result from the display tree, the recorded audio events, the Utils flags and the
 * store. It covers the blinking credits, the version text, leaving and quitting, and the sound
 * switch with its memory across a restart. Ticks matter: a click on back shows its fade after the
 * next tick, while quitting and the sound switch act within the click.
 */
#include "interfaces/panels/SoundHudPanel.h"
#include "platform/display/TextField.h"
#include "game/states/MenuFixture.h"

namespace quakemor {
namespace {

class SettingsStateTest : public MenuFixture {
protected:
    SettingsState& settings() { return *game().settingsState; }
    double namesAlpha() { return find("creditsNames")->alpha; }
};

TEST_F(SettingsStateTest, CreditNamesBlinkInA202FrameCycle)
{
    toTitle();
    click(find("settingsButton"));
    // Waits for the screen to appear and not for its fade-in to end, as toSettings() would,
    // because the blink is counted from the screen's first frame.
    ASSERT_TRUE(tickUntil([&] { return screen() == "SettingsState"; }));
    EXPECT_DOUBLE_EQ(namesAlpha(), 0.0);
    // The names stay hidden through frame 91, then gain 0.3 at frames 92, 95 and 98 and reach 1 at
    // 101, where a full step would give 1.2. From 193 they lose 0.3 every third frame, down to 0.1
    // at 199 and 0 at 202. The next cycle repeats this 202 frames later: 92 + 202 = 294 and 101 +
    // 202 = 303.
    const std::pair<int, double> rows[] = {
        {1, 0},     {91, 0},    {92, 0.3},  {94, 0.3}, {95, 0.6}, {98, 0.9}, {100, 0.9}, {101, 1},
        {150, 1},   {192, 1},   {193, 0.7}, {196, 0.4}, {199, 0.1}, {201, 0.1}, {202, 0}, {203, 0},
        {293, 0},   {294, 0.3}, {303, 1},
    };
    int frame = 0;
    // The rows must stay in rising frame order, since the inner loop can tick forward but not
    // back.
    for (const auto& [at, alpha] : rows) {
        while (frame < at) {
            tick();
            ++frame;
        }
        EXPECT_NEAR(namesAlpha(), alpha, 1e-9) << "frame " << frame;
    }
}

TEST_F(SettingsStateTest, ShowsTheVersion)
{
    toSettings();
    const auto version = std::dynamic_pointer_cast<platform::TextField>(find("versionText"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text, "0.0.5");
}

TEST_F(SettingsStateTest, TwoBackPressesLeaveOnceWithOneBack)
{
    const struct {
        const char* what;
        bool firstIsKey, secondIsKey;
    } rows[] = {{"button, button", false, false}, {"key, key", true, true}, {"button, key", false, true},
                {"key, button", true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Gives each row a fresh game by running the fixture's own steps by hand; the framework's
        // final TearDown then closes the last one.
        TearDown();
        SetUp();
        toSettings();
        audio.clearEvents();
        const auto press = [&](bool key) {
            if (key) {
                EXPECT_TRUE(stage->key(platform::Key::Back));
            } else {
                click(find("backButton"));
            }
        };
        press(row.firstIsKey);
        tick();
        // Kept to compare by address: a second press that started another fade would put a
        // different object here.
        const IState* fade = game().currentFadeState();
        ASSERT_NE(fade, nullptr);
        press(row.secondIsKey);
        tick();
        EXPECT_EQ(game().currentFadeState(), fade);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundBack"});
        ASSERT_TRUE(tickUntil([&] { return screen() != "SettingsState"; }, 3));
        EXPECT_EQ(screen(), "SplashState");
    }
}

TEST_F(SettingsStateTest, QuitQuitsAtOnceEvenWhileLeaving)
{
    toSettings();
    click(find("restoreButton"));
    EXPECT_TRUE(platform::App::QuitRequested());

    // Clears the request made by the first click, so that the check at the end can be met only by
    // the click made during the fade.
    platform::App::Reset();
    click(find("backButton"));
    tick();
    click(find("restoreButton"));
    EXPECT_TRUE(platform::App::QuitRequested());
}

TEST_F(SettingsStateTest, TheSoundSwitchTurnsBothOffAndOnAndStoresThem)
{
    toSettings();
    ASSERT_EQ(audio.musicPlaying(), "MusicMenu");
    EXPECT_TRUE(find("soundOnButton")->visible);
    EXPECT_FALSE(find("soundOffButton")->visible);
    audio.clearEvents();

    click(find("soundOnButton"));
    EXPECT_FALSE(Utils::MusicOn);
    EXPECT_FALSE(Utils::SoundOn);
    EXPECT_FALSE(find("soundOnButton")->visible);
    EXPECT_TRUE(find("soundOffButton")->visible);
    EXPECT_EQ(audio.musicPlaying(), "");
    EXPECT_TRUE(soundsPlayed().empty()); // its click is silent: sound is off already
    EXPECT_EQ(stored()["MusicOn"], false);
    EXPECT_EQ(stored()["SoundOn"], false);

    tick();
    click(find("soundOffButton"));
    EXPECT_TRUE(Utils::MusicOn && Utils::SoundOn);
    EXPECT_TRUE(find("soundOnButton")->visible);
    // Sound is back on before the click asks for its effect, so this click is heard, unlike the
    // one that switched it off.
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"});
    // The menu track starts again from its beginning.
    EXPECT_EQ(audio.eventsStartingWith("playMusic"), std::vector<std::string>{"playMusic MusicMenu x10000 0.5"});
    EXPECT_EQ(stored()["MusicOn"], true);
    EXPECT_EQ(stored()["SoundOn"], true);
}

TEST_F(SettingsStateTest, SoundSwitchedOffStaysOffAfterARestart)
{
    toSettings();
    click(find("soundOnButton"));
    tick();
    restartApp();
    // restartApp() resets the static state but keeps the store, so these values were read back
    // from it.
    EXPECT_FALSE(Utils::MusicOn);
    EXPECT_FALSE(Utils::SoundOn);
    skipLogo();
    click(find("settingsButton"));
    ASSERT_TRUE(tickUntil([&] { return settled("SettingsState"); }));
    EXPECT_FALSE(find("soundOnButton")->visible);
    EXPECT_TRUE(find("soundOffButton")->visible);
    // restartApp() emptied the event list, so this covers everything since the second start: the
    // logo, the title and the click on settings.
    EXPECT_TRUE(audio.eventsStartingWith("playSound").empty());
    EXPECT_TRUE(audio.eventsStartingWith("playMusic").empty());
}

TEST_F(SettingsStateTest, InTheLevelsPanelSwitchingOnStartsNoMusic)
{
    toSettings();
    click(find("soundOnButton"));
    audio.clearEvents();
    // The pause panel builds the switch with its level; only whether there is one matters here.
    int standIn = 0;
    auto panel = std::make_shared<SoundHudPanel>(reinterpret_cast<Level*>(&standIn));
    Utils::rootMovie->addChild(panel);
    // Looked up through the panel, because the settings screen is still up and has a button of the
    // same name that find() could return.
    EXPECT_TRUE(panel->hudSprite->findByName("soundOffButton")->visible);
    click(panel->hudSprite->findByName("soundOffButton"));
    EXPECT_TRUE(Utils::MusicOn);
    EXPECT_TRUE(audio.eventsStartingWith("playMusic").empty());
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"});
    // The root movie shares ownership of the panel, which would otherwise stay on it after the
    // local it was given a pointer to has gone.
    panel->removeFromParent();
}

} // namespace
} // namespace quakemor
