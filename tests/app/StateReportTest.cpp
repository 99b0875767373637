/*
 * Drives the game through the fixture and checks the JSON report made from its current screen and
 * the run's statistics. Most tests bring the game into a situation, often by setting a flag or
 * counter directly, tick so that it takes effect, and then read the report. The last two feed
 * RunStats by hand and check the totals and tick times that the report draws from it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/RunStats.h"
#include "app/StateReport.h"
#include "entities/Hero.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "game/GameFixture.h"
#include "levels/LayoutLoader.h"
#include "levels/Level.h"
#include "states/LevelState.h"

namespace quakemor {
namespace {

class StateReportTest : public GameFixture {
protected:
    // The tick count is a fixed 7 handed to the report, not the number of ticks run, which is why
    // a test can expect "ticks" to be 7.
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

    // Setting the flag stands in for the player's request; the panel is reported from the next
    // tick on.
    Utils::KaijuOn = true;
    tick();
    EXPECT_EQ(report()["panel"], "skin");
    // The panel has to come to rest before the click is sent. The bound of 30 ticks turns a panel
    // that never rests into a failed check instead of an endless loop.
    for (int i = 0; i < 30 && !game().levelState->kaijuPanelStaying; ++i) tick();
    game().levelState->kaijuPanelClickHandler("kaijuButton1");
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
    // A counter at zero makes the next tick treat the level as won, without playing it.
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
    EXPECT_EQ(report()["layout_error"], nullptr);

    LayoutLoader::SetDirectory(std::filesystem::temp_directory_path() / "quakemor-no-such-levels");
    game().startLevel(2);
    tick();
    // The directory is shared by the whole process, so it is put back before the checks: a failing
    // ASSERT leaves the test at once and would hand the wrong folder to later tests.
    LayoutLoader::SetDirectory({});
    const nlohmann::json state = report();
    EXPECT_EQ(state["screen"], "LevelState");
    ASSERT_TRUE(state["layout_error"].is_string());
    EXPECT_NE(state["layout_error"].get<std::string>().find("level02.layout: cannot read the layout"), std::string::npos);
}

// Each attempt drops two "downUp" shots and one "tankStand" shot, and fires one "tankStand" shot.
// Two attempts make 4 and 2 dropped and 2 fired. Observing between the shots checks that a drop
// already seen isn't counted again.
TEST_F(StateReportTest, ShotsFiredAndDroppedAddUpOverLevelsByShooter)
{
    start();
    app::RunStats stats;
    EXPECT_TRUE(nlohmann::json::parse(app::stateReportJson(*main, 0, stats))["shots_dropped"].empty());
    for (int attempt = 0; attempt < 2; ++attempt) {
        game().startLevel(1);
        tick(2);
        stats.observe(*main);
        EnemyBulletsManager& pool = *game().levelState->level()->enemyBulletsManager;
        pool.pushBullet(BulletKind::Small, 200, 100, 0, 0, 1, 0, 0.0, "downUp");
        stats.observe(*main);
        pool.pushBullet(BulletKind::Small, 200, 100, 0, 0, 1, 0, 0.0, "downUp");
        pool.pushBullet(BulletKind::Small, 200, 100, 0, 0, 1, 0, 0.0, "tankStand");
        pool.pushBullet(BulletKind::Small, 200, 300, 0, 0, 1, 0, 0.0, "tankStand");
        stats.observe(*main);
    }
    const nlohmann::json state = nlohmann::json::parse(app::stateReportJson(*main, 0, stats));
    EXPECT_EQ(state["shots_dropped"], nlohmann::json({{"downUp", 4}, {"tankStand", 2}}));
    EXPECT_EQ(state["shots_fired"], nlohmann::json({{"tankStand", 2}}));
}

TEST_F(StateReportTest, TickTimesLeaveOutTheTickThatOpensEachScreen)
{
    start();
    tick(2);
    app::RunStats stats;
    EXPECT_EQ(nlohmann::json::parse(app::stateReportJson(*main, 0, stats))["tick_ms"], nullptr);

    // The first tick of the logo screen opens it; the next 100 count, one slow.
    stats.timeTick(*main, 500.0);
    // Odd ticks take 2 ms and even ones 1 ms, except the 50th with 90 ms. With the level's 2 ms
    // tick below that makes 101 times: 49 of 1 ms, 51 of 2 ms and one of 90 ms. The 51st and the
    // 100th in order are both 2, while the maximum is 90. The opening ticks of 500 and 400 ms
    // would show up in the maximum if they were counted.
    for (int i = 1; i <= 100; ++i) stats.timeTick(*main, i == 50 ? 90.0 : 1.0 + i % 2);
    // A level opens: its first tick is left out as well.
    game().startLevel(1);
    tick();
    stats.timeTick(*main, 400.0);
    tick();
    stats.timeTick(*main, 2.0);

    const nlohmann::json state = nlohmann::json::parse(app::stateReportJson(*main, 0, stats));
    ASSERT_TRUE(state["tick_ms"].is_object());
    EXPECT_DOUBLE_EQ(state["tick_ms"]["p50"], 2.0);
    EXPECT_DOUBLE_EQ(state["tick_ms"]["p99"], 2.0);
    EXPECT_DOUBLE_EQ(state["tick_ms"]["max"], 90.0);
    ASSERT_TRUE(state["peak_rss_mb"].is_number());
    EXPECT_GT(state["peak_rss_mb"].get<double>(), 1.0);
}

} // namespace
} // namespace quakemor
