/*
 * Checks the scripts that ArtworkScripts.update runs over the clips in a container: an idle clip
 * jumps to a random start frame, and two logo clips open a web address when pressed. Randomness
 * comes from a scripted source installed in platform::Random, and the opened addresses are read
 * back from platform::App. Both are global, as are the settings, so TearDown resets them after
 * each test.
 */
#include <gtest/gtest.h>

#include "game_utils/AppSettings.h"
#include "interfaces/panels/ArtworkScripts.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Random.h"
#include "platform/device/App.h"
#include "platform/display/Stage.h"

namespace quakemor {
namespace {

// Hands out the given draws in turn.
class ScriptedRandom final : public platform::RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    // The index wraps, so {0.5, 0.25} yields 0.5, 0.25, 0.5 and so on. The list must not be empty,
    // since the modulo divides by its size.
    double next() override { return values_[index_++ % values_.size()]; }

private:
    std::vector<double> values_;
    std::size_t index_ = 0;
};

class ArtworkScriptsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so the art loads once for this fixture, and a failed load stops each of its
        // tests with the same message.
        static const std::string artError = platform::ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art");
        ASSERT_EQ(artError, "");
        platform::App::Reset();
    }
    void TearDown() override
    {
        platform::Random::Set(nullptr);
        platform::App::Reset();
        AppSettings::Reset();
    }
};

TEST_F(ArtworkScriptsTest, IdleClipsStartFrames)
{
    const struct {
        const char* clip;
        double r;
        int frame;
    } rows[] = {
        {"DragonBody_756", 0.0, 1},         {"DragonBody_756", 0.5, 30},       {"DragonBody_756", 0.9999, 59},
        {"Guy1StandAnim_34", 0.0, 1},       {"Guy1StandAnim_34", 0.9999, 60},
        {"HeroBlueStandAnim_132", 0.0, 2},  {"HeroBlueStandAnim_132", 0.9999, 91},
        {"TapToPlay", 0.5, 0},
    };
    // The expected frames fit a draw scaled over the clip's range and truncated: for
    // DragonBody_756, 0.5 * 59 is 29.5, cut to 29, and a first frame of 1 makes 30.
    for (const auto& row : rows) {
        EXPECT_EQ(ArtworkScripts::IdleStartFrame(row.clip, row.r), row.frame) << row.clip << " " << row.r;
        // A result of 0 names no frame, so only the others are checked to lie inside the clip.
        if (row.frame > 0) {
            EXPECT_GE(platform::ArtCatalogue::Find(row.clip)->totalFrames, row.frame) << row.clip;
        }
    }
}

TEST_F(ArtworkScriptsTest, AnIdleClipJumpsEachTimeItEntersItsFirstFrame)
{
    platform::Random::Set(std::make_unique<ScriptedRandom>(std::vector<double>{0.5, 0.25}));
    platform::Stage stage(100, 100);
    auto holder = std::make_shared<platform::DisplayContainer>();
    stage.addChild(holder);
    platform::ClipPtr guy = platform::ArtCatalogue::Create("Guy1StandAnim_34");
    holder->addChild(guy);
    ArtworkScripts scripts;
    scripts.update(*holder);
    EXPECT_EQ(guy->currentFrame(), 31); // as it first shows
    int jumps = 0;
    // The clip has at least 60 frames. From 31 it cannot wrap before tick 30, and from 16 it needs
    // at least 45 ticks more, which is past the 60 run here, so one jump is the right count.
    for (int tick = 0; tick < 60; ++tick) {
        stage.advanceClips();
        const int before = guy->currentFrame();
        scripts.update(*holder);
        if (guy->currentFrame() != before) {
            ++jumps;
            EXPECT_EQ(before, 1); // it wrapped into frame 1 and jumped away at once
            EXPECT_EQ(guy->currentFrame(), 16);
        }
    }
    EXPECT_EQ(jumps, 1);
}

TEST_F(ArtworkScriptsTest, TheLinkLogosOpenTheirWebSites)
{
    ASSERT_TRUE(AppSettings::LoadText(R"({"links": {"publisher": "https://publisher.example/",
                                                    "studio": "https://studio.example/"}})"));
    platform::Stage stage(400, 400);
    auto holder = std::make_shared<platform::DisplayContainer>();
    stage.addChild(holder);
    platform::ClipPtr publisher = platform::ArtCatalogue::Create("OrventoLogo_694");
    platform::ClipPtr studio = platform::ArtCatalogue::Create("vexlo_695");
    // Moved down to keep the logos apart, so that a press reaches just one.
    studio->y = 200;
    holder->addChild(publisher);
    holder->addChild(studio);
    ArtworkScripts scripts;
    scripts.update(*holder);
    scripts.update(*holder); // wired once, however often it runs
    for (const auto& logo : {publisher, studio}) {
        const platform::Rect box = logo->boundsIn(nullptr);
        stage.press(box.x + 5, box.y + 5);
        stage.release(box.x + 5, box.y + 5);
    }
    // The whole list is compared, so a logo wired twice would show up as a repeated address.
    EXPECT_EQ(platform::App::OpenedUrls(),
              (std::vector<std::string>{"https://publisher.example/", "https://studio.example/"}));
}

} // namespace
} // namespace quakemor
