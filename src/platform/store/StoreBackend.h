#pragma once

#include <optional>
#include <string>

namespace quakemor::platform {

// Where the game's one persistent record lives. The game sees only text; the backend
// decides where and how it is kept.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // The stored text; nullopt when no store exists (or it cannot be read).
    virtual std::optional<std::string> read() = 0;

    // Atomic: after a crash at any moment the store reads back as the old or the new text,
    // whole. False when the new text could not be stored (the old one is then still there).
    virtual bool write(const std::string& text) = 0;

    // Keeps an unparseable store under another name so it is never overwritten; the store
    // then reads as absent.
    virtual void setAside() = 0;
};

} // namespace quakemor::platform
