/*
 * Looks the key up in the ids read by AppSettings and passes the id found to the game service, so
 * the settings must be loaded first; with an empty table every call returns silently.
 */
#include "game_utils/AchievementsManager.h"

#include "game_utils/AppSettings.h"
#include "platform/services/GameServices.h"

namespace quakemor {

void AchievementsManager::SubmitAchievement(const std::string& key)
{
    const auto id = AppSettings::achievementIds.find(key);
    if (id == AppSettings::achievementIds.end()) {
        return;
    }
    platform::GameService& service = platform::GameServices::Get();
    if (!service.achievementsSupported()) {
        return;
    }
    service.unlockAchievement(id->second);
}

} // namespace quakemor
