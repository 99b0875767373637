#pragma once

#include <cstddef>

namespace quakemor::platform {

// What a store is allowed to be when it is read back; anything beyond is refused as a
// whole, never half-read.
//
// A real store is about 50 KB: three slots of 300-entry flag and count arrays, and it nests
// four deep (record, slot list, slot, field). The limits sit far above that, so a store
// written by a later build with more or longer fields, or padded by hand, still loads; they
// only stop what no build of ours writes. What is read is cut to the store's known shape
// at once, so a big store costs its one read, never memory or time at later saves.
struct StoreLimits {
    /// Bytes in one store file: over a thousand times a real store.
    static constexpr std::size_t MAX_BYTES = 64u * 1024u * 1024u;
    /// Nested objects and arrays, the record itself counted as 1: eight times a real store.
    static constexpr int MAX_DEPTH = 32;
    /// Symbolic links followed from the store's path to the file (as the kernel allows).
    static constexpr int MAX_LINK_HOPS = 40;
};

} // namespace quakemor::platform
