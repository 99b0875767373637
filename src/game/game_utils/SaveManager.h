#pragma once

#include <nlohmann/json.hpp>

namespace quakemor {

namespace platform {
class StoreBackend;
} // namespace platform

// Opens the game's one store ("quakemor_02"), creates it on the first run and copies save
// slot 0 between it and Utils::Slot. Static, over an injected backend.
//
// The store is a JSON object:
//   {"init": true, "MusicOn": true, "SoundOn": true,
//    "slot": [ three slots: {"levelUnlocked": [300 booleans], ..., "gameVariables": [64 integers],
//              "gameDate1": {"date": <milliseconds since the epoch>}, ...} ]}
// Each slot field is stored under its GameSlot name. Dates are wrapped in an object so they
// can never be mistaken for a count.
//
// A damaged store never stops the game. It is read into this shape only (StoreReader):
// unknown keys, extra slots and elements are dropped. A store is whole when it has init and
// its slot 0 is a record whose levelUnlocked and skinUnlocked are lists of true or false and
// whose gameVariables is a list of whole numbers: the fields that carry the progress. Any
// other store is damage: it is set aside (or, when it may not be moved, left as it is with
// saving off) and its previous generation is used instead, so the damage costs at most the
// last save and its text never becomes the previous generation; with no whole generation the
// game starts as on a first run. In a whole store, the other fields and elements that are
// missing or of the wrong type take their new-slot values, the switches default to on, and
// the game variables used as indices, counts or switches are brought into range at load.
class SaveManager {
public:
    // Slots kept in the store; only Utils::CurrentSlot (0) is used.
    static constexpr int STORED_SLOTS = 3;

    // The open store's record; the sound switch writes its MusicOn and SoundOn directly.
    static nlohmann::json LocalData;

    // Opens the store, repairs what is damaged, or creates it on the first run; then saves.
    static void Init();
    // Stored slot 0 into Utils::Slot, with the numbers used as indices, counts or switches
    // brought into range (one trace line each).
    static void LoadSlot();
    // Utils::Slot into stored slot 0, then Save.
    static void SaveSlot();
    // Only the game variables of Utils::Slot into stored slot 0, then Save.
    static void SaveGameVariables();
    // Writes LocalData as it is. Nothing is written before Init has opened the store.
    static void Save();

    // Non-owning; the backend must outlive its use. Without one nothing is read or written.
    static void SetBackend(platform::StoreBackend* backend);
    // Back to before Init, with no backend (tests).
    static void Reset();
};

} // namespace quakemor
