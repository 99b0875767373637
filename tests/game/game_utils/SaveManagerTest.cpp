/*
 * Plays the start, save and restart of the game's save code against stores in memory and on disk,
 * and checks both the state the game ends up with and the JSON left behind. A typical test starts
 * the game on a backend, changes Utils::Slot or SaveManager::LocalData, saves, and starts again to
 * see what survived. Hand-built slots give the expected values, and one good store made from them
 * is the baseline that the damage helpers and the damage table edit. The save state is static and
 * outlives a test, so the fixture resets it afterwards.
 */
#include "game_utils/SaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "TestFiles.h"
#include "game/game_utils/StoreStart.h"
#include "Utils.h"
#include "game_utils/GameSlot.h"
#include "platform/core/Trace.h"
#include "platform/store/FileStoreBackend.h"
#include "platform/store/MemoryStoreBackend.h"
#include "platform/store/StoreLimits.h"

namespace quakemor {
namespace {

using nlohmann::json;

// Whole milliseconds since the system clock's epoch, the unit in which expectSameSlot checks a new
// slot's gameDate2.
GameDate now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Stands for "a new slot's gameDate2": the moment the slot was made.
constexpr GameDate MADE_NOW = std::numeric_limits<GameDate>::min();

// The stored form of a slot, written out by hand so the format itself is pinned.
json slotJson(const GameSlot& slot)
{
    // The double braces build an object with one key, so a date is stored as
    // {"date":1234567890000} and not as a bare number. The table row on dates of the wrong shape
    // relies on that difference.
    const auto date = [](GameDate value) { return json{{"date", value}}; };
    // Each entry is a pair that begins with a string, which is what makes nlohmann::json build an
    // object here and not an array. A field added to GameSlot also has to be added here, in
    // expectSameSlot and in the table of expectWholeStore, or these checks do not look at it.
    return json{
        {"levelUnlocked", slot.levelUnlocked},     {"levelUnlockedEasy", slot.levelUnlockedEasy},
        {"levelSeqUnlocked", slot.levelSeqUnlocked}, {"doorUnlocked", slot.doorUnlocked},
        {"worldUnlocked", slot.worldUnlocked},     {"levelTime", slot.levelTime},
        {"levelItems", slot.levelItems},           {"levelItemsEasy", slot.levelItemsEasy},
        {"levelPerfect", slot.levelPerfect},       {"gameProgression", slot.gameProgression},
        {"gameVariables", slot.gameVariables},     {"skinUnlocked", slot.skinUnlocked},
        {"gameDate1", date(slot.gameDate1)},       {"gameDate2", date(slot.gameDate2)},
        {"gameDate3", date(slot.gameDate3)},       {"playerInventory", slot.playerInventory},
    };
}

// A slot some way into the game, with a value off its default in most fields.
GameSlot progressedSlot()
{
    // The damage table aims at the indexes set here. levelTime[3] = 42, levelItems[1] = 7 and
    // playerInventory[7] = 9 have to differ from their defaults of -1, 0 and 0, or a repaired
    // element could not be told from a kept one.
    GameSlot slot;
    slot.levelUnlocked[4] = true;
    slot.levelUnlockedEasy[3] = true;
    slot.levelSeqUnlocked[2] = true;
    slot.doorUnlocked[5] = true;
    slot.worldUnlocked[6] = true;
    slot.levelTime[3] = 42;
    slot.levelItems[1] = 7;
    slot.levelItemsEasy[2] = 8;
    slot.levelPerfect[3] = true;
    slot.gameProgression[9] = 11;
    // The game variables have to lie in the ranges a start enforces, such as 1 to 15 for the level
    // and 0 to 3 for the streak and the uses. A value outside would be changed by the load, and an
    // intact store would no longer compare equal.
    slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 5;
    slot.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] = 1;
    slot.gameVariables[GameSlot::VARIABLE_STREAK] = 2;
    slot.gameVariables[GameSlot::VARIABLE_POWER_UP] = 3;
    slot.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT] = 2;
    slot.skinUnlocked[2] = true;
    // Three different dates, so that two date fields swapped on the way through the store would
    // show.
    slot.gameDate1 = 1234567890000;
    slot.gameDate2 = 1500000000000;
    slot.gameDate3 = 1600000000000;
    slot.playerInventory[7] = 9;
    return slot;
}

// Fills slot 1 of goodStore. Its last level is 9 where progressedSlot has 5, so a load that picked
// the wrong slot would be noticed.
GameSlot otherSlot()
{
    GameSlot slot;
    slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 9;
    slot.levelUnlocked[8] = true;
    slot.gameDate2 = 1700000000000;
    return slot;
}

// The store as a player who has played a while and switched the sound off would have it.
json goodStore()
{
    // Both switches are false because a first run gives true: a test that sees false afterwards
    // knows that the stored value was really read.
    return json{{"init", true},
                {"MusicOn", false},
                {"SoundOn", false},
                {"slot", {slotJson(progressedSlot()), slotJson(otherSlot()), slotJson(GameSlot())}}};
}

// MADE_NOW is a marker and not a date. The real moment cannot be known beforehand, so
// expectSameSlot recognises the marker and accepts a span of time instead.
GameSlot newSlot()
{
    GameSlot slot;
    slot.gameDate2 = MADE_NOW;
    return slot;
}

// Stops at the first difference, so a field with 300 wrong elements gives one line such as
// "levelTime[3] is -1, expected 42". The failure is not fatal, and the caller goes on to the other
// fields.
template <typename Array>
void expectSameArray(const char* name, const Array& actual, const Array& expected)
{
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << name << "[" << i << "] is " << actual[i] << ", expected " << expected[i];
            return;
        }
    }
}

// Compares field by field so that a failure names the field. startedAt is used only when expected
// carries MADE_NOW in gameDate2; otherwise that date has to match exactly.
void expectSameSlot(const GameSlot& actual, const GameSlot& expected, GameDate startedAt)
{
    expectSameArray("levelUnlocked", actual.levelUnlocked, expected.levelUnlocked);
    expectSameArray("levelUnlockedEasy", actual.levelUnlockedEasy, expected.levelUnlockedEasy);
    expectSameArray("levelSeqUnlocked", actual.levelSeqUnlocked, expected.levelSeqUnlocked);
    expectSameArray("doorUnlocked", actual.doorUnlocked, expected.doorUnlocked);
    expectSameArray("worldUnlocked", actual.worldUnlocked, expected.worldUnlocked);
    expectSameArray("levelTime", actual.levelTime, expected.levelTime);
    expectSameArray("levelItems", actual.levelItems, expected.levelItems);
    expectSameArray("levelItemsEasy", actual.levelItemsEasy, expected.levelItemsEasy);
    expectSameArray("levelPerfect", actual.levelPerfect, expected.levelPerfect);
    expectSameArray("gameProgression", actual.gameProgression, expected.gameProgression);
    expectSameArray("gameVariables", actual.gameVariables, expected.gameVariables);
    expectSameArray("skinUnlocked", actual.skinUnlocked, expected.skinUnlocked);
    expectSameArray("playerInventory", actual.playerInventory, expected.playerInventory);
    EXPECT_EQ(actual.gameDate1, expected.gameDate1) << "gameDate1";
    EXPECT_EQ(actual.gameDate3, expected.gameDate3) << "gameDate3";
    // The date has to fall between the fixture's construction and this very moment. A date made
    // anew at a second start would pass as well, so tests that must tell the two apart compare
    // with a copy of the loaded slot instead.
    if (expected.gameDate2 == MADE_NOW) {
        EXPECT_GE(actual.gameDate2, startedAt) << "gameDate2";
        EXPECT_LE(actual.gameDate2, now()) << "gameDate2";
    } else {
        EXPECT_EQ(actual.gameDate2, expected.gameDate2) << "gameDate2";
    }
}

// Every key, every slot field at full length with elements of its own type.
void expectWholeStore(const json& store)
{
    // json::value throws on anything but an object, so the type is settled first. A failed ASSERT
    // leaves only this function, and the calling test goes on.
    ASSERT_TRUE(store.is_object());
    // The null default turns an absent key into an ordinary failed comparison.
    EXPECT_EQ(store.value("init", json()), json(true));
    EXPECT_TRUE(store.value("MusicOn", json()).is_boolean());
    EXPECT_TRUE(store.value("SoundOn", json()).is_boolean());
    const json slots = store.value("slot", json());
    ASSERT_TRUE(slots.is_array());
    ASSERT_EQ(slots.size(), 3u);
    enum class Kind { Flags, Numbers, Date };
    struct Field {
        const char* name;
        Kind kind;
        std::size_t length;
    };
    // The lengths are written out instead of taken from GameSlot, so a changed array size shows up
    // as a failure here. The 0 of the dates is not used, because they leave the loop before the
    // length is read.
    const Field fields[] = {
        {"levelUnlocked", Kind::Flags, 300},  {"levelUnlockedEasy", Kind::Flags, 300},
        {"levelSeqUnlocked", Kind::Flags, 300}, {"doorUnlocked", Kind::Flags, 300},
        {"worldUnlocked", Kind::Flags, 300},  {"levelTime", Kind::Numbers, 300},
        {"levelItems", Kind::Numbers, 300},   {"levelItemsEasy", Kind::Numbers, 300},
        {"levelPerfect", Kind::Flags, 300},   {"gameProgression", Kind::Numbers, 300},
        {"gameVariables", Kind::Numbers, 64}, {"skinUnlocked", Kind::Flags, 300},
        {"gameDate1", Kind::Date, 0},         {"gameDate2", Kind::Date, 0},
        {"gameDate3", Kind::Date, 0},         {"playerInventory", Kind::Numbers, 64},
    };
    for (std::size_t s = 0; s < slots.size(); ++s) {
        const json& slot = slots[s];
        ASSERT_TRUE(slot.is_object()) << "slot " << s;
        for (const Field& field : fields) {
            const json value = slot.value(field.name, json());
            if (field.kind == Kind::Date) {
                EXPECT_TRUE(value.is_object() && value.value("date", json()).is_number_integer())
                    << "slot " << s << " " << field.name << " = " << value;
                continue;
            }
            ASSERT_TRUE(value.is_array()) << "slot " << s << " " << field.name;
            // Guards the loop below, which indexes up to length without a check of its own. A
            // longer array passes here; the test on slots one and two is the one that pins the
            // cutting of extra elements.
            ASSERT_GE(value.size(), field.length) << "slot " << s << " " << field.name;
            for (std::size_t i = 0; i < field.length; ++i) {
                // JSON keeps booleans and numbers apart, so a 1 does not pass as a flag and a true
                // does not pass as a number.
                const bool typed = field.kind == Kind::Flags ? value[i].is_boolean() : value[i].is_number();
                ASSERT_TRUE(typed) << "slot " << s << " " << field.name << "[" << i << "] = " << value[i];
            }
        }
    }
}

// gtest builds a new fixture for each test, so the store, the traces and startedAt begin afresh.
// SaveManager and Utils do not, which is what TearDown is for.
class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The line is copied into a string because a string_view does not own the text it points
        // to.
        platform::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    }

    void TearDown() override
    {
        // SaveSlot and Save take no backend, so the save code holds on to the one given at the
        // start. The reset runs while the fixture's store still exists.
        SaveManager::Reset();
        Utils::Reset();
        // The sink captured this fixture, which is destroyed right after TearDown. Left in place,
        // the next traced line would be appended to a vector that is gone.
        platform::SetTraceSink(nullptr);
    }

    // One start of the app, in the order the game's construction runs it.
    void startGame() { startGame(store); }

    // A second call on the same backend plays a restart: the text in the backend stays, and Utils
    // is loaded from it again. Changes that were only in memory are lost, and several tests depend
    // on that.
    void startGame(platform::StoreBackend& backend) { StartOverStore(backend); }

    // Parses the text anew at each call, so the result is a copy and editing it does not touch the
    // store. A store without text gives JSON null, which then fails the type checks.
    json stored() const { return json::parse(store.text().value_or("null")); }

    platform::MemoryStoreBackend store;
    std::vector<std::string> traces;
    // Taken while the fixture is built, before the test body first starts the game, so it is a
    // lower bound for the dates that the test makes.
    GameDate startedAt = now();
};

TEST_F(SaveManagerTest, FirstRunCreatesTheStoreAndARestartLoadsItUnchanged)
{
    startGame();

    // The new store has to go out in a single write, not one for each key. An absent store is not
    // a damaged one either, so nothing may be set aside.
    EXPECT_EQ(store.writeCount(), 1);
    EXPECT_FALSE(store.wasSetAside());
    expectWholeStore(stored());
    EXPECT_TRUE(stored()["MusicOn"].get<bool>());
    EXPECT_TRUE(stored()["SoundOn"].get<bool>());
    EXPECT_TRUE(Utils::MusicOn);
    EXPECT_TRUE(Utils::SoundOn);
    expectSameSlot(Utils::Slot, newSlot(), startedAt);
    // This copy holds the real gameDate2 instead of the marker, which makes the comparison after
    // the restart exact. The sleep in between ensures that a date made anew could not fall in the
    // same millisecond.
    const GameSlot firstRun = Utils::Slot;

    // A later start must load the stored date, not make a new one.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    startGame();

    EXPECT_TRUE(Utils::MusicOn);
    EXPECT_TRUE(Utils::SoundOn);
    expectSameSlot(Utils::Slot, firstRun, startedAt);
    EXPECT_FALSE(store.wasSetAside());
}

TEST_F(SaveManagerTest, SaveSlotStoresEveryFieldForTheNextStart)
{
    startGame();
    // Replaces the slot in memory only; the SaveSlot that follows is what carries it into the
    // store.
    Utils::Slot = progressedSlot();
    SaveManager::SaveSlot();

    startGame();

    expectSameSlot(Utils::Slot, progressedSlot(), startedAt);
    // A mistake made alike in writing and in reading would cancel out in the check above.
    // Comparing the text with the form written by hand catches it.
    EXPECT_EQ(stored()["slot"][0], slotJson(progressedSlot()));
}

TEST_F(SaveManagerTest, SoundSwitchedOffStaysOffAfterARestart)
{
    startGame();
    // The switches are changed in the JSON copy and read back from Utils after a start, so the
    // test covers both the write and the load.
    SaveManager::LocalData["MusicOn"] = false;
    SaveManager::LocalData["SoundOn"] = false;
    SaveManager::Save();

    startGame();
    EXPECT_FALSE(Utils::MusicOn);
    EXPECT_FALSE(Utils::SoundOn);

    // Switched on again as well, because a load that gave false whatever was stored would pass the
    // first half.
    SaveManager::LocalData["MusicOn"] = true;
    SaveManager::LocalData["SoundOn"] = true;
    SaveManager::Save();

    startGame();
    EXPECT_TRUE(Utils::MusicOn);
    EXPECT_TRUE(Utils::SoundOn);
}

TEST_F(SaveManagerTest, LevelChosenButNotSavedIsForgottenAtRestart)
{
    startGame();
    Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 4;
    SaveManager::SaveSlot();

    // The picker's choice lives in memory; a use of the sound switch writes the store
    // but must not carry the slot with it.
    Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 9;
    Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL_WON_SELECTED] = 9;
    SaveManager::LocalData["MusicOn"] = false;
    SaveManager::LocalData["SoundOn"] = false;
    SaveManager::Save();

    startGame();
    // 4 is what SaveSlot stored, while the 9 was set after it. The other variable was not saved at
    // all, so it comes back as 0.
    EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL], 4);
    EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL_WON_SELECTED], 0);
    // Shows that Save did write. Without this, the 4 above could also come from a write that did
    // not happen.
    EXPECT_FALSE(Utils::MusicOn);
}

TEST_F(SaveManagerTest, AfterTheLastLevelIsWonTheStoredStartIsLevelOne)
{
    startGame();
    Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = Utils::LAST_LEVEL;
    SaveManager::SaveSlot();
    startGame();
    // The highest level has to survive a start by itself. This is an ASSERT because a level out of
    // range is repaired to 1, the very value the second half expects, so that half would prove
    // nothing if LAST_LEVEL were refused.
    ASSERT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL], Utils::LAST_LEVEL);

    Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 1;
    SaveManager::SaveSlot();

    startGame();
    EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL], 1);
}

TEST_F(SaveManagerTest, SaveGameVariablesStoresTheVariablesOnly)
{
    startGame();
    Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP] = 2;
    Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT] = 3;
    // Lies outside gameVariables, as does the skin on the next line. Neither may reach the store
    // through SaveGameVariables, so both are false after the restart.
    Utils::Slot.levelUnlocked[1] = true;
    Utils::Slot.skinUnlocked[3] = true;
    SaveManager::SaveGameVariables();

    startGame();
    EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP], 2);
    EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT], 3);
    EXPECT_FALSE(Utils::Slot.levelUnlocked[1]);
    EXPECT_FALSE(Utils::Slot.skinUnlocked[3]);
}

TEST_F(SaveManagerTest, SlotsOneAndTwoAreKeptAsStoredAndRepairedOnlyWhereDamaged)
{
    json input = goodStore();
    // A reference into input, so the edits below change the text that is handed to the store.
    json& second = input["slot"][1];
    second["note"] = "from a later build";
    second["levelTime"].push_back(77); // longer than ours
    second["levelItems"][2] = "three";
    // Takes out a whole field of slot 2, while slot 1 has one bad element and one too many.
    input["slot"][2].erase("playerInventory");
    store.setText(input.dump());

    startGame();
    // The slot being played is slot 0. Saving it writes the store again, and slots 1 and 2 have to
    // come through that with their own content.
    Utils::Slot.levelUnlocked[10] = true;
    SaveManager::SaveSlot();

    // Only the store's own shape is kept: the unknown key and the element beyond go.
    json expectedSecond = second;
    expectedSecond.erase("note");
    // LEVEL_ENTRIES is the index just past the field's last element, which is where the 77 was
    // appended, so erasing it restores the proper length.
    expectedSecond["levelTime"].erase(GameSlot::LEVEL_ENTRIES);
    // The string "three" costs this one element, which falls back to 0; its neighbours keep their
    // stored values.
    expectedSecond["levelItems"][2] = 0;
    EXPECT_EQ(stored()["slot"][1], expectedSecond);
    json expectedThird = input["slot"][2];
    expectedThird["playerInventory"] = GameSlot().playerInventory;
    EXPECT_EQ(stored()["slot"][2], expectedThird);
    expectWholeStore(stored());
}

// A damaged store, how the game must take it, and what slot 0 becomes: the fields the
// damage reaches take their new-slot values, everything else survives.
struct DamagedStore {
    const char* name;
    // A function instead of a string, so a text such as the one nested 100,000 deep is built when
    // its row runs and is not kept in the table.
    std::function<std::string()> text;
    // When true, the tests do not look at musicOn, soundOn and damage: what they expect then is a
    // new slot with both switches on, or the previous generation if there is one.
    bool setAside;
    // The defaults of the two switches are the false values of goodStore, so only a row that
    // damages a switch has to name them.
    bool musicOn = false;
    bool soundOn = false;
    // Applied to a progressedSlot to turn it into the expected result. The default changes
    // nothing, which says that the whole slot survives.
    std::function<void(GameSlot&)> damage = [](GameSlot&) {};
};

// The edit is captured by value, because the returned function runs after the argument is gone.
// Each call edits a fresh goodStore, so one row cannot affect another.
std::function<std::string()> edited(std::function<void(json&)> edit)
{
    return [edit] {
        json store = goodStore();
        edit(store);
        return store.dump();
    };
}

// Takes a std::string, so a text with a zero byte keeps its full length. The binary noise row
// needs this: it gives the length 5 explicitly, since its first byte is zero.
std::function<std::string()> raw(std::string text)
{
    return [text] { return text; };
}

// Returns a reference into the store, so assigning to it or erasing from it edits that store and
// not a copy.
json& slotZero(json& store) { return store["slot"][0]; }

// Keeps the first length elements, so 27 leaves the indexes 0 to 26. The length must not be above
// the array's size, as the iterator would then lie past its end.
void shorten(json& array, std::size_t length) { array.erase(array.begin() + static_cast<std::ptrdiff_t>(length), array.end()); }

// Gives the values that lost fields fall back to. The rows do not take gameDate2 from it, because
// a new slot's date depends on when it is made.
const GameSlot NEW_SLOT;

// The store with an unknown key holding arrays nested depth deep.
std::string deeplyNested(json store, int depth)
{
    // The 0 holds the place of the nested arrays. They are spliced into the finished text because
    // json::dump calls itself once for each level and would run deep itself.
    store["deep"] = 0;
    const std::string text = store.dump();
    // The searched text is 8 characters long, so adding 7 lands on its final 0, which the next
    // statement leaves out. With a depth of 3, "deep":0 becomes "deep":[[[]]].
    const std::size_t at = text.find("\"deep\":0") + 7;
    return text.substr(0, at) + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + text.substr(at + 1);
}

// One byte changed so that the text no longer parses: a letter of the first false.
std::string withAFlippedByte(std::string text)
{
    // The letter after the f is a, 0x61, and the XOR makes it 0x60, a backtick, so the word is no
    // JSON literal any more. The text has to contain a false: otherwise npos + 1 wraps to 0 and
    // the first byte is changed instead.
    text[text.find("false") + 1] ^= 0x01;
    return text;
}

// A number somewhere in the middle that no double can hold.
std::string withANumberBeyondADouble(std::string text)
{
    // The searched text is 13 characters long, so at is the start of the first element. Everything
    // up to the next comma is replaced, and [-1,-1 would become [1e400,-1. The largest double is
    // about 1.8e308.
    const std::size_t at = text.find("\"levelTime\":[") + 13;
    return text.substr(0, at) + "1e400" + text.substr(text.find(',', at));
}

// What decides between the two groups is which field is hurt. Damage to the type of levelUnlocked,
// skinUnlocked or gameVariables in slot 0, even in one element, puts the whole store aside, while
// the same damage in levelTime or playerInventory costs only that field or element.
const std::vector<DamagedStore>& damagedStores()
{
    // Built at the first call and shared by the two tests that walk it. A row that ends after its
    // setAside value uses the defaults for the switches and the damage.
    static const std::vector<DamagedStore> rows = {
        // Cannot be parsed as a store: kept aside, the game starts as on a first run.
        {"empty file", raw(""), true},
        {"truncated half-way", [] { const std::string t = goodStore().dump(); return t.substr(0, t.size() / 2); }, true},
        {"truncated by one byte", [] { const std::string t = goodStore().dump(); return t.substr(0, t.size() - 1); }, true},
        {"not JSON", raw("quakemor save\nlevel=5\n"), true},
        {"binary noise", raw(std::string("\0\xff\xfe{\x01", 5)), true},
        {"NaN literal", raw(R"({"init":true,"MusicOn":NaN,"SoundOn":true})"), true},
        // Valid by the grammar, but the parser refuses numbers beyond a double.
        {"number beyond a double", raw(R"({"init":true,"MusicOn":true,"SoundOn":true,"slot":1e400})"), true},
        {"array root", [] { return json::array({goodStore()}).dump(); }, true},
        // Kept, it would overflow the stack when written back, at every start from then on.
        {"nested 100,000 deep", [] { return deeplyNested(goodStore(), 100000); }, true},
        {"string root", raw(R"("init")"), true},
        {"null root", raw("null"), true},
        {"object without init", edited([](json& s) { s.erase("init"); }), true},
        // Parsed, but with no slot 0 whose read fields are whole: the progress is not there.
        {"slot missing", edited([](json& s) { s.erase("slot"); }), true},
        {"slot not an array", edited([](json& s) { s["slot"] = "three"; }), true},
        {"slot array empty", edited([](json& s) { s["slot"] = json::array(); }), true},
        {"slot 0 not an object", edited([](json& s) { slotZero(s) = 5; }), true},
        {"slot 0 an empty record", edited([](json& s) { slotZero(s) = json::object(); }), true},
        {"levelUnlocked missing", edited([](json& s) { slotZero(s).erase("levelUnlocked"); }), true},
        {"levelUnlocked not a list", edited([](json& s) { slotZero(s)["levelUnlocked"] = "all"; }), true},
        {"levelUnlocked an empty list", edited([](json& s) { slotZero(s)["levelUnlocked"] = json::array(); }), true},
        {"a levelUnlocked element a number", edited([](json& s) { slotZero(s)["levelUnlocked"][4] = 1; }), true},
        {"skinUnlocked null", edited([](json& s) { slotZero(s)["skinUnlocked"] = nullptr; }), true},
        {"a skinUnlocked element a string", edited([](json& s) { slotZero(s)["skinUnlocked"][2] = "true"; }), true},
        {"gameVariables a record", edited([](json& s) { slotZero(s)["gameVariables"] = json{{"0", 5}}; }), true},
        {"a gameVariables element a list", edited([](json& s) { slotZero(s)["gameVariables"][0] = json::array({5}); }),
         true},
        {"a gameVariables element a fraction", edited([](json& s) { slotZero(s)["gameVariables"][63] = 0.5; }), true},
        {"a gameVariables element a NaN-like string",
         edited([](json& s) { slotZero(s)["gameVariables"][GameSlot::VARIABLE_POWER_UP_AMOUNT] = "NaN"; }), true},
        {"a gameVariables element beyond 32 bits",
         edited([](json& s) { slotZero(s)["gameVariables"][GameSlot::VARIABLE_LAST_LEVEL] = 2147483648LL; }), true},
        {"every field of slot 0 of the wrong type",
         edited([](json& s) {
             // items() gives references into the slot, so the assignment replaces each field in
             // place. The fields are lists or date records, so neither a string nor a bare number
             // leaves one of them with its own type.
             for (auto& [key, value] : slotZero(s).items()) {
                 value = key == "gameVariables" ? json("5") : json(7);
             }
         }),
         true},

        // Parsed: repaired element by element.
        {"intact", edited([](json&) {}), false},
        {"switches of wrong type", edited([](json& s) { s["MusicOn"] = "false"; s["SoundOn"] = 0; }), false, true, true},
        {"switches missing", edited([](json& s) { s.erase("MusicOn"); s.erase("SoundOn"); }), false, true, true},
        {"init of wrong type", edited([](json& s) { s["init"] = "yes"; }), false},
        {"slot array of one", edited([](json& s) { s["slot"].erase(1); s["slot"].erase(1); }), false},
        {"field missing", edited([](json& s) { slotZero(s).erase("levelTime"); slotZero(s).erase("gameDate3"); }), false,
         false, false,
         [](GameSlot& g) {
             // The field is gone as a whole, so all of its elements take their defaults, including
             // the 42 at index 3.
             g.levelTime = NEW_SLOT.levelTime;
             g.gameDate3 = NEW_SLOT.gameDate3;
         }},
        {"stored-only fields of wrong type",
         edited([](json& s) {
             // A string, a record and a null where a list belongs are treated like an absent
             // field.
             slotZero(s)["levelTime"] = "all";
             slotZero(s)["levelPerfect"] = json{{"0", 5}};
             slotZero(s)["playerInventory"] = nullptr;
         }),
         false, false, false,
         [](GameSlot& g) {
             g.levelTime = NEW_SLOT.levelTime;
             g.levelPerfect = NEW_SLOT.levelPerfect;
             g.playerInventory = NEW_SLOT.playerInventory;
         }},
        {"stored-only elements of wrong type",
         edited([](json& s) {
             // Values that look convertible are still refused: a 1 is not taken for true, nor the
             // string "42" for the number. Only the named elements fall back, and the rest of each
             // list stays.
             slotZero(s)["levelUnlockedEasy"][3] = 1;
             slotZero(s)["levelTime"][3] = "42";
             slotZero(s)["playerInventory"][7] = nullptr;
         }),
         false, false, false,
         [](GameSlot& g) {
             g.levelUnlockedEasy[3] = false;
             // The default of a levelTime element is -1, while item counts and inventory entries
             // fall back to 0.
             g.levelTime[3] = -1;
             g.playerInventory[7] = 0;
         }},
        {"short arrays (an earlier build)",
         edited([](json& s) {
             // The list still covers index 4, the one that progressedSlot unlocked, so nothing is
             // expected to be lost here. levelTime is cut to 2 elements on the next line and does
             // lose its index 3.
             shorten(slotZero(s)["levelUnlocked"], 10);
             shorten(slotZero(s)["levelTime"], 2);
             // 27 elements leave the indexes 0 to 26, so the win streak at 26 is kept, while the
             // power-up at 30 and its uses at 31 are lost.
             shorten(slotZero(s)["gameVariables"], 27);
             // An empty list is only a short one for this field. The same in levelUnlocked puts
             // the whole store aside.
             slotZero(s)["playerInventory"] = json::array();
         }),
         false, false, false,
         [](GameSlot& g) {
             g.levelTime[3] = -1;
             // An absent power-up becomes 0, the array's default, whereas one that is present but
             // out of range becomes -1, as the next row shows.
             g.gameVariables[GameSlot::VARIABLE_POWER_UP] = 0;
             g.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT] = 0;
             g.playerInventory[7] = 0;
         }},
        // The HUD adds to the uses and shows them as a frame: at INT_MAX that overflowed.
        {"indices, counts and switches above range",
         edited([](json& s) {
             // 16 and, for the streak, 4 are one above the 15 and 3 that the row on the edges of
             // the ranges accepts.
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_LAST_LEVEL] = 16;
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_STREAK] = 4;
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_POWER_UP] = 5;
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_POWER_UP_AMOUNT] = std::numeric_limits<int>::max();
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_GOOGLE_SIGN_IN] = 2;
         }),
         false, false, false,
         [](GameSlot& g) {
             // An index out of range goes to a fixed fallback and not to the nearest limit: level
             // 16 becomes 1, not 15, and streak 4 becomes 0, not 3.
             g.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 1;
             g.gameVariables[GameSlot::VARIABLE_STREAK] = 0;
             g.gameVariables[GameSlot::VARIABLE_POWER_UP] = -1;
             // The uses are a count and are brought to the nearest limit instead, so INT_MAX
             // becomes 3 here and INT_MIN becomes 0 in the row below.
             g.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT] = 3;
             g.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] = 0;
         }},
        {"indices, counts and switches below range",
         edited([](json& s) {
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_LAST_LEVEL] = 0;
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_STREAK] = -1;
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_POWER_UP] = -2;
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_POWER_UP_AMOUNT] = std::numeric_limits<int>::min();
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_GOOGLE_SIGN_IN] = -1;
         }),
         false, false, false,
         [](GameSlot& g) {
             g.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 1;
             g.gameVariables[GameSlot::VARIABLE_STREAK] = 0;
             g.gameVariables[GameSlot::VARIABLE_POWER_UP] = -1;
             g.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT] = 0;
             g.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] = 0;
         }},
        {"indices at the edges of their range",
         edited([](json& s) {
             // The limits themselves have to be accepted. progressedSlot holds 5, 2, 3 and 2 in
             // these places, so the new numbers must come from the store. For the power-up, -1 is
             // also the fallback, so that element shows only that a -1 stays as it is.
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_LAST_LEVEL] = 15;
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_STREAK] = 3;
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_POWER_UP] = -1;
             slotZero(s)["gameVariables"][GameSlot::VARIABLE_POWER_UP_AMOUNT] = 3;
         }),
         false, false, false,
         [](GameSlot& g) {
             g.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 15;
             g.gameVariables[GameSlot::VARIABLE_STREAK] = 3;
             g.gameVariables[GameSlot::VARIABLE_POWER_UP] = -1;
             g.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT] = 3;
         }},
        {"unknown keys, extra slots and elements beyond ours",
         edited([](json& s) {
             // None of these edits harms a known field, so the row has no damage function and slot
             // 0 has to equal progressedSlot. The fourth slot must be dropped, since
             // expectWholeStore wants exactly three.
             s["fromALaterBuild"] = json{{"nested", json::array({1, 2, 3})}};
             s["slot"].push_back(slotJson(otherSlot()));
             slotZero(s)["levelTime"].push_back(5);
             slotZero(s)["gameDate1"]["zone"] = "UTC";
             slotZero(s)["unknownField"] = json::array({true});
         }),
         false},
        {"huge numbers",
         edited([](json& s) {
             // Valid JSON numbers, but beyond what their fields can hold. Converting a real such
             // as 1e300 to an integer type that cannot hold it is undefined in C++, so the range
             // has to be tested before the cast, not after it.
             slotZero(s)["levelTime"][3] = 1e20;
             slotZero(s)["levelItems"][1] = std::numeric_limits<std::uint64_t>::max();
             slotZero(s)["playerInventory"][7] = 1e23; // an integer too long for 64 bits reads as this
             slotZero(s)["gameDate1"] = json{{"date", 1e300}};
         }),
         false, false, false,
         [](GameSlot& g) {
             g.levelTime[3] = -1;
             g.levelItems[1] = 0;
             g.playerInventory[7] = 0;
             g.gameDate1 = NEW_SLOT.gameDate1;
         }},
        {"NaN-like strings",
         edited([](json& s) {
             // MusicOn falls back to true while SoundOn keeps its stored false: the two switches
             // are repaired independently of each other.
             s["MusicOn"] = "NaN";
             slotZero(s)["levelItems"][1] = "Infinity";
             slotZero(s)["levelTime"][3] = "-Infinity";
             slotZero(s)["gameDate1"] = "NaN";
         }),
         false, true, false,
         [](GameSlot& g) {
             g.levelItems[1] = 0;
             g.levelTime[3] = -1;
             g.gameDate1 = NEW_SLOT.gameDate1;
         }},
        {"whole reals read, fractions do not",
         edited([](json& s) {
             // 42.0 is a whole number and loads as 42, so the row lists no damage for it. 7.5 is
             // neither rounded nor cut to 7; it is replaced by the default 0.
             slotZero(s)["levelTime"][3] = 42.0;
             slotZero(s)["levelItems"][1] = 7.5;
         }),
         false, false, false, [](GameSlot& g) { g.levelItems[1] = 0; }},
        {"dates of the wrong shape",
         edited([](json& s) {
             // The right number without its record around it is refused just like a record whose
             // date is a string.
             slotZero(s)["gameDate1"] = 1234567890000;
             slotZero(s)["gameDate3"] = json{{"date", "soon"}};
         }),
         false, false, false,
         [](GameSlot& g) {
             g.gameDate1 = NEW_SLOT.gameDate1;
             g.gameDate3 = NEW_SLOT.gameDate3;
         }},
    };
    return rows;
}

TEST_F(SaveManagerTest, DamagedStoresAreRepairedOrKeptAside)
{
    for (const DamagedStore& row : damagedStores()) {
        SCOPED_TRACE(row.name);
        const std::string text = row.text();
        // A fresh backend for each row, so that nothing the previous row set aside is still there
        // when wasSetAside is checked.
        store = platform::MemoryStoreBackend(text);

        startGame();

        // Starts as the undamaged slot, and the row's damage changes only what it names, so the
        // comparison also proves that everything else survived.
        GameSlot expected = progressedSlot();
        bool musicOn = row.musicOn;
        bool soundOn = row.soundOn;
        if (row.setAside) {
            EXPECT_EQ(store.asideText(), text) << "the damaged store must be kept byte for byte";
            // This store has no previous generation to go back to, so setting it aside means a new
            // slot and both switches on.
            expected = newSlot();
            musicOn = true;
            soundOn = true;
        } else {
            EXPECT_FALSE(store.wasSetAside());
            row.damage(expected);
        }
        EXPECT_EQ(Utils::MusicOn, musicOn);
        EXPECT_EQ(Utils::SoundOn, soundOn);
        expectSameSlot(Utils::Slot, expected, startedAt);
        // The test itself has not saved yet, so for a damaged row a whole store at this point
        // means that the start wrote the repaired one back.
        expectWholeStore(stored());

        // What the game saves from here on comes back whole, and the kept store stays untouched.
        SaveManager::SaveSlot();
        // Carries the actual gameDate2, also where the slot was made new, so the comparison after
        // the next start is exact.
        const GameSlot saved = Utils::Slot;
        startGame();
        expectSameSlot(Utils::Slot, saved, startedAt);
        EXPECT_EQ(Utils::MusicOn, musicOn);
        if (row.setAside) {
            EXPECT_EQ(store.asideText(), text);
        } else {
            // The second start must find the repaired store sound; setting it aside now would mean
            // that the repair had left damage behind.
            EXPECT_FALSE(store.wasSetAside());
        }
    }
}

// Every damaged store of the table, with a good previous generation beside it: the game goes
// on from that generation, keeps the damaged text aside, and no save from then on makes the
// damaged text the previous generation.
TEST_F(SaveManagerTest, EveryDamagedStoreWithAGoodPreviousGenerationCostsAtMostTheLastSave)
{
    const std::string good = goodStore().dump();
    for (const DamagedStore& row : damagedStores()) {
        // Repaired stores load from their own text and do not need the previous generation.
        if (!row.setAside) {
            continue;
        }
        SCOPED_TRACE(row.name);
        const std::string damaged = row.text();
        store = platform::MemoryStoreBackend(damaged);
        // Has to follow the assignment above, which replaces the backend together with any
        // previous text.
        store.setPreviousText(good);
        // The rows share one fixture, so the lines of the row before would spoil the counts of
        // exactly one.
        traces.clear();

        startGame();

        // The progressed slot and the switched-off music can come only from the good generation,
        // as a first run would give a new slot with music on.
        expectSameSlot(Utils::Slot, progressedSlot(), startedAt);
        EXPECT_FALSE(Utils::MusicOn);
        EXPECT_EQ(store.asideText(), damaged);
        // A save normally turns the current text into the previous generation. Here the current
        // text is the damaged one, and it must go aside instead of pushing out the good one.
        EXPECT_EQ(store.previousText(), good) << "the first save keeps the good generation";
        EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                                [](const std::string& line) { return line.find("previous generation was used") != std::string::npos; }),
                  1);
        EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                                [](const std::string& line) { return line.find("The store is damaged (") == 0 &&
                                                                     line.find("set aside") != std::string::npos; }),
                  1);
        // Repeated because each save can move the generations on: damaged text that turned up as
        // the previous one after the second or third save would slip past a single check. The
        // index 10 + save makes each saved text different.
        for (int save = 0; save < 3; ++save) {
            Utils::Slot.levelUnlocked[10 + save] = true;
            SaveManager::SaveSlot();
            EXPECT_NE(store.previousText(), damaged) << "save " << save;
            EXPECT_NE(store.text(), damaged) << "save " << save;
        }
    }
}

// A store that could not be moved aside (a read-only disk) is never said to be set aside.
TEST_F(SaveManagerTest, ADamagedStoreThatCannotBeMovedIsNotSaidToBeSetAside)
{
    // A backend on which nothing can be changed: write and setAside both report failure. Its text
    // parses and has init but no slot list, so the start has to treat it as damaged and try to
    // move it.
    class Unmovable final : public platform::StoreBackend {
    public:
        std::optional<std::string> read() override { return std::string("{\"init\":true}"); }
        // Without a previous generation there is nothing to go on from, so this start has neither
        // a usable store nor a way to write one.
        std::optional<std::string> readPrevious() override { return std::nullopt; }
        bool write(const std::string&) override { return false; }
        bool setAside() override { return false; }
    };
    Unmovable unmovable;

    startGame(unmovable);

    // The trace has to follow the result of setAside. A line claiming a kept copy would send its
    // reader looking for something that does not exist.
    EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                            [](const std::string& line) { return line.find("set aside") != std::string::npos; }),
              0);
    // The damage must still be reported once, which also shows that the count of zero above does
    // not come from a start that traced nothing.
    EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                            [](const std::string& line) { return line.find("The store is damaged (it has no slot list)") == 0; }),
              1);
}

TEST_F(SaveManagerTest, EachNumberBroughtIntoRangeLeavesOneTraceLine)
{
    // edited returns a function, and the empty parentheses at the end of the statement call it at
    // once to get the text.
    store.setText(edited([](json& s) {
        json& variables = slotZero(s)["gameVariables"];
        variables[GameSlot::VARIABLE_LAST_LEVEL] = 99;
        variables[GameSlot::VARIABLE_STREAK] = -5;
        variables[GameSlot::VARIABLE_POWER_UP] = 7;
        variables[GameSlot::VARIABLE_POWER_UP_AMOUNT] = std::numeric_limits<int>::max();
    })());

    startGame();

    std::vector<std::string> lines;
    for (const std::string& line : traces) {
        // rfind with position 0 tries only the start of the line, so this tests for a prefix and
        // leaves out whatever else the start traces.
        if (line.rfind("Stored game variable ", 0) == 0) {
            lines.push_back(line);
        }
    }
    // An ASSERT, because the lines are indexed from 0 to 3 below. Their order is pinned too: it
    // follows the variable numbers 0, 26, 30 and 31.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("variable 0 (level to start from) was 99"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("variable 26 (win streak) was -5"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("variable 30 (stored power-up) was 7"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("variable 31 (power-up uses) was 2147483647, outside 0..3; it is now 3"), std::string::npos)
        << lines[3];
}

// The progressed slot is saved, then a later one; the store is then damaged. The game goes
// on from the save before, every field of it, and keeps the damaged store aside.
TEST_F(SaveManagerTest, AStoreThatCannotBeReadFallsBackToThePreviousGeneration)
{
    struct Case {
        const char* name;
        // Gets the text the game has just written, not a prepared one. A plain function pointer is
        // enough because the lambdas below capture nothing.
        std::string (*damage)(std::string);
    };
    // None of these texts can be repaired field by field. The one in an array is still valid JSON
    // and is refused only because its root is not an object.
    const Case cases[] = {
        {"one flipped byte", withAFlippedByte},
        {"a number beyond a double", withANumberBeyondADouble},
        {"nested 100,000 deep", [](std::string text) { return deeplyNested(json::parse(text), 100000); }},
        {"truncated", [](std::string text) { return text.substr(0, text.size() / 3); }},
        {"an array at its root", [](std::string text) { return "[" + text + "]"; }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        store = platform::MemoryStoreBackend(goodStore().dump());
        startGame();
        GameSlot later = progressedSlot();
        // Makes the later save differ in an unlocked level and in the last level, 6 against 5, so
        // it is clear which of the two generations was loaded.
        later.levelUnlocked[5] = true;
        later.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 6;
        Utils::Slot = later;
        SaveManager::SaveSlot();
        const std::string damaged = row.damage(store.text().value());
        // Swaps the current text only, so the generation that SaveSlot left behind stays available
        // for the next start.
        store.setText(damaged);
        traces.clear();

        startGame();

        // The level unlocked by the later save is gone, and nothing more: the damage costs one
        // save.
        expectSameSlot(Utils::Slot, progressedSlot(), startedAt);
        EXPECT_FALSE(Utils::MusicOn);
        EXPECT_FALSE(Utils::SoundOn);
        EXPECT_EQ(store.asideText(), damaged);
        EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                                [](const std::string& line) { return line.find("previous generation") != std::string::npos; }),
                  1);

        // From here on the game saves as usual.
        Utils::Slot.levelUnlocked[7] = true;
        // After the recovery this save has to become the current generation again, so that the
        // next start loads it and does not return to the older one.
        SaveManager::SaveSlot();
        const GameSlot saved = Utils::Slot;
        startGame();
        expectSameSlot(Utils::Slot, saved, startedAt);
    }
}

// A folder of this process's own under the system's temporary folder.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp demands the six X at the end and overwrites them in place with the name it
        // chose, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "quakemor-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    // The overload with an error_code does not report a failed removal by throwing; an exception
    // leaving a destructor would end the test program.
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // Two copies would both own the folder, and the first one destroyed would remove it from under
    // the other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    // Stays empty when the folder could not be made, which the tests check before they use it.
    std::filesystem::path path_;
};

// Replaces the whole content, so a shorter text leaves no tail of the old one. It goes past the
// backend and therefore does not make a new previous generation.
void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The same on disk, with the damages only a file can have. A store the game may not read is
// left as it is and nothing is saved over it.
TEST_F(SaveManagerTest, ADamagedStoreFileFallsBackToThePreviousGenerationOnDisk)
{
    namespace fs = std::filesystem;
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
        // True where the game cannot read the file at all. It then has to play on without saving
        // instead of moving or replacing the file.
        bool leftInPlace;
    };
    // The size row lets resize_file pad the file with zero bytes to one byte above MAX_BYTES, the
    // smallest size over the cap.
    const Case cases[] = {
        {"one flipped byte", [](const fs::path& file) { writeFile(file, withAFlippedByte(ReadWholeFile(file))); }, false},
        {"a number beyond a double",
         [](const fs::path& file) { writeFile(file, withANumberBeyondADouble(ReadWholeFile(file))); }, false},
        {"nested 100,000 deep",
         [](const fs::path& file) { writeFile(file, deeplyNested(json::parse(ReadWholeFile(file)), 100000)); }, false},
        {"over the size cap", [](const fs::path& file) { fs::resize_file(file, platform::StoreLimits::MAX_BYTES + 1); },
         false},
        {"may not be read", [](const fs::path& file) { fs::permissions(file, fs::perms::none); }, true},
        {"init but no slot", [](const fs::path& file) { writeFile(file, R"({"init":true,"MusicOn":true,"SoundOn":true})"); },
         false},
        {"an empty slot list",
         [](const fs::path& file) { writeFile(file, R"({"init":true,"MusicOn":true,"SoundOn":true,"slot":[]})"); }, false},
        {"slot 0 of the wrong type",
         [](const fs::path& file) { writeFile(file, R"({"init":true,"slot":["a whole slot",{},{}]})"); }, false},
        {"slot 0's fields all of the wrong type",
         [](const fs::path& file) {
             // Goes through the parser so that the text stays valid and slot 0 stays a record;
             // only the types of its fields are wrong.
             json store = json::parse(ReadWholeFile(file));
             for (auto& [key, value] : store["slot"][0].items()) {
                 value = "x";
             }
             writeFile(file, store.dump());
         },
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.leftInPlace && ::geteuid() == 0) {
            continue; // permissions do not deny root
        }
        // Each row gets a folder of its own, so the previous generation and the kept files of one
        // row cannot be mistaken for those of another.
        const fs::path dataDir = folder.path() / row.name;
        const fs::path file = dataDir / "quakemor_02.json";
        {
            platform::FileStoreBackend backend(dataDir);
            startGame(backend);
            // The first save stores the progressed slot and the second adds level 5, which leaves
            // the progressed slot as the previous generation. Seeing it again after the damage
            // shows where it was loaded from.
            Utils::Slot = progressedSlot();
            SaveManager::SaveSlot();
            Utils::Slot.levelUnlocked[5] = true;
            SaveManager::SaveSlot();
            // Comes before the block ends, while the backend that the save code still refers to
            // exists.
            SaveManager::Reset();
        }
        // Read before the damage is done, as the reference for the check that the good generation
        // is left untouched, byte for byte.
        const std::string goodPrevious = ReadWholeFile(dataDir / "quakemor_02.json.previous");
        row.damage(file);
        const auto damagedSize = fs::file_size(file);
        // A file without read permission still tells its size but not its text, so that row has no
        // text to compare.
        const std::string damagedText = row.leftInPlace ? std::string() : ReadWholeFile(file);
        traces.clear();

        platform::FileStoreBackend backend(dataDir);
        startGame(backend);
        expectSameSlot(Utils::Slot, progressedSlot(), startedAt);
        if (!row.leftInPlace) {
            EXPECT_EQ(ReadWholeFile(dataDir / "quakemor_02.json.previous"), goodPrevious);
        }
        Utils::Slot.levelUnlocked[9] = true;
        SaveManager::SaveSlot();
        // Both ways of saving are used, since neither may bring the damaged text back as the
        // previous generation.
        SaveManager::SaveGameVariables();
        const GameSlot played = Utils::Slot;
        SaveManager::Reset();

        if (row.leftInPlace) {
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(fs::file_size(file), damagedSize) << "left as it was";
            // One line for the whole run, although the game has saved twice.
            EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                                    [](const std::string& line) { return line.find("without saving") != std::string::npos; }),
                      1);
            continue;
        }
        bool keptAside = false;
        for (const fs::directory_entry& entry : fs::directory_iterator(dataDir)) {
            // The rest of the name after the dash is not fixed, so the folder is searched for the
            // prefix, and the size tells that it is the damaged file.
            keptAside = keptAside || (entry.path().filename().string().rfind("quakemor_02.json.broken-", 0) == 0 &&
                                      entry.file_size() == damagedSize);
        }
        EXPECT_TRUE(keptAside);
        EXPECT_NE(ReadWholeFile(dataDir / "quakemor_02.json.previous"), damagedText);
        // Besides not being the damaged text, the previous generation must be a store the game
        // could go on from.
        EXPECT_TRUE(json::parse(ReadWholeFile(dataDir / "quakemor_02.json.previous"))["slot"][0].is_object());
        platform::FileStoreBackend restarted(dataDir);
        // A new backend on the same folder stands for the next run of the app, which has to load
        // what was played after the damage.
        startGame(restarted);
        expectSameSlot(Utils::Slot, played, startedAt);
        SaveManager::Reset();
    }
}

// A valid store made big by what is not ours (a later build's key, an array far longer than
// the field) loads every field of ours, and from the first save on both generations on disk
// are the store's own size again: later saves stay cheap.
TEST_F(SaveManagerTest, ABigValidStoreKeepsItsFieldsAndIsWrittenBackAtItsOwnSize)
{
    namespace fs = std::filesystem;
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const json good = goodStore();
    json big = good;
    // 4 MiB under a key the game does not know. The store has to load all the same, so its size
    // stays within the cap.
    big["fromALaterBuild"] = std::string(4 * 1024 * 1024, 'x');
    json& levelTime = slotZero(big)["levelTime"];
    // Appended behind the field's own elements, so those keep their places and only the tail has
    // to be cut off.
    for (int i = 0; i < 500000; ++i) {
        levelTime.push_back(i);
    }
    const std::string text = big.dump();
    // Written directly, so there is no previous generation when the game first starts.
    writeFile(folder.path() / "quakemor_02.json", text);

    platform::FileStoreBackend backend(folder.path());
    startGame(backend);
    expectSameSlot(Utils::Slot, progressedSlot(), startedAt);
    EXPECT_FALSE(Utils::MusicOn);
    // The test has not saved yet, so the start itself must have written the trimmed store.
    EXPECT_TRUE(json::parse(ReadWholeFile(folder.path() / "quakemor_02.json")) == good) << "our fields, nothing else";
    // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of several megabytes.
    EXPECT_TRUE(ReadWholeFile(folder.path() / "quakemor_02.json.previous") == text) << "the store as it was is kept once";

    Utils::Slot.levelUnlocked[9] = true;
    SaveManager::SaveSlot();
    // The 1024 bytes leave room for small differences and are tiny beside the 4 MiB that must be
    // gone.
    const std::uintmax_t ownSize = good.dump().size() + 1024;
    EXPECT_LT(fs::file_size(folder.path() / "quakemor_02.json"), ownSize);
    // After the start this file still held the big text. The one save above replaced it with the
    // trimmed store that the start had written.
    EXPECT_LT(fs::file_size(folder.path() / "quakemor_02.json.previous"), ownSize);
}

} // namespace
} // namespace quakemor
