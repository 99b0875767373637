/*
 * Tests the file-backed store against a real temporary folder: round trips, rotation to a previous
 * generation, setting damaged stores aside, links, permissions, and a writer killed at work. The
 * fixture gives each test its own folder and a silent trace sink, and tests that care about
 * tracing put in a sink of their own for a while. Most checks compare the exact names and bytes in
 * the folder, so a stray temporary or a wrongly moved file fails them. A second backend on the
 * same folder stands for a later start, as it can know only what is on disk.
 */
#include "platform/store/FileStoreBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestFiles.h"
#include "platform/core/Trace.h"
#include "platform/store/StoreLimits.h"

namespace quakemor::platform {
namespace {

namespace fs = std::filesystem;

// Creates or truncates the file without going through the backend, so a test can plant what a
// backend would not write. The stream closes on return, so the bytes can be read back at once.
void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Sets or clears an environment variable for one scope, then puts it back.
class ScopedEnvironment {
public:
    // A null value means unset. The name is kept as a pointer, so it must outlive this object; a
    // string literal does.
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the setenv below may invalidate what getenv returned.
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment()
    {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, at the wrong moment.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class FileStoreBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the real name over the X characters in place, so this must be a mutable
        // string and is read back afterwards.
        std::string pattern = (fs::temp_directory_path() / "quakemor-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        SetTraceSink([](std::string_view) {});
    }

    void TearDown() override
    {
        std::error_code error;
        // The error_code form does not throw if something cannot be removed.
        fs::remove_all(folder, error);
        SetTraceSink(nullptr);
    }

    std::vector<std::string> namesIn(const fs::path& dir) const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order; sorting lets tests compare with a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    int countNamed(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& name : namesIn(folder)) {
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            count += name.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    // A data folder and a folder elsewhere for one case of a link table.
    std::pair<fs::path, fs::path> linkFolders(const std::string& name) const
    {
        const fs::path dataDir = folder / (name + " data");
        const fs::path elsewhere = folder / (name + " elsewhere");
        fs::create_directories(dataDir);
        fs::create_directories(elsewhere);
        return {dataDir, elsewhere};
    }

    fs::path folder;
};

// quakemor_02.json.broken-YYYYMMDD-HHMMSS, maybe with a counter "-N" after it.
bool isAsideName(const std::string& name)
{
    const std::string prefix = "quakemor_02.json.broken-";
    if (name.rfind(prefix, 0) != 0) {
        return false;
    }
    std::string shape = name.substr(prefix.size());
    // Turns each digit into 9 so that one comparison checks the shape: "20240101-000000-12"
    // becomes "99999999-999999-99". Whether the date is a real one is not checked.
    std::replace_if(shape.begin(), shape.end(), [](char c) { return c >= '0' && c <= '9'; }, '9');
    const std::string stamp = "99999999-999999";
    // The stamp is 15 characters, so a counter's digits start at index 16. Requiring "-9" first
    // rules out a bare trailing dash, and the search from 16 rules out anything but digits after
    // it.
    return shape == stamp || (shape.rfind(stamp + "-9", 0) == 0 && shape.find_first_not_of('9', stamp.size() + 1) == std::string::npos);
}

TEST_F(FileStoreBackendTest, ReadsBackExactlyWhatItWrote)
{
    FileStoreBackend backend(folder);
    EXPECT_EQ(backend.storePath(), folder / "quakemor_02.json");
    EXPECT_EQ(backend.read(), std::nullopt);

    // The explicit length keeps the zero byte and what follows it; without it the string would end
    // after "a".
    const std::string binary("a\0b\xff\n", 5);
    const std::string large(300 * 1024, 'x');
    // The order matters: the 307200-byte text comes second, so the shorter ones after it would
    // show a leftover tail.
    for (const std::string& text : {std::string("{\"init\":true}"), large, binary, std::string()}) {
        ASSERT_TRUE(backend.write(text));
        EXPECT_EQ(backend.read(), text) << "a shorter write must leave no tail of the longer one";
        // A new backend has no memory of the write, so this text must come from the file.
        EXPECT_EQ(FileStoreBackend(folder).read(), text);
    }
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"quakemor_02.json", "quakemor_02.json.previous"}));
}

TEST_F(FileStoreBackendTest, CreatesAMissingDataFolder)
{
    // Two levels are missing, so creating just the last folder would not be enough.
    const fs::path dataDir = folder / "share" / "quakemor";
    FileStoreBackend backend(dataDir);
    EXPECT_EQ(backend.read(), std::nullopt);

    ASSERT_TRUE(backend.write("saved"));

    EXPECT_EQ(ReadWholeFile(dataDir / "quakemor_02.json"), "saved");
}

TEST_F(FileStoreBackendTest, SetAsideKeepsTheBytesUnderANameNoWriteTouches)
{
    FileStoreBackend backend(folder);
    // Twelve bytes with a zero inside: text cut off mid-token, which must be kept byte for byte.
    const std::string damaged("{\"init\":tr\0\x01", 12);
    ASSERT_TRUE(backend.write(damaged));

    backend.setAside();

    EXPECT_EQ(backend.read(), std::nullopt);
    const std::vector<std::string> afterFirst = namesIn(folder);
    ASSERT_EQ(afterFirst.size(), 1u);
    EXPECT_TRUE(isAsideName(afterFirst[0])) << afterFirst[0];

    // Within the same second the second one gets a counter rather than replacing the first.
    ASSERT_TRUE(backend.write("damaged again"));
    backend.setAside();
    ASSERT_TRUE(backend.write("fresh"));

    std::vector<std::string> kept;
    for (const std::string& name : namesIn(folder)) {
        if (name != "quakemor_02.json") {
            // A previous generation in the folder would fail here too, so this also shows that
            // text set aside is not rotated into one.
            EXPECT_TRUE(isAsideName(name)) << name;
            kept.push_back(ReadWholeFile(folder / name));
        }
    }
    // Both lists are sorted so that the check does not rest on how the aside names order.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected{damaged, "damaged again"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(backend.read(), "fresh");
}

TEST_F(FileStoreBackendTest, AStoreThatCannotBeReadIsKeptAsideNotReplaced)
{
    struct Case {
        const char* name;
        // Puts at the store's path something that read must refuse; the path has to be free when
        // it is called.
        void (*make)(const fs::path& store);
    };
    const Case cases[] = {
        {"a folder in its place",
         [](const fs::path& store) {
             fs::create_directory(store);
             writeFile(store / "inside", "kept");
         }},
        {"far too big to be a store",
         [](const fs::path& store) {
             writeFile(store, "{");
             // One byte over the limit, reached by changing the size rather than by writing that
             // much data.
             fs::resize_file(store, StoreLimits::MAX_BYTES + 1);
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const fs::path dataDir = folder / row.name;
        fs::create_directory(dataDir);
        {
            // Two writes, so that there is a previous generation to lose: "second save" is the
            // store and "first save" the one before it.
            FileStoreBackend earlier(dataDir);
            ASSERT_TRUE(earlier.write("first save"));
            ASSERT_TRUE(earlier.write("second save"));
        }
        FileStoreBackend backend(dataDir);
        // Removes only the store file, which clears the path for make and leaves the previous
        // generation in place.
        fs::remove(backend.storePath());
        row.make(backend.storePath());

        EXPECT_EQ(backend.read(), std::nullopt);
        EXPECT_EQ(backend.readPrevious(), "first save");
        // This write has to move the unreadable thing out of the way first. Rotating it instead
        // would cost the last good text, "first save".
        ASSERT_TRUE(backend.write("new"));

        EXPECT_EQ(backend.read(), "new");
        EXPECT_EQ(backend.readPrevious(), "first save") << "what was set aside never becomes the previous generation";
        const std::vector<std::string> names = namesIn(dataDir);
        ASSERT_EQ(names.size(), 3u);
        // Sorted order puts the plain name first, then ".broken-", then ".previous", so fixed
        // indexes work.
        ASSERT_EQ(names[0], "quakemor_02.json");
        ASSERT_TRUE(isAsideName(names[1])) << names[1];
        ASSERT_EQ(names[2], "quakemor_02.json.previous");
        const fs::path aside = dataDir / names[1];
        if (fs::is_directory(aside)) {
            EXPECT_EQ(ReadWholeFile(aside / "inside"), "kept");
        } else {
            EXPECT_EQ(fs::file_size(aside), StoreLimits::MAX_BYTES + 1);
        }
    }
}

TEST_F(FileStoreBackendTest, TheNextWriteRemovesTemporariesLeftByAKilledWriter)
{
    writeFile(folder / "quakemor_02.json.tmp-a1b2c3", "half a sto");
    writeFile(folder / "quakemor_02.json.tmp-zzzzzz", "");
    writeFile(folder / "quakemor_02.json.broken-20240101-000000", "kept");
    writeFile(folder / "other.json.tmp-a1b2c3", "not ours");

    ASSERT_TRUE(FileStoreBackend(folder).write("saved"));

    // Both temporaries of this store are gone, while the aside file and another store's temporary
    // stay. There is no previous generation because there was no store to replace.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"other.json.tmp-a1b2c3",
                                                         "quakemor_02.json",
                                                         "quakemor_02.json.broken-20240101-000000"}));
}

TEST_F(FileStoreBackendTest, DefaultDataDirIsTheUsersDataFolder)
{
    struct Case {
        const char* xdgDataHome;
        const char* home;
        fs::path expected;
    };
    // An absolute XDG_DATA_HOME wins and gets "/quakemor" added. A relative one is passed over for
    // HOME, and with neither variable set the current folder is used.
    const Case cases[] = {
        {"/data/user", "/home/player", "/data/user/quakemor"},
        {nullptr, "/home/player", "/home/player/.local/share/quakemor"},
        {"", "/home/player", "/home/player/.local/share/quakemor"},
        {"relative/dir", "/home/player", "/home/player/.local/share/quakemor"},
        {nullptr, nullptr, fs::current_path()},
        {nullptr, "", fs::current_path()},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (row.xdgDataHome ? row.xdgDataHome : "(unset)") +
                     " HOME=" + (row.home ? row.home : "(unset)"));
        // Both guards end with the round, so no row sees the values of the one before.
        const ScopedEnvironment xdg("XDG_DATA_HOME", row.xdgDataHome);
        const ScopedEnvironment home("HOME", row.home);
        EXPECT_EQ(FileStoreBackend::DefaultDataDir(), row.expected);
    }
}

// The previous generation goes through none, "first", "first" again after the repeated save, then
// "second" after the restart. If the repeated save rotated too, both files would hold "second" and
// the older text would be lost.
TEST_F(FileStoreBackendTest, EachWriteThatChangesTheStoreKeepsTheTextItReplacedAsThePreviousGeneration)
{
    FileStoreBackend backend(folder);
    EXPECT_EQ(backend.readPrevious(), std::nullopt);
    ASSERT_TRUE(backend.write("first"));
    EXPECT_EQ(backend.readPrevious(), std::nullopt) << "a first store has no generation before it";

    ASSERT_TRUE(backend.write("second"));
    EXPECT_EQ(backend.readPrevious(), "first");
    // Saving what is stored already changes nothing, so the older generation stays.
    ASSERT_TRUE(backend.write("second"));
    EXPECT_EQ(backend.readPrevious(), "first");

    // A later start reads the store and rotates from what it read.
    FileStoreBackend restarted(folder);
    EXPECT_EQ(restarted.read(), "second");
    EXPECT_EQ(restarted.readPrevious(), "first");
    ASSERT_TRUE(restarted.write("third"));
    EXPECT_EQ(restarted.read(), "third");
    EXPECT_EQ(restarted.readPrevious(), "second");
    EXPECT_EQ(ReadWholeFile(folder / "quakemor_02.json.previous"), "second");
}

TEST_F(FileStoreBackendTest, ASymbolicLinkToAStoreFileIsFollowedNeverReplaced)
{
    struct Case {
        const char* name;
        // Makes the link (or links) at store; returns the file they lead to.
        fs::path (*make)(const fs::path& store, const fs::path& elsewhere);
    };
    const Case cases[] = {
        {"absolute link",
         [](const fs::path& store, const fs::path& elsewhere) {
             fs::create_symlink(elsewhere / "save.json", store);
             return elsewhere / "save.json";
         }},
        {"relative link",
         [](const fs::path& store, const fs::path& elsewhere) {
             // A relative link is resolved from the folder that holds it, so ".." leads from the
             // data folder to the fixture folder, where linkFolders put both as siblings.
             fs::create_symlink(fs::path("..") / elsewhere.filename() / "save.json", store);
             return elsewhere / "save.json";
         }},
        {"link to a link",
         [](const fs::path& store, const fs::path& elsewhere) {
             // Following just one step would replace middle.json with a file and leave save.json
             // at "first", which the check on the target would catch.
             fs::create_symlink(elsewhere / "save.json", elsewhere / "middle.json");
             fs::create_symlink(elsewhere / "middle.json", store);
             return elsewhere / "save.json";
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto [dataDir, elsewhere] = linkFolders(row.name);
        writeFile(elsewhere / "save.json", "first");
        FileStoreBackend backend(dataDir);
        const fs::path target = row.make(backend.storePath(), elsewhere);
        ASSERT_EQ(backend.read(), "first");

        ASSERT_TRUE(backend.write("second"));

        // symlink_status looks at the link itself, where status would follow it and report the
        // regular file behind it.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(backend.storePath())));
        EXPECT_EQ(ReadWholeFile(target), "second");
        EXPECT_EQ(ReadWholeFile(dataDir / "quakemor_02.json.previous"), "first") << "the previous generation lives in the data folder";
        EXPECT_FALSE(fs::exists(target.string() + ".previous"));
        FileStoreBackend restarted(dataDir);
        EXPECT_EQ(restarted.read(), "second");
        EXPECT_EQ(restarted.readPrevious(), "first");

        // A linked store found damaged is neither moved nor written again.
        EXPECT_FALSE(restarted.setAside());
        EXPECT_FALSE(restarted.write("third"));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(backend.storePath())));
        EXPECT_EQ(ReadWholeFile(target), "second");
        // The target's folder belongs to someone else, so neither a temporary nor an aside file
        // may remain there.
        for (const fs::directory_entry& entry : fs::directory_iterator(elsewhere)) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
            EXPECT_EQ(name.find(".broken-"), std::string::npos) << name;
        }
    }
}

// A link to what is not a regular file is never opened, renamed or written; a loop neither.
TEST_F(FileStoreBackendTest, ASymbolicLinkToAnythingElseIsLeftAsItIsWithSavingOff)
{
    struct Case {
        const char* name;
        // Returns what the link will point to. It need not exist, and may be relative to the data
        // folder.
        fs::path (*make)(const fs::path& elsewhere);
    };
    const Case cases[] = {
        {"nothing", [](const fs::path& elsewhere) { return elsewhere / "missing.json"; }},
        {"a folder", [](const fs::path& elsewhere) { return elsewhere; }},
        {"a named pipe",
         [](const fs::path& elsewhere) {
             ::mkfifo((elsewhere / "pipe").c_str(), 0600);
             // Opening a pipe for reading normally blocks until a writer comes, so a backend that
             // opened this one would hang the test.
             return elsewhere / "pipe";
         }},
        {"a device", [](const fs::path&) { return fs::path("/dev/null"); }},
        {"a file far too big",
         [](const fs::path& elsewhere) {
             writeFile(elsewhere / "big", "{");
             fs::resize_file(elsewhere / "big", StoreLimits::MAX_BYTES + 1);
             return elsewhere / "big";
         }},
        {"itself", [](const fs::path&) { return fs::path("quakemor_02.json"); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto [dataDir, elsewhere] = linkFolders(row.name);
        const fs::path target = row.make(elsewhere);
        fs::create_symlink(target, dataDir / "quakemor_02.json");
        // Taken after make has run, so the later comparison shows only what the backend did.
        const std::vector<std::string> elsewhereBefore = namesIn(elsewhere);
        std::vector<std::string> traces;
        SetTraceSink([&traces](std::string_view line) { traces.emplace_back(line); });

        FileStoreBackend backend(dataDir);
        EXPECT_EQ(backend.read(), std::nullopt);
        EXPECT_FALSE(backend.setAside());
        EXPECT_FALSE(backend.write("new"));
        // A second refused write, so that the single trace line expected below proves the message
        // is not repeated.
        EXPECT_FALSE(backend.write("newer"));

        // The sink above refers to the local vector, so it is replaced before that vector goes.
        SetTraceSink([](std::string_view) {});
        EXPECT_EQ(fs::read_symlink(dataDir / "quakemor_02.json"), target);
        EXPECT_EQ(namesIn(dataDir), std::vector<std::string>{"quakemor_02.json"});
        EXPECT_EQ(namesIn(elsewhere), elsewhereBefore);
        ASSERT_EQ(traces.size(), 1u);
        EXPECT_NE(traces[0].find("without saving"), std::string::npos) << traces[0];
    }
}

TEST_F(FileStoreBackendTest, AStoreThatMayNotBeReadOrWrittenIsLeftAsItIsAndSavingStopsWithOneTraceLine)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not deny root";
    }
    struct Case {
        const char* name;
        fs::perms storeMode;
        fs::perms folderMode;
        bool readable;
    };
    // Writing must fail in all three rows, reading just in the first. Replacing a file by rename
    // needs permission on the folder, not on the file, so the read-only row would be overwritten
    // by a backend that did not look at the file's own mode. In the last row the store is writable
    // but nothing can be created beside it.
    const Case cases[] = {
        {"a store that may not be read", fs::perms::none, fs::perms::owner_all, false},
        {"a read-only store", fs::perms::owner_read, fs::perms::owner_all, true},
        {"a folder that may not be written", fs::perms::owner_read | fs::perms::owner_write,
         fs::perms::owner_read | fs::perms::owner_exec, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const fs::path dataDir = folder / row.name;
        fs::create_directory(dataDir);
        // A single write, so the folder holds the store and no previous generation.
        ASSERT_TRUE(FileStoreBackend(dataDir).write("kept"));
        const fs::path store = dataDir / "quakemor_02.json";
        fs::permissions(store, row.storeMode);
        fs::permissions(dataDir, row.folderMode);
        std::vector<std::string> traces;
        SetTraceSink([&traces](std::string_view line) { traces.emplace_back(line); });

        FileStoreBackend backend(dataDir);
        EXPECT_EQ(backend.read().has_value(), row.readable);
        EXPECT_FALSE(backend.write("new"));
        EXPECT_FALSE(backend.write("newer"));
        backend.setAside();

        SetTraceSink([](std::string_view) {});
        // Given back before the checks, which must read the file, and so that TearDown can empty
        // the folder.
        fs::permissions(dataDir, fs::perms::owner_all);
        fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadWholeFile(store), "kept");
        EXPECT_EQ(namesIn(dataDir), std::vector<std::string>{"quakemor_02.json"});
        ASSERT_EQ(traces.size(), 1u);
        EXPECT_NE(traces[0].find("without saving"), std::string::npos) << traces[0];
    }
}

// A store linked to its own previous generation would write one over the other.
TEST_F(FileStoreBackendTest, AStoreLinkedToItsOwnPreviousGenerationIsLeftAsItIs)
{
    writeFile(folder / "quakemor_02.json.previous", "previous");
    fs::create_symlink("quakemor_02.json.previous", folder / "quakemor_02.json");
    FileStoreBackend backend(folder);

    // The link leads to a regular, readable file, yet it is refused as the store; the same file
    // still serves as the previous generation.
    EXPECT_EQ(backend.read(), std::nullopt);
    EXPECT_EQ(backend.readPrevious(), "previous");
    EXPECT_FALSE(backend.write("new"));

    EXPECT_EQ(ReadWholeFile(folder / "quakemor_02.json.previous"), "previous");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "quakemor_02.json")));
}

// A store of real size (a few hundred KB), recognisable as one of two versions.
std::string realSizedStore(const std::string& which)
{
    nlohmann::json store{{"which", which}, {"init", true}};
    // The first version gets even numbers and the second odd ones, so they share no time and a
    // mixture of the two equals neither.
    const int base = which == "first" ? 0 : 1;
    for (int slot = 0; slot < 3; ++slot) {
        nlohmann::json times = nlohmann::json::array();
        for (int i = 0; i < 12000; ++i) {
            // Six digits and a comma make 7 bytes, so 3 slots of 12000 times come to about 252000
            // bytes, above the 204800 the test asks for.
            times.push_back(100000 + i * 2 + base);
        }
        // The slot entry starts as null, and the first push_back turns it into an array.
        store["slot"].push_back({{"levelTime", times}});
    }
    return store.dump();
}

// One byte through a pipe; false when the other end is gone.
bool sendByte(int fd)
{
    const char byte = 1;
    return ::write(fd, &byte, 1) == 1;
}

bool receiveByte(int fd)
{
    char byte = 0;
    ssize_t got = 0;
    // Retries a read interrupted by a signal. A result of 0 means that every writing end is
    // closed, and gives false.
    do {
        got = ::read(fd, &byte, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1;
}

// A writer killed at any moment leaves the old or the new store, whole, and at most the one
// temporary file it was writing, which the next writer removes.
//
// The writer reports each write it has finished and waits to be let go on, so every round
// knows how many writes were done: the kill lands either while the writer waits (the store
// then holds exactly the last text written) or somewhere inside the next write (the old text
// or the new one, whole). No round depends on how fast the disk or the machine is.
TEST_F(FileStoreBackendTest, StoreStaysWholeWhenTheWriterIsKilledMidWrite)
{
    const std::string first = realSizedStore("first");
    const std::string second = realSizedStore("second");
    ASSERT_GT(first.size(), 200u * 1024u);
    ASSERT_EQ(nlohmann::json::parse(second)["which"], "second");

    // Time one write on this disk, so the kills inside a write spread over it.
    const auto writeStarted = std::chrono::steady_clock::now();
    ASSERT_TRUE(FileStoreBackend(folder).write(first));
    const auto oneWrite = std::chrono::steady_clock::now() - writeStarted;
    // Twice the measured time, kept between 200 microseconds and 25 milliseconds: a 3 ms write
    // gives delays from 0 to 6 ms, a 40 ms write is capped at 25 ms.
    const auto longestDelay = std::clamp<std::chrono::steady_clock::duration>(
        oneWrite * 2, std::chrono::microseconds(200), std::chrono::milliseconds(25));
    // The seed is fixed, but the delays still differ between runs because their upper bound is
    // measured.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<long long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(longestDelay).count());

    // A writer that died on its own must fail the round, not kill the test with SIGPIPE.
    struct sigaction ignore {};
    struct sigaction old {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    // A destructor does this because a failed ASSERT returns from the middle of the test.
    struct RestorePipeSignal {
        struct sigaction old;
        ~RestorePipeSignal() { ::sigaction(SIGPIPE, &old, nullptr); }
    } restore{old};

    // What the last round left on disk, which is the old text for a round whose kill falls in the
    // writer's first write.
    std::string stored = first;
    int leftovers = 0; // rounds whose kill left a temporary file: it landed inside a write
    constexpr int ROUNDS = 200;
    for (int round = 0; round < ROUNDS; ++round) {
        // Writes finished before the kill: 0, 1 or 2; then killed waiting, or inside the next.
        const int finished = round % 3;
        // Rounds go in cycles of six: 0, 1 and 2 kill inside a write after 0, 1 and 2 finished
        // ones, and 3, 4 and 5 use the same counts but kill while the writer waits.
        const bool insideAWrite = (round / 3) % 2 == 0;
        // The child reports on done and the parent lets it go on through go. Each side closes the
        // ends it does not use, so that a dead partner shows as end of file.
        int done[2];
        int go[2];
        ASSERT_EQ(::pipe(done), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            ::close(go[1]);
            // Nothing may escape from here into the test runner, or the child would carry on as a
            // second copy of it. Both a break and an exception lead to _exit.
            try {
                FileStoreBackend writer(folder);
                for (long i = 0;; ++i) {
                    writer.write(i % 2 == 0 ? second : first);
                    if (!sendByte(done[1]) || !receiveByte(go[0])) break;
                }
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(done[1]);
        ::close(go[0]);
        // The texts the writer's writes leave, in order: second, first, second...
        const auto textOfWrite = [&](int n) { return n % 2 == 0 ? second : first; };
        bool talking = true;
        for (int w = 0; w < finished && talking; ++w) {
            // No go is sent after the last counted write. With finished at 2 the parent receives,
            // sends, receives, and the writer is left waiting.
            talking = receiveByte(done[0]) && (w + 1 == finished || sendByte(go[1]));
        }
        ASSERT_TRUE(talking) << "round " << round << ": the writer stopped on its own";
        // With finished at 1 the old text is "second" and the next write brings "first"; with 2 it
        // is the other way round.
        const std::string before = finished == 0 ? stored : textOfWrite(finished - 1);
        const std::string after = textOfWrite(finished);
        if (insideAWrite) {
            if (finished > 0) {
                // After a finished write the writer waits for this byte; with none finished it
                // starts its first write by itself.
                ASSERT_TRUE(sendByte(go[1]));
            }
            // If the delay outlasts the write, the writer just waits for a go that does not come.
            // It cannot begin a further write, so the old and new text remain the only two
            // outcomes.
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        } else if (finished == 0) {
            ASSERT_TRUE(receiveByte(done[0])); // its first write done, it waits
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Reaping the child first makes sure it no longer touches the folder when the files are
        // checked.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(done[0]);
        ::close(go[1]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << ": the writer stopped on its own";

        const std::optional<std::string> text = FileStoreBackend(folder).read();
        ASSERT_TRUE(text.has_value()) << "round " << round;
        if (insideAWrite) {
            ASSERT_TRUE(*text == before || *text == after)
                << "round " << round << ": a store of " << text->size() << " bytes is neither the old text nor the new";
        } else {
            // The writer cannot wait before it has written once, so a waiting kill with finished
            // at 0 comes after write 0 and the new text is expected.
            const std::string& expected = finished == 0 ? after : before;
            ASSERT_TRUE(*text == expected) << "round " << round << ": the store lost a finished write";
        }
        stored = *text;
        // May be absent as long as no write has replaced one text with another.
        if (const std::optional<std::string> previous = FileStoreBackend(folder).readPrevious()) {
            ASSERT_TRUE(*previous == first || *previous == second)
                << "round " << round << ": a previous generation of " << previous->size() << " bytes is neither version";
        }
        // Store and previous generation have temporaries under separate prefixes, so both are
        // counted towards the limit of one.
        const int temporaries = countNamed("quakemor_02.json.tmp-") + countNamed("quakemor_02.json.previous.tmp-");
        ASSERT_LE(temporaries, 1) << "round " << round;
        leftovers += temporaries;
        ASSERT_EQ(countNamed("quakemor_02.json.broken-"), 0) << "round " << round;
    }
    // Recorded rather than checked, since how many kills catch a temporary depends on timing.
    RecordProperty("kills_that_left_a_temporary_file", leftovers);

    // One more complete write must clear whatever the last kill left behind.
    ASSERT_TRUE(FileStoreBackend(folder).write(first));
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"quakemor_02.json", "quakemor_02.json.previous"}));
    EXPECT_EQ(FileStoreBackend(folder).read(), first);
}

} // namespace
} // namespace quakemor::platform
