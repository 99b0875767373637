/*
 * Loads the art catalogue from the asset folder and holds it against what the menu screens look up
 * by name: a table gives a class, the least frames it needs and the children it must contain. The
 * load comes first because the lookups and clips that follow are served from the loaded catalogue.
 * After the table come checks it cannot express: exact frame counts, how the prompt behaves when
 * played, and the bounds of the centred cards.
 */
#include <gtest/gtest.h>

#include "platform/art/ArtCatalogue.h"
#include "platform/display/TextField.h"

namespace quakemor {
namespace {

// The classes the menu screens ask for, with the children and frames they rely on.
TEST(MenuArtTest, EveryMenuClassHasItsChildrenAndFrames)
{
    // An ASSERT, because the checks below would go on to use clips that a failed load could not
    // supply.
    ASSERT_EQ(platform::ArtCatalogue::Load(QUAKEMOR_ASSET_DIR "/art"), "");
    const struct {
        const char* name;
        // A lower bound, so art may gain frames without breaking the test. TapToPlay needs 75
        // because its pressed part is entered at frame 75 further down.
        int minimumFrames;
        std::vector<const char*> children;
    } rows[] = {
        {"LogoBackground", 1, {}},
        {"VantorelLogo", 1, {}},
        {"VantorelLogoShadow", 1, {}},
        {"OrventoLogo_694", 1, {}},
        {"vexlo_695", 1, {}},
        {"SplashTitle", 2, {"gfxHandle"}},
        {"TapToPlay", 75, {}},
        {"SplashHudSprite", 1, {"settingsButton", "leaderboardsButton"}},
        {"GameCenterHudSprite", 1, {"gameCenterButton"}},
        {"QuitBackground", 1, {"yesButton", "noButton"}},
        {"DragonBody_756", 59, {}},
        {"Guy1StandAnim_34", 60, {}},
        {"HeroBlueStandAnim_132", 91, {}},
        {"AnimatedMenuBackground", 1, {"gfxHandle", "lensFlare", "kaiju"}},
        {"CreditsBackground", 1, {"creditsNames", "versionText", "backButton", "restoreButton"}},
        {"SoundSplashHudSprite", 1, {"soundOnButton", "soundOffButton"}},
        {"LevelSelectionBackground", 1, {"levelCounter", "sxButton", "dxButton", "playButton", "allSnacksCollected"}},
        {"EndingBackground", 1, {"continueButton"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto definition = platform::ArtCatalogue::Find(row.name);
        // The definition is dereferenced next, so a missing class ends the whole test here. A
        // missing child is reported by an EXPECT instead, and the remaining children are still
        // checked.
        ASSERT_NE(definition, nullptr);
        EXPECT_GE(definition->totalFrames, row.minimumFrames);
        const platform::ClipPtr clip = platform::ArtCatalogue::Create(row.name);
        for (const char* child : row.children) {
            EXPECT_NE(clip->findByName(child), nullptr) << child;
        }
    }

    // Frames the screens send clips to.
    EXPECT_EQ(platform::ArtCatalogue::Create("LevelSelectionBackground")->clip("levelCounter")->totalFrames(), 16);
    EXPECT_EQ(platform::ArtCatalogue::Create("SplashTitle")->clip("gfxHandle")->totalFrames(), 2);
    EXPECT_NE(std::dynamic_pointer_cast<platform::TextField>(
                  platform::ArtCatalogue::Create("CreditsBackground")->findByName("versionText")),
              nullptr);
    // The prompt loops over its idle frames until play is tapped.
    platform::ClipPtr prompt = platform::ArtCatalogue::Create("TapToPlay");
    // At one frame an advance, a clip that ran straight on would reach frame 75 long before the
    // 200th advance, so this shows that the idle part turns back.
    for (int i = 0; i < 200; ++i) {
        prompt->advance();
        ASSERT_LT(prompt->currentFrame(), 75) << "advance " << i;
    }
    prompt->gotoAndPlay(75);
    for (int i = 0; i < 40; ++i) {
        prompt->advance();
        ASSERT_GE(prompt->currentFrame(), 75) << "advance " << i;
    }
    // The ending is centred by its size: its registration point is its top left.
    const platform::Rect ending = platform::ArtCatalogue::Create("EndingBackground")->localBounds();
    // Art registered at its centre would have bounds starting at minus half its size, and centring
    // it by its size would then shift it twice.
    EXPECT_GE(ending.x, 0.0);
    EXPECT_GE(ending.y, 0.0);

    // The centred cards fit the smallest logical screen, 320 x 240.
    for (const char* card : {"CreditsBackground", "LevelSelectionBackground", "EndingBackground"}) {
        const platform::Rect box = platform::ArtCatalogue::Create(card)->localBounds();
        EXPECT_LE(box.width, 320.0) << card;
        EXPECT_LE(box.height, 240.0) << card;
    }
}

} // namespace
} // namespace quakemor
