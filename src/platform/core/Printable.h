#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quakemor::platform {

// Every message that echoes what the game read (a layout, an input script, an option, sound
// data, a store's path) goes through this before it reaches a terminal: control and non-ASCII
// bytes become \xNN, so no escape sequence or bell is ever printed as read, and the line is
// cut with "..." so a huge input never floods it.
inline constexpr std::size_t MAX_MESSAGE_CHARS = 300;

[[nodiscard]] std::string Printable(std::string_view message);

} // namespace quakemor::platform
