#pragma once

#include <optional>
#include <string>

namespace quakemor::platform {

// Where the game's one persistent record lives. The game sees only text; the backend
// decides where and how it is kept.
//
// Two generations are kept: the store, and beside it the previous generation, the text the
// store held before the last write that changed it. When the store cannot be read the game
// falls back to the previous generation, so a damaged store costs at most the last save.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // The stored text; nullopt when no store exists or it cannot be read. The backend
    // reports why a store it finds cannot be read.
    virtual std::optional<std::string> read() = 0;

    // The previous generation; nullopt when there is none or it cannot be read.
    virtual std::optional<std::string> readPrevious() = 0;

    // Atomic: after a crash at any moment the store reads back as the old or the new text,
    // whole. The text the store held (as last read or written) becomes the previous
    // generation first, unless the store was set aside since. False when the new text could
    // not be stored (the old one is then still there); the backend reports why.
    virtual bool write(const std::string& text) = 0;

    // Keeps a damaged store under another name so it is never overwritten; the store then
    // reads as absent and the next write leaves the previous generation as it is. False when
    // it could not be moved: it is then left as it is and nothing more is written (the
    // backend says why), so the damaged text never becomes the previous generation either.
    virtual bool setAside() = 0;
};

} // namespace quakemor::platform
