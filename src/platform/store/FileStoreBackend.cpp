#include "platform/store/FileStoreBackend.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Printable.h"
#include "platform/core/Trace.h"
#include "platform/store/StoreLimits.h"

namespace quakemor::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view TEMPORARY_MARK = ".tmp-";
constexpr std::string_view PREVIOUS_MARK = ".previous";

std::string describe(int error) { return std::generic_category().message(error); }

fs::path folderOf(const fs::path& file)
{
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

bool isLink(const fs::path& path)
{
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

bool pathExists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool isRegularFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

// A path as it may be shown in a trace line.
std::string shown(const fs::path& path) { return Printable(path.string()); }

// The path a chain of symbolic links ends at, which may not exist yet; still a link when
// the chain loops or runs too long.
fs::path followLinks(fs::path path)
{
    for (int hop = 0; hop < StoreLimits::MAX_LINK_HOPS && isLink(path); ++hop) {
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            break;
        }
        path = target.is_absolute() ? target : folderOf(path) / target;
    }
    return path;
}

// Makes a rename inside the folder durable. Folders on some file systems cannot be synced
// (EINVAL); the rename itself has happened, so that is not a failure.
bool syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

bool writeAll(int fd, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A temporary file beside file, filled, synced and renamed over it. error is errno when
// the file could not be replaced.
bool writeAtomically(const fs::path& file, const std::string& text, int& error)
{
    const fs::path folder = folderOf(file);
    const std::string pattern = (folder / (file.filename().string() + std::string(TEMPORARY_MARK) + "XXXXXX")).string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool stored = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!stored) {
        error = errno;
    }
    // close can report a failed delayed write, so its result counts too.
    if (::close(fd) != 0 && stored) {
        error = errno;
        stored = false;
    }
    if (stored && ::rename(temporary.data(), file.c_str()) != 0) {
        error = errno;
        stored = false;
    }
    if (!stored) {
        ::unlink(temporary.data());
        return false;
    }
    // The file is replaced already; only its durability is in doubt.
    if (!syncFolder(folder)) {
        Trace("The store's folder could not be synced: " + describe(errno));
    }
    return true;
}

enum class ReadOutcome { Read, Absent, NotAStore, Denied };

// A whole regular file of at most StoreLimits::MAX_BYTES into text. error is errno when
// the outcome is Denied. Only a regular file is opened: a pipe or a device is never touched,
// and a link is not followed here.
ReadOutcome readBounded(const fs::path& path, std::string& text, int& error)
{
    if (!pathExists(path)) {
        return ReadOutcome::Absent;
    }
    if (!isRegularFile(path)) {
        return ReadOutcome::NotAStore;
    }
    // Non-blocking and not through a link, should the file be swapped after the check.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        error = errno;
        if (error == ELOOP) {
            return ReadOutcome::NotAStore;
        }
        return error == ENOENT || error == ENOTDIR ? ReadOutcome::Absent : ReadOutcome::Denied;
    }
    ReadOutcome outcome = ReadOutcome::Read;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        outcome = ReadOutcome::Denied;
    } else if (!S_ISREG(info.st_mode) || static_cast<unsigned long long>(info.st_size) > StoreLimits::MAX_BYTES) {
        outcome = ReadOutcome::NotAStore;
    } else {
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::array<char, 64 * 1024> buffer;
    while (outcome == ReadOutcome::Read) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            outcome = ReadOutcome::Denied;
        } else if (text.size() + static_cast<std::size_t>(got) > StoreLimits::MAX_BYTES) {
            outcome = ReadOutcome::NotAStore; // it grew while being read
        } else {
            text.append(buffer.data(), static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (outcome != ReadOutcome::Read) {
        text.clear();
    }
    return outcome;
}

// Failures that the next save would meet again: where the store is, not how full the disk is.
bool isLasting(int error) { return error != ENOSPC && error != EDQUOT && error != EIO && error != EINTR; }

std::string localTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

} // namespace

// An empty folder means the current one: "" cannot be opened to sync or list.
FileStoreBackend::FileStoreBackend(std::filesystem::path dataDir, std::string storeName)
    : dataDir_(dataDir.empty() ? fs::path(".") : std::move(dataDir)), storePath_(dataDir_ / (storeName + ".json")),
      previousPath_(dataDir_ / (storeName + ".json" + std::string(PREVIOUS_MARK)))
{
}

std::optional<std::string> FileStoreBackend::read()
{
    storedText_.reset();
    linkedFile_.clear();
    const bool linked = isLink(storePath_);
    const fs::path file = linked ? followLinks(storePath_) : storePath_;
    if (linked && isLink(file)) {
        stopSaving(storePath_, "is a link that leads round in a loop", ELOOP);
        return std::nullopt;
    }
    std::error_code same;
    if (linked && fs::equivalent(file, previousPath_, same)) {
        stopSaving("is a link to its own previous generation (" + shown(file) + ")");
        return std::nullopt;
    }
    std::string text;
    int error = 0;
    switch (readBounded(file, text, error)) {
    case ReadOutcome::Read:
        if (linked) {
            linkedFile_ = file;
        }
        storedText_ = text;
        return text;
    case ReadOutcome::Absent:
        if (linked) {
            stopSaving("is a link that leads to nothing (" + shown(file) + ")");
        }
        break;
    case ReadOutcome::NotAStore:
        if (linked) {
            stopSaving("is a link to something that is not a store file (" + shown(file) + ")");
        } else {
            setAside();
        }
        break;
    case ReadOutcome::Denied:
        stopSaving(file, "may not be read", error);
        break;
    }
    return std::nullopt;
}

std::optional<std::string> FileStoreBackend::readPrevious()
{
    const fs::path file = followLinks(previousPath_);
    std::string text;
    int error = 0;
    if (!isLink(file) && readBounded(file, text, error) == ReadOutcome::Read) {
        return text;
    }
    return std::nullopt;
}

bool FileStoreBackend::write(const std::string& text)
{
    if (writesRefused_) {
        return false;
    }
    if (storedText_ == text) {
        return true;
    }
    std::error_code ignored;
    fs::create_directories(dataDir_, ignored);
    const std::optional<fs::path> file = fileToWrite();
    if (!file || !mayReplace(*file)) {
        return false;
    }
    if (!temporariesChecked_) {
        removeStaleTemporaries();
        temporariesChecked_ = true;
    }

    // Renamed onto its name in the data folder: a link found there is replaced, never
    // written through.
    int previousError = 0;
    const bool previousKept = !storedText_ || writeAtomically(previousPath_, *storedText_, previousError);
    int error = 0;
    if (!writeAtomically(*file, text, error)) {
        if (isLasting(error)) {
            stopSaving(*file, "may not be written", error);
        } else {
            Trace("The store could not be written: " + describe(error));
        }
        return false;
    }
    // Saving the progress matters more than keeping the generation before it.
    if (!previousKept) {
        Trace("The store was written, but its previous generation could not be kept: " + describe(previousError));
    }
    storedText_ = text;
    return true;
}

bool FileStoreBackend::setAside()
{
    storedText_.reset();
    if (writesRefused_) {
        return false;
    }
    if (isLink(storePath_)) {
        stopSaving("is a link to a damaged store (" + shown(followLinks(storePath_)) + ")");
        return false;
    }
    if (!pathExists(storePath_) || !mayReplace(storePath_)) {
        return false;
    }
    const std::string base = storePath_.filename().string() + ".broken-" + localTimestamp();
    fs::path aside = dataDir_ / base;
    for (int counter = 1; pathExists(aside); ++counter) {
        aside = dataDir_ / (base + "-" + std::to_string(counter));
    }
    std::error_code error;
    fs::rename(storePath_, aside, error);
    if (error) {
        stopSaving(storePath_, "could not be set aside", error.value());
        return false;
    }
    syncFolder(dataDir_);
    Trace("Damaged store kept as " + shown(aside));
    return true;
}

std::optional<fs::path> FileStoreBackend::fileToWrite()
{
    if (!isLink(storePath_)) {
        // Renamed onto the path: whatever took its place since it was read is replaced, not
        // written through.
        return storePath_;
    }
    const fs::path target = followLinks(storePath_);
    if (linkedFile_.empty()) {
        stopSaving("is a link that was not read as a store (" + shown(target) + ")");
        return std::nullopt;
    }
    if (target != linkedFile_ || !isRegularFile(target)) {
        stopSaving("is a link that no longer leads to the store it was read from (" + shown(target) + ")");
        return std::nullopt;
    }
    return linkedFile_;
}

bool FileStoreBackend::mayReplace(const fs::path& file)
{
    // A store made read-only stays so, though a rename in its folder could replace it.
    if (pathExists(file) && ::access(file.c_str(), W_OK) != 0) {
        const int denied = errno;
        if (denied != ENOENT) {
            stopSaving(file, "may not be written", denied);
            return false;
        }
    }
    return true;
}

void FileStoreBackend::stopSaving(const fs::path& file, std::string_view what, int error)
{
    if (writesRefused_) {
        return;
    }
    writesRefused_ = true;
    Trace("The store " + shown(file) + " " + std::string(what) + " (" + describe(error) +
          "): it is left as it is and the game runs without saving");
}

void FileStoreBackend::stopSaving(std::string_view why)
{
    if (writesRefused_) {
        return;
    }
    writesRefused_ = true;
    Trace("The store " + shown(storePath_) + " " + std::string(why) +
          ": it is left as it is, its target untouched, and the game runs without saving");
}

// Only in the data folder, and only regular files: a link named like a leftover is not ours.
void FileStoreBackend::removeStaleTemporaries()
{
    const std::array<std::string, 2> prefixes{storePath_.filename().string() + std::string(TEMPORARY_MARK),
                                              previousPath_.filename().string() + std::string(TEMPORARY_MARK)};
    std::error_code error;
    fs::directory_iterator entries(dataDir_, error);
    if (error) {
        return;
    }
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : entries) {
        const std::string entryName = entry.path().filename().string();
        for (const std::string& prefix : prefixes) {
            if (entryName.size() > prefix.size() && entryName.compare(0, prefix.size(), prefix) == 0 &&
                fs::is_regular_file(entry.symlink_status(error))) {
                stale.push_back(entry.path());
            }
        }
    }
    for (const fs::path& path : stale) {
        fs::remove(path, error);
    }
}

std::filesystem::path FileStoreBackend::DefaultDataDir()
{
    // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return fs::path(xdgDataHome) / "quakemor";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".local" / "share" / "quakemor";
    }
    std::error_code error;
    fs::path current = fs::current_path(error);
    return error ? fs::path(".") : current;
}

} // namespace quakemor::platform
