/*
 * Drives the game tick by tick through the fixture and parses the JSON report after each change,
 * so the report is checked against live game state. Panels are opened by raising the flags or
 * counters that the level state reads on its next tick, which is why a tick() stands between each
 * change and its check. Values that do not apply to the current screen are expected as null.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/RunStats.h"
#include "app/StateReport.h"
#include "entities/Hero.h"
#include "game/GameFixture.h"
#include "levels/LayoutLoader.h"
#include "levels/Level.h"
#include "states/LevelState.h"

namespace quakemor {
namespace {

class StateReportTest : public GameFixture {
protected:
    // The tick count is a fixed 7, unrelated to how often tick() ran; malformed JSON throws and
    // fails the test.
    nlohmann::json report() { return nlohmann::json::parse(app::stateReportJson(*main, 7, app::RunStats{})); }
};

TEST_F(StateReportTest, TheLevelScreenReportsItsMonsterAndThePanelOnScreen)
{
    start();
    game().startLevel(1);
    tick(12);
    nlohmann::json state = report();
    EXPECT_EQ(state["screen"], "LevelState");
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["panel"], nullptr);
    EXPECT_EQ(state["energy"], game().levelState->level()->hero->ENERGY);
    EXPECT_EQ(state["monster_x"], game().levelState->level()->hero->xPos);

    Utils::KaijuOn = true;
    tick();
    EXPECT_EQ(report()["panel"], "skin");
    // The panel takes clicks only once it stays in place. The cap of 30 ticks turns a panel that
    // never settles into a failed check below instead of a hang.
    for (int i = 0; i < 30 && !game().levelState->kaijuPanelStaying; ++i) tick();
    game().levelState->kaijuPanelClickHandler("kaijuButton1");
    // Closing takes time as well, so the report may name the panel for some ticks after the click.
    for (int i = 0; i < 30 && report()["panel"] == "skin"; ++i) tick();
    EXPECT_EQ(report()["panel"], nullptr);

    Utils::PauseOn = true;
    tick();
    EXPECT_EQ(report()["panel"], "pause");
    game().levelState->pausePanelClickHandler("continueButton"); // not resting yet: ignored
    EXPECT_EQ(report()["panel"], "pause");
}

TEST_F(StateReportTest, AWonLevelReportsTheLevelCompletePanel)
{
    start();
    game().startLevel(1);
    tick(12);
    // Ends the level at once, without playing it: the next tick sees the counter at zero and wins.
    game().levelState->level()->levelWonCounter = 0;
    tick();
    const nlohmann::json state = report();
    EXPECT_EQ(state["panel"], "complete");
    EXPECT_EQ(state["level"], 2); // already the next one
    EXPECT_EQ(state["ticks"], 7);
}

TEST_F(StateReportTest, OtherScreensReportNoLevel)
{
    start();
    tick(3);
    const nlohmann::json state = report();
    EXPECT_EQ(state["screen"], "LogoState");
    EXPECT_EQ(state["panel"], nullptr);
    EXPECT_EQ(state["energy"], nullptr);
    EXPECT_EQ(state["monster_x"], nullptr);
    EXPECT_EQ(state["layout_error"], nullptr);
}

TEST_F(StateReportTest, ALevelWhoseLayoutIsRefusedReportsTheMessage)
{
    start();
    game().startLevel(1);
    tick();
    // Level 1 loads without an error first, so the message below can come only from the changed
    // folder.
    EXPECT_EQ(report()["layout_error"], nullptr);

    LayoutLoader::SetDirectory(std::filesystem::temp_directory_path() / "quakemor-no-such-levels");
    game().startLevel(2);
    tick();
    // The directory is static and outlives this test. It is put back before the checks because a
    // failing ASSERT leaves the function early and later tests would look in the missing folder.
    LayoutLoader::SetDirectory({});
    const nlohmann::json state = report();
    EXPECT_EQ(state["screen"], "LevelState");
    ASSERT_TRUE(state["layout_error"].is_string());
    EXPECT_NE(state["layout_error"].get<std::string>().find("level02.layout: cannot read the layout"), std::string::npos);
}

} // namespace
} // namespace quakemor
