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
// temporary file behind; the first write of the next backend removes such leftovers from the
// data folder, so they never pile up.
//
// The game writes, renames and removes only its own store files in its data folder:
// - A store path that is a symbolic link is followed only to a regular file that is read as
//   the store (and that the game then finds whole): that file is written atomically in its
//   own folder and the link is kept. A link to anything else (nothing, a folder, a pipe, a
//   device, a file too big to be a store, a loop, its own previous generation) or to a store
//   found damaged is left as it is with its target untouched: nothing is renamed or written,
//   saving is turned off with one trace line, and the game plays on from the previous
//   generation or a new game.
// - The previous generation is always a regular file in the data folder. Its temporary file
//   is renamed onto its name, which replaces a link found there rather than writing through
//   it; the link's target is never opened for writing.
//
// A store the game may not read or write (its permissions, a read-only disk, a folder that
// cannot be made) is left as it is: saving is turned off with one trace line and the game
// runs on without saving. A full disk is only traced and tried again at the next save.
class FileStoreBackend final : public StoreBackend {
public:
    explicit FileStoreBackend(std::filesystem::path dataDir, std::string storeName = "quakemor_02");

    // Something in the data folder at the store's path that is not a store of ours (a
    // folder, a device node, a file over StoreLimits::MAX_BYTES) is set aside and reads as
    // absent, so the store written next never replaces it. Nothing but a regular file is
    // ever opened.
    std::optional<std::string> read() override;
    std::optional<std::string> readPrevious() override;
    // Creates the data folder when it is missing. A text equal to what the store holds is
    // not written again, so the previous generation stays the older one.
    bool write(const std::string& text) override;
    // Renames the store to <name>.json.broken-YYYYMMDD-HHMMSS in the data folder (local time,
    // "-N" added when taken). If that fails, later writes are refused rather than overwrite
    // it. A store that may not be written is not moved either, nor is a link or its target.
    bool setAside() override;

    const std::filesystem::path& storePath() const { return storePath_; }

    // $XDG_DATA_HOME/quakemor, else $HOME/.local/share/quakemor, else the current folder.
    static std::filesystem::path DefaultDataDir();

private:
    // The file a write replaces: the store's path, or the file a link there led to when it
    // was read as the store. Empty, with saving stopped, when the path is a link that was not
    // read as a store or now leads elsewhere.
    std::optional<std::filesystem::path> fileToWrite();
    // False, with saving stopped, when the file may not be replaced: it is read-only.
    bool mayReplace(const std::filesystem::path& file);
    void removeStaleTemporaries();
    // Refuses every later write, saying once why.
    void stopSaving(const std::filesystem::path& file, std::string_view what, int error);
    void stopSaving(std::string_view why);

    std::filesystem::path dataDir_;
    std::filesystem::path storePath_;
    std::filesystem::path previousPath_;
    // The regular file a link at the store's path led to when it was read; empty otherwise.
    std::filesystem::path linkedFile_;
    // What the store holds, as last read or written; empty once it is set aside.
    std::optional<std::string> storedText_;
    bool temporariesChecked_ = false;
    bool writesRefused_ = false;
};

} // namespace quakemor::platform
