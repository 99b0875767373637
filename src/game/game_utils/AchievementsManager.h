#pragma once

#include <string>

namespace quakemor {

// Sends achievements to the game service by their fixed keys, "quakemor_1" to "quakemor_6".
class AchievementsManager {
public:
    // Unlocks the achievement of a known key when the service supports achievements; it
    // neither checks the sign-in nor waits for a result. Any other key does nothing.
    static void SubmitAchievement(const std::string& key);
};

} // namespace quakemor
