/*
 * Tests the store wrapper that hands its writes to a writer thread, first over a gated in-memory
 * store, then over real files. In the first test the gate holds write one while the caller queues
 * two more, and opening it lets a read return the last text. The second test lets destruction, and
 * then flush, do the waiting and checks what is on disk. The wrapper is declared after the store
 * it writes to, so it is destroyed first and its thread cannot outlive that store.
 */
#include "platform/store/AsyncStoreBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "TestFiles.h"
#include "platform/store/FileStoreBackend.h"

namespace quakemor::platform {
namespace {

namespace fs = std::filesystem;

// Records the writes it is given and holds each one until it is let go, as a slow disk would.
class GatedStore final : public StoreBackend {
public:
    std::optional<std::string> read() override
    {
        const std::lock_guard lock(mutex_);
        if (written_.empty()) return std::nullopt;
        return written_.back();
    }
    std::optional<std::string> readPrevious() override { return std::nullopt; }
    bool write(const std::string& text) override
    {
        // Counted before the lock is taken, since the wait below gives the mutex up and would let
        // a second write in beside this one.
        const int now = ++inside_;
        if (now > mostInside) mostInside = now;
        {
            std::unique_lock lock(mutex_);
            // Notifying ahead of the count works because the mutex is held until the wait below,
            // so a woken waiter rechecks after the count has gone up.
            started_.notify_all();
            ++startedCount_;
            open_.wait(lock, [this] { return released_; });
            written_.push_back(text);
        }
        --inside_;
        return true;
    }
    bool setAside() override { return true; }

    void waitForStart(int count)
    {
        std::unique_lock lock(mutex_);
        started_.wait(lock, [&] { return startedCount_ >= count; });
    }
    void release()
    {
        {
            const std::lock_guard lock(mutex_);
            // Stays true, so writes that start later pass straight through the gate.
            released_ = true;
        }
        open_.notify_all();
    }
    std::vector<std::string> written()
    {
        const std::lock_guard lock(mutex_);
        return written_;
    }

    std::atomic<int> mostInside{0};

private:
    std::mutex mutex_;
    std::condition_variable open_;
    std::condition_variable started_;
    bool released_ = false;
    int startedCount_ = 0;
    std::vector<std::string> written_;
    std::atomic<int> inside_{0};
};

TEST(AsyncStoreBackendTest, AWriteReturnsWhileTheDiskIsStillBusyAndAReadWaitsForIt)
{
    GatedStore inner;
    AsyncStoreBackend saving(inner);
    EXPECT_TRUE(saving.write("first"));
    inner.waitForStart(1);
    // The first write is held on the writer thread; the caller is already free again.
    EXPECT_TRUE(saving.write("second"));
    EXPECT_TRUE(saving.write("third"));
    EXPECT_TRUE(inner.written().empty());
    inner.release();
    // The read has to wait for all three queued writes; one that went straight to the inner store
    // could see "first" or nothing.
    EXPECT_EQ(saving.read(), "third");
    EXPECT_EQ(inner.written(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(inner.mostInside, 1) << "two writes ran at once";
}

TEST(AsyncStoreBackendTest, QuickSavesAllLandInOrderBeforeTheBackendGoes)
{
    const fs::path folder = fs::temp_directory_path() / ("quakemor-async-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        // No flush here: the end of this scope alone must finish the three writes before the files
        // are checked.
        FileStoreBackend file(folder);
        AsyncStoreBackend saving(file);
        saving.write(R"({"n":1})");
        saving.write(R"({"n":2})");
        saving.write(R"({"n":3})");
    }
    // The last is the store, whole; the one before it its previous generation.
    EXPECT_EQ(ReadWholeFile(folder / "quakemor_02.json"), R"({"n":3})");
    EXPECT_EQ(ReadWholeFile(folder / "quakemor_02.json.previous"), R"({"n":2})");
    std::vector<std::string> leftovers;
    for (const auto& entry : fs::directory_iterator(folder)) leftovers.push_back(entry.path().filename().string());
    EXPECT_EQ(leftovers.size(), 2u) << "a temporary file was left behind";

    // flush alone also waits for the writer, with the backend still in use.
    FileStoreBackend file(folder);
    AsyncStoreBackend saving(file);
    saving.write(R"({"n":4})");
    saving.flush();
    EXPECT_EQ(ReadWholeFile(folder / "quakemor_02.json"), R"({"n":4})");
    fs::remove_all(folder);
}

} // namespace
} // namespace quakemor::platform
