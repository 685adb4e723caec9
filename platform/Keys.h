#pragma once
// Key codes as the programs test them. Plain numbers with no windowing system behind them,
// so the games' rules can name keys without the widget toolkit.
#include <cstdint>

namespace platform {

using Word = std::uint16_t;

// "No key": every key that the programs do not name arrives with this code.
inline constexpr Word VK_NONE = 0;
inline constexpr Word VK_TAB = 9;
inline constexpr Word VK_RETURN = 13;
inline constexpr Word VK_ESCAPE = 27;
inline constexpr Word VK_SPACE = 32;
inline constexpr Word VK_LEFT = 37;
inline constexpr Word VK_UP = 38;
inline constexpr Word VK_RIGHT = 39;
inline constexpr Word VK_DOWN = 40;

}  // namespace platform
