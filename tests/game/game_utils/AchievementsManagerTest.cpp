/*
 * Checks which achievement keys reach the game service and what the settings loader leaves behind
 * after bad input. The fixture installs a local service and loads six ids, then each test submits
 * keys or loads other settings and looks at the service's list of unlocked ids. The service and
 * the settings are global, so both are reset after each test.
 */
#include <gtest/gtest.h>


#include "game_utils/AchievementsManager.h"
#include "game_utils/AppSettings.h"
#include "platform/core/Trace.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalGameService.h"

namespace quakemor {
namespace {

class AchievementsManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fresh = std::make_unique<platform::LocalGameService>();
        // The pointer is taken before the move, since fresh is null afterwards. The tests need it
        // to look into the service they have handed over.
        service = fresh.get();
        platform::GameServices::Set(std::move(fresh));
        ASSERT_TRUE(AppSettings::LoadText(R"({"achievements": {"quakemor_1": "id-1", "quakemor_2": "id-2",
            "quakemor_3": "id-3", "quakemor_4": "id-4", "quakemor_5": "id-5", "quakemor_6": "id-6"}})"));
    }
    void TearDown() override
    {
        platform::GameServices::Reset();
        AppSettings::Reset();
    }

    platform::LocalGameService* service = nullptr;
};

TEST_F(AchievementsManagerTest, OnlyTheSixKeysUnlockTheirIds)
{
    const struct {
        const char* key;
        const char* id; // nullptr: nothing is unlocked
    } rows[] = {
        {"quakemor_1", "id-1"}, {"quakemor_5", "id-5"}, {"quakemor_6", "id-6"},
        {"quakemor_0", nullptr}, {"quakemor_7", nullptr}, {"", nullptr}, {"id-1", nullptr},
    };
    for (const auto& row : rows) {
        // The list grows from row to row, so each row is judged by the change: the three known
        // keys bring it to 3, and the four others must leave it there.
        const auto before = service->unlocked().size();
        AchievementsManager::SubmitAchievement(row.key);
        if (row.id == nullptr) {
            EXPECT_EQ(service->unlocked().size(), before) << row.key;
        } else {
            ASSERT_EQ(service->unlocked().size(), before + 1) << row.key;
            EXPECT_EQ(service->unlocked().back(), row.id);
        }
    }
}

TEST_F(AchievementsManagerTest, NothingIsSentWhileTheServiceHasNoAchievements)
{
    service->setAchievementsSupported(false);
    for (int n = 0; n <= 7; ++n) {
        AchievementsManager::SubmitAchievement("quakemor_" + std::to_string(n));
    }
    EXPECT_TRUE(service->unlocked().empty());
}

TEST_F(AchievementsManagerTest, ABrokenSettingsFileLeavesEveryValueEmpty)
{
    platform::SetTraceSink([](std::string_view) {});
    // SetUp has already loaded six ids, so an empty map here shows that a failed load also drops
    // the earlier values.
    for (const char* text : {"", "not json", "[1, 2]", R"({"achievements": 5, "links": []})"}) {
        AppSettings::LoadText(text);
        EXPECT_TRUE(AppSettings::achievementIds.empty()) << text;
        EXPECT_EQ(AppSettings::publisherUrl, "") << text;
    }
    EXPECT_FALSE(AppSettings::Load("/nonexistent/settings.json"));
    platform::SetTraceSink(nullptr);
    AchievementsManager::SubmitAchievement("quakemor_6");
    EXPECT_TRUE(service->unlocked().empty());
}

TEST_F(AchievementsManagerTest, TheShippedSettingsHaveSixIdsAndTwoWebAddresses)
{
    ASSERT_TRUE(AppSettings::Load(QUAKEMOR_ASSET_DIR "/settings.json"));
    EXPECT_EQ(AppSettings::achievementIds.size(), 6u);
    for (const std::string& address : {AppSettings::publisherUrl, AppSettings::studioUrl}) {
        // The scheme alone is 8 characters, so a longer size means that something follows it.
        EXPECT_TRUE(address.starts_with("https://") && address.size() > 8 && address.find(' ') == std::string::npos)
            << address;
    }
    EXPECT_NE(AppSettings::publisherUrl, AppSettings::studioUrl);
}

} // namespace
} // namespace quakemor
