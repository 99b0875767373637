#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/StoreBackend.h"

namespace quakemor::platform {

// The store as one JSON file, dataDir/<storeName>.json, with its previous generation beside
// it as <storeName>.json.previous.
//
// Both files are written the same way: a fresh temporary file beside the file
// (<file>.tmp-XXXXXX), synced to disk and renamed over it, so a crash leaves the old or the
// new file, never a mix. A write that changes the store first writes the text the store
// held as the previous generation, then the store. A writer killed mid-write leaves its
// temporary file behind; the first write of the next backend removes such leftovers, so
// they never pile up.
//
// A store path that is a symbolic link is followed: the link's target is read and written,
// atomically in the target's own folder, the previous generation is kept beside the target,
// and the link itself is never replaced.
//
// A store the game may not read or write (its permissions, a read-only disk, a folder that
// cannot be made) is left as it is: saving is turned off with one trace line and the game
// runs on without saving. A full disk is only traced and tried again at the next save.
class FileStoreBackend final : public StoreBackend {
public:
    explicit FileStoreBackend(std::filesystem::path dataDir, std::string storeName = "quakemor_02");

    // Something at the store's path that is not a store of ours (a folder, a device, a file
    // over StoreLimits::MAX_BYTES) is set aside and reads as absent, so the store written
    // next never replaces it.
    std::optional<std::string> read() override;
    std::optional<std::string> readPrevious() override;
    // Creates the data folder when it is missing. A text equal to what the store holds is
    // not written again, so the previous generation stays the older one.
    bool write(const std::string& text) override;
    // Renames the store to <name>.json.broken-YYYYMMDD-HHMMSS (local time, "-N" added when
    // taken). If that fails, later writes are refused rather than overwrite it. A store that
    // may not be written is not moved either.
    void setAside() override;

    const std::filesystem::path& storePath() const { return storePath_; }

    // $XDG_DATA_HOME/quakemor, else $HOME/.local/share/quakemor, else the current folder.
    static std::filesystem::path DefaultDataDir();

private:
    // The file the store's path leads to, through any symbolic links.
    std::filesystem::path storeFile() const;
    // False, with saving stopped, when the file may not be replaced: it is read-only, or
    // its links loop.
    bool mayReplace(const std::filesystem::path& file);
    void removeStaleTemporaries(const std::filesystem::path& file);
    // Refuses every later write, saying once why.
    void stopSaving(const std::filesystem::path& file, std::string_view what, int error);

    std::filesystem::path dataDir_;
    std::filesystem::path storePath_;
    // What the store holds, as last read or written; empty once it is set aside.
    std::optional<std::string> storedText_;
    bool temporariesChecked_ = false;
    bool writesRefused_ = false;
};

} // namespace quakemor::platform
