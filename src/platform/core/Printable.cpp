/*
 * Escapes a message byte by byte and stops reading as soon as the result passes the limit, so the
 * work stays bounded for huge input.
 */
#include "platform/core/Printable.h"

#include <cstdio>

namespace quakemor::platform {

std::string Printable(std::string_view message)
{
    static constexpr std::string_view Cut = "...";
    std::string out;
    std::size_t fits = 0; // the longest prefix of whole characters that leaves room for the cut
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
        if (out.size() > MAX_MESSAGE_CHARS) {
            return out.substr(0, fits) + std::string(Cut);
        }
        // With a limit of 300 this stops at 297, leaving room for the dots; an escape is kept
        // whole or dropped whole.
        if (out.size() <= MAX_MESSAGE_CHARS - Cut.size()) fits = out.size();
    }
    return out;
}

} // namespace quakemor::platform
