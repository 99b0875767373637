#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/StoreBackend.h"

namespace quakemor::platform {

// The store as one JSON file, dataDir/<storeName>.json.
//
// A write goes to a fresh temporary file beside the store (<name>.json.tmp-XXXXXX), is
// synced to disk and renamed over the store, so a crash leaves the old or the new store,
// never a mix. A writer killed mid-write leaves its temporary file behind; the first write
// of the next backend removes such leftovers, so they never pile up.
class FileStoreBackend final : public StoreBackend {
public:
    explicit FileStoreBackend(std::filesystem::path dataDir, std::string storeName = "quakemor_02");

    // A store that exists but cannot be read (or is far too big to be ours) is set aside
    // here and reads as absent, so the new store written next never replaces it.
    std::optional<std::string> read() override;
    // Creates the data folder when it is missing.
    bool write(const std::string& text) override;
    // Renames the store to <name>.json.broken-YYYYMMDD-HHMMSS (local time, "-N" added when
    // taken). If that fails, later writes are refused rather than overwrite it.
    void setAside() override;

    const std::filesystem::path& storePath() const { return storePath_; }

    // $XDG_DATA_HOME/quakemor, else $HOME/.local/share/quakemor, else the current folder.
    static std::filesystem::path DefaultDataDir();

    // Reads above this size are not a store of ours.
    static constexpr std::size_t MAX_STORE_BYTES = 64u * 1024u * 1024u;

private:
    void removeStaleTemporaries();

    std::filesystem::path dataDir_;
    std::string fileName_;
    std::filesystem::path storePath_;
    bool temporariesChecked_ = false;
    bool writesRefused_ = false;
};

} // namespace quakemor::platform
