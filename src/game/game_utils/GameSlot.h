#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace quakemor {

// Milliseconds since the epoch, as the store keeps its dates.
using GameDate = std::int64_t;

// Whether a slot field is one of the dates (the others are arrays).
template <typename Field>
constexpr bool IS_GAME_DATE = std::is_same_v<std::remove_cvref_t<Field>, GameDate>;

// One save slot. Only slot 0 is used; slots 1 and 2 are created with the store and kept.
class GameSlot {
public:
    static constexpr int LEVEL_ENTRIES = 300;
    static constexpr int VARIABLE_ENTRIES = 64;

    static constexpr int VARIABLE_LAST_LEVEL = 0;
    static constexpr int VARIABLE_MAP = 1;
    static constexpr int VARIABLE_LEVEL = 2;
    static constexpr int VARIABLE_DOOR = 3;
    static constexpr int VARIABLE_HERO_POSITION_ID = 4;
    static constexpr int VARIABLE_WORLD_MAP_ID = 5;
    static constexpr int VARIABLE_ITEM_EQUIPPED = 6;
    static constexpr int VARIABLE_RATE_GAME = 11;
    static constexpr int VARIABLE_DOUBLE_TAP = 12;
    static constexpr int VARIABLE_GOOGLE_SIGN_IN = 17;
    static constexpr int VARIABLE_RATE_REWARD = 21;
    static constexpr int VARIABLE_LAST_LEVEL_WON_SELECTED = 22;
    static constexpr int VARIABLE_LAST_LEVEL_WON_SELECTED_EASY = 23;
    static constexpr int VARIABLE_GAME_COMPLETE_EASY = 24;
    static constexpr int VARIABLE_HOUSE = 25;
    static constexpr int VARIABLE_STREAK = 26;
    static constexpr int VARIABLE_BATS = 27;
    static constexpr int VARIABLE_FROGS = 28;
    static constexpr int VARIABLE_SKIN = 29;
    static constexpr int VARIABLE_POWER_UP = 30;
    static constexpr int VARIABLE_POWER_UP_AMOUNT = 31;
    static constexpr int VARIABLE_CURRENT_SKIN = 32;

    using Flags = std::array<bool, LEVEL_ENTRIES>;
    using Counts = std::array<int, LEVEL_ENTRIES>;
    using Variables = std::array<int, VARIABLE_ENTRIES>;

    // A new slot: level 1 and skin 0 unlocked, level 1 to start from.
    GameSlot();

    Flags levelUnlocked{};
    Flags levelUnlockedEasy{};
    Flags levelSeqUnlocked{};
    Flags doorUnlocked{};
    Flags worldUnlocked{};
    Counts levelTime{};
    Counts levelItems{};
    Counts levelItemsEasy{};
    Flags levelPerfect{};
    Counts gameProgression{};
    Variables gameVariables{};
    Flags skinUnlocked{};
    GameDate gameDate1 = 0;
    GameDate gameDate2 = 0;
    GameDate gameDate3 = 0;
    Variables playerInventory{};

    // 19 December 1986, 01:20, local time.
    static GameDate DefaultDate();

    // Calls visit(storedName, field) for every field, in the slot's order; the store keeps
    // each field under this name.
    template <typename Slot, typename Visit>
    static void ForEachField(Slot& slot, Visit&& visit)
    {
        visit("levelUnlocked", slot.levelUnlocked);
        visit("levelUnlockedEasy", slot.levelUnlockedEasy);
        visit("levelSeqUnlocked", slot.levelSeqUnlocked);
        visit("doorUnlocked", slot.doorUnlocked);
        visit("worldUnlocked", slot.worldUnlocked);
        visit("levelTime", slot.levelTime);
        visit("levelItems", slot.levelItems);
        visit("levelItemsEasy", slot.levelItemsEasy);
        visit("levelPerfect", slot.levelPerfect);
        visit("gameProgression", slot.gameProgression);
        visit("gameVariables", slot.gameVariables);
        visit("skinUnlocked", slot.skinUnlocked);
        visit("gameDate1", slot.gameDate1);
        visit("gameDate2", slot.gameDate2);
        visit("gameDate3", slot.gameDate3);
        visit("playerInventory", slot.playerInventory);
    }
};

} // namespace quakemor
