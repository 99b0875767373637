// Links planted at the store's files, tried as a hostile user would: the game touches nothing
// but its own store files in its data folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "TestFiles.h"
#include "game/game_utils/StoreStart.h"
#include "Utils.h"
#include "game_utils/GameSlot.h"
#include "game_utils/SaveManager.h"
#include "platform/core/Trace.h"
#include "platform/store/FileStoreBackend.h"

namespace quakemor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The stream opens through a symbolic link, so the tests write a target first and plant the link
// afterwards. The file is closed on return, so the game finds the whole text.
void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// What a file looks like from outside: a target must keep all of it.
struct FileFacts {
    bool exists = false;
    ino_t inode = 0;
    dev_t device = 0;
    mode_t mode = 0;
    off_t size = 0;
    timespec modified{};
    std::string bytes;

    bool operator==(const FileFacts& other) const
    {
        return exists == other.exists && inode == other.inode && device == other.device && mode == other.mode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && bytes == other.bytes;
    }
};

// lstat describes the name itself and does not follow a link. A missing path gives the default
// facts, and two such results are equal, which is how a target that must stay absent is checked.
FileFacts factsOf(const fs::path& path)
{
    FileFacts facts;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return facts;
    }
    facts.exists = true;
    facts.inode = info.st_ino;
    // st_rdev is the number of the device a special file stands for, not of the file system it
    // lies on.
    facts.device = info.st_rdev;
    facts.mode = info.st_mode;
    facts.size = info.st_size;
    facts.modified = info.st_mtim;
    // Only a regular file is read: opening a pipe that has no writer would block the test.
    if (S_ISREG(info.st_mode)) {
        facts.bytes = ReadWholeFile(path);
    }
    return facts;
}

std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory entries come in no fixed order, so they are sorted before lists are compared.
    std::sort(names.begin(), names.end());
    return names;
}

// The store of a player some way in: level 6 to start from, level 6 unlocked.
std::string progressedStore()
{
    GameSlot slot;
    // The unlock flags count from zero, so index 5 is level 6, while the variable below holds the
    // level number itself.
    slot.levelUnlocked[5] = true;
    slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 6;
    const json stored{{"levelUnlocked", slot.levelUnlocked},
                      {"skinUnlocked", slot.skinUnlocked},
                      {"gameVariables", slot.gameVariables}};
    return json{{"init", true}, {"MusicOn", true}, {"SoundOn", true}, {"slot", {stored, stored, stored}}}.dump();
}

class StoreLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quakemor-links-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so root can be taken from
        // pattern only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The sink holds this fixture's address, so TearDown must clear it. Each line is copied,
        // since a view need not outlast the call.
        platform::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    }

    void TearDown() override
    {
        SaveManager::Reset();
        Utils::Reset();
        platform::SetTraceSink(nullptr);
        std::error_code error;
        // remove_all deletes a link and not what it leads to, so /dev/null survives the cleanup.
        fs::remove_all(root, error);
    }

    // A start of the game over the data folder, then every kind of save it makes.
    void playAndSave(const fs::path& dataDir)
    {
        // The backend lives only in this function while SaveManager is given its address, so the
        // Reset at the end must come before the return.
        platform::FileStoreBackend backend(dataDir);
        StartOverStore(backend);
        startedAtLevel = Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL];
        // Index 9 is level 10, which progressedStore leaves locked: the flag tells a file written
        // by these saves from the one loaded. The starting level is noted before any save runs.
        Utils::Slot.levelUnlocked[9] = true;
        SaveManager::SaveSlot();
        SaveManager::SaveGameVariables();
        SaveManager::Save();
        SaveManager::Reset();
    }

    int tracesWith(const std::string& words) const
    {
        return static_cast<int>(std::count_if(traces.begin(), traces.end(), [&](const std::string& line) {
            return line.find(words) != std::string::npos;
        }));
    }

    fs::path root;
    std::vector<std::string> traces;
    int startedAtLevel = 0;
};

TEST_F(StoreLinkTest, ALinkToAnythingButAWholeStoreIsLeftAsItIsAndNothingIsSaved)
{
    struct Case {
        const char* name;
        // Makes what the link points at, under elsewhere; returns the path to link to.
        fs::path (*make)(const fs::path& elsewhere);
        bool withPrevious; ///< a good previous generation in the data folder
        // 6 can only come from progressedStore in the previous generation; 1 is the start with no
        // usable store.
        int expectedLevel;
    };
    const Case cases[] = {
        {"a text file elsewhere",
         [](const fs::path& elsewhere) {
             writeFile(elsewhere / "notes.txt", "my notes\n");
             return elsewhere / "notes.txt";
         },
         false, 1},
        {"a named pipe",
         [](const fs::path& elsewhere) {
             ::mkfifo((elsewhere / "pipe").c_str(), 0600);
             // A blocking open of a pipe with no other end would wait for good, so this row also
             // shows that the start and the saves finish.
             return elsewhere / "pipe";
         },
         false, 1},
        {"a device", [](const fs::path&) { return fs::path("/dev/null"); }, false, 1},
        {"a folder", [](const fs::path& elsewhere) { return elsewhere; }, false, 1},
        {"nothing yet",
         [](const fs::path& elsewhere) { return elsewhere / "created-by-the-game"; }, false, 1},
        {"a damaged store",
         [](const fs::path& elsewhere) {
             // This is valid JSON without a slot list, so it has to be turned down for its shape
             // and not for its syntax.
             writeFile(elsewhere / "save.json", R"({"init":true,"MusicOn":true,"SoundOn":true})");
             return elsewhere / "save.json";
         },
         false, 1},
        {"a damaged store, with a good previous generation",
         [](const fs::path& elsewhere) {
             writeFile(elsewhere / "save.json", R"({"init":true,"slot":[]})");
             return elsewhere / "save.json";
         },
         true, 6},
        {"a text file, with a good previous generation",
         [](const fs::path& elsewhere) {
             writeFile(elsewhere / "notes.txt", "my notes\n");
             return elsewhere / "notes.txt";
         },
         true, 6},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const fs::path dataDir = root / (std::string(row.name) + " data");
        const fs::path elsewhere = root / (std::string(row.name) + " elsewhere");
        fs::create_directories(dataDir);
        fs::create_directories(elsewhere);
        const fs::path target = row.make(elsewhere);
        fs::create_symlink(target, dataDir / "quakemor_02.json");
        if (row.withPrevious) {
            writeFile(dataDir / "quakemor_02.json.previous", progressedStore());
        }
        const FileFacts targetBefore = factsOf(target);
        const FileFacts previousBefore = factsOf(dataDir / "quakemor_02.json.previous");
        const std::vector<std::string> elsewhereBefore = namesIn(elsewhere);
        // One fixture serves all the rows, and the trace counts below are exact, so the lines of
        // the row before must go.
        traces.clear();

        playAndSave(dataDir);

        EXPECT_EQ(startedAtLevel, row.expectedLevel);
        EXPECT_TRUE(factsOf(target) == targetBefore) << "the link's target is untouched";
        // This catches a file created at the dangling link's target, and any temporary file left
        // beside a target.
        EXPECT_EQ(namesIn(elsewhere), elsewhereBefore);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dataDir / "quakemor_02.json")));
        EXPECT_EQ(fs::read_symlink(dataDir / "quakemor_02.json"), target);
        // In the rows without a previous generation both sides are missing files, so this also
        // proves that none was made.
        EXPECT_TRUE(factsOf(dataDir / "quakemor_02.json.previous") == previousBefore);
        EXPECT_EQ(namesIn(dataDir).size(), row.withPrevious ? 2u : 1u) << "nothing renamed or written here either";
        // Three saves are asked for, yet the trace must appear just once.
        EXPECT_EQ(tracesWith("without saving"), 1);
        EXPECT_EQ(tracesWith("set aside"), 0);
    }
}

TEST_F(StoreLinkTest, ALinkToAWholeStoreIsFollowedAndItsPreviousGenerationKeptInTheDataFolder)
{
    const fs::path dataDir = root / "data";
    const fs::path elsewhere = root / "synced";
    fs::create_directories(dataDir);
    fs::create_directories(elsewhere);
    const std::string stored = progressedStore();
    writeFile(elsewhere / "save.json", stored);
    fs::create_symlink(elsewhere / "save.json", dataDir / "quakemor_02.json");

    playAndSave(dataDir);

    EXPECT_EQ(startedAtLevel, 6);
    // A save that renamed a new file over the store's name would have replaced the link with a
    // regular file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dataDir / "quakemor_02.json")));
    const json saved = json::parse(ReadWholeFile(elsewhere / "save.json"));
    EXPECT_EQ(saved["slot"][0]["levelUnlocked"][9], true) << "the save went to the linked file";
    EXPECT_EQ(namesIn(elsewhere), std::vector<std::string>{"save.json"});
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dataDir / "quakemor_02.json.previous")));
    // The previous generation still shows level 10 locked although three saves ran, so it holds
    // the store as it was before this run's change.
    EXPECT_EQ(json::parse(ReadWholeFile(dataDir / "quakemor_02.json.previous"))["slot"][0]["levelUnlocked"][9], false);
    EXPECT_EQ(tracesWith("without saving"), 0);
}

// A link planted at the previous generation's name is replaced by the generation, a regular
// file; what it led to is never opened for writing.
TEST_F(StoreLinkTest, ALinkAtThePreviousGenerationIsReplacedNeverWrittenThrough)
{
    const fs::path dataDir = root / "data";
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(dataDir);
    fs::create_directories(elsewhere);
    writeFile(dataDir / "quakemor_02.json", progressedStore());
    writeFile(elsewhere / "victim.txt", "keep me\n");
    fs::create_symlink(elsewhere / "victim.txt", dataDir / "quakemor_02.json.previous");
    const FileFacts victimBefore = factsOf(elsewhere / "victim.txt");

    playAndSave(dataDir);

    EXPECT_EQ(startedAtLevel, 6);
    EXPECT_TRUE(factsOf(elsewhere / "victim.txt") == victimBefore);
    // symlink_status looks at the name itself. A plain status would follow a surviving link to
    // victim.txt, also a regular file, and the check would pass wrongly.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dataDir / "quakemor_02.json.previous")));
    // Level 6 unlocked shows that the generation holds the loaded store; the victim's text would
    // not even parse.
    EXPECT_EQ(json::parse(ReadWholeFile(dataDir / "quakemor_02.json.previous"))["slot"][0]["levelUnlocked"][5], true);
    EXPECT_EQ(namesIn(dataDir), (std::vector<std::string>{"quakemor_02.json", "quakemor_02.json.previous"}));
}

} // namespace
} // namespace quakemor
