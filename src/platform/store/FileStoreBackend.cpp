#include "platform/store/FileStoreBackend.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Trace.h"

namespace quakemor::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view TEMPORARY_MARK = ".tmp-";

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

std::string localTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

bool pathExists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

// An empty folder means the current one: "" cannot be opened to sync or list.
FileStoreBackend::FileStoreBackend(std::filesystem::path dataDir, std::string storeName)
    : dataDir_(dataDir.empty() ? fs::path(".") : std::move(dataDir)), fileName_(std::move(storeName) + ".json"),
      storePath_(dataDir_ / fileName_)
{
}

std::optional<std::string> FileStoreBackend::read()
{
    // Non-blocking so a pipe or device at the store's path cannot hang the start-up.
    const int fd = ::open(storePath_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (pathExists(storePath_)) {
            setAside();
        }
        return std::nullopt;
    }
    std::string text;
    struct stat info {};
    bool readable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                    static_cast<unsigned long long>(info.st_size) <= MAX_STORE_BYTES;
    if (readable) {
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[64 * 1024];
    while (readable) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            readable = false;
        } else if (text.size() + static_cast<std::size_t>(got) > MAX_STORE_BYTES) {
            readable = false;
        } else {
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (!readable) {
        setAside();
        return std::nullopt;
    }
    return text;
}

bool FileStoreBackend::write(const std::string& text)
{
    if (writesRefused_) {
        return false;
    }
    std::error_code error;
    fs::create_directories(dataDir_, error);
    if (!temporariesChecked_) {
        removeStaleTemporaries();
        temporariesChecked_ = true;
    }

    const std::string pattern = (dataDir_ / (fileName_ + std::string(TEMPORARY_MARK) + "XXXXXX")).string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool stored = writeAll(fd, text) && ::fsync(fd) == 0;
    // close can report a failed delayed write, so its result counts too.
    stored = (::close(fd) == 0) && stored;
    stored = stored && ::rename(temporary.data(), storePath_.c_str()) == 0;
    if (!stored) {
        ::unlink(temporary.data());
        return false;
    }
    return syncFolder(dataDir_);
}

void FileStoreBackend::setAside()
{
    if (!pathExists(storePath_)) {
        return;
    }
    const std::string base = fileName_ + ".broken-" + localTimestamp();
    fs::path aside = dataDir_ / base;
    for (int counter = 1; pathExists(aside); ++counter) {
        aside = dataDir_ / (base + "-" + std::to_string(counter));
    }
    std::error_code error;
    fs::rename(storePath_, aside, error);
    if (error) {
        writesRefused_ = true;
        Trace("Store could not be set aside, saving is off: " + error.message());
        return;
    }
    syncFolder(dataDir_);
    Trace("Damaged store kept as " + aside.string());
}

void FileStoreBackend::removeStaleTemporaries()
{
    const std::string prefix = fileName_ + std::string(TEMPORARY_MARK);
    std::error_code error;
    fs::directory_iterator entries(dataDir_, error);
    if (error) {
        return;
    }
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            entry.is_regular_file(error)) {
            stale.push_back(entry.path());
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
