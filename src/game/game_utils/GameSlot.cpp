/*
 * Gives a save slot its starting values, which SaveManager overlays with the stored ones and uses
 * to fill gaps in the store.
 */
#include "game_utils/GameSlot.h"

#include <chrono>
#include <ctime>

namespace quakemor {

GameSlot::GameSlot()
{
    levelUnlocked[0] = true;
    levelUnlockedEasy[0] = true;
    levelSeqUnlocked[0] = true;
    levelTime.fill(-1);
    gameVariables[VARIABLE_LAST_LEVEL] = 1;
    skinUnlocked[0] = true;
    gameDate1 = DefaultDate();
    gameDate2 = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
    gameDate3 = DefaultDate();
}

GameDate GameSlot::DefaultDate()
{
    std::tm local{};
    // tm counts years from 1900 and months from 0, so 11 is December; tm_isdst = -1 lets mktime
    // work out daylight saving.
    local.tm_year = 1986 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 19;
    local.tm_hour = 1;
    local.tm_min = 20;
    local.tm_isdst = -1;
    return static_cast<GameDate>(std::mktime(&local)) * 1000;
}

} // namespace quakemor
