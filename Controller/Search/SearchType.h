#pragma once

#include <cstdint>

// A search category: the search screen's hot type, the results screen's
// entry type and shown category, and a pane's search type share the values.
using SearchType = int32_t;

namespace SearchTypes {
inline constexpr SearchType None = 0;
// Inside one strategy zone: news, videos and pictures of its game.
inline constexpr SearchType Strategy = 1;
inline constexpr SearchType Game = 2;
inline constexpr SearchType Gift = 3;
inline constexpr SearchType Video = 4;
inline constexpr SearchType News = 5;
inline constexpr SearchType Picture = 6;
} // namespace SearchTypes
