// The one way a float becomes an integer in the game: truncated toward zero, as the
// game's counters are, with NaN read as 0 and anything beyond the integer's range held at
// its nearest end. A plain cast of an out-of-range value is undefined behaviour, and any
// float the game holds can come from a damaged store or the driver's `set`.
#pragma once

#include <concepts>
#include <limits>

namespace engine {

template <std::integral Int, std::floating_point F>
constexpr Int SaturatingCast(F v) {
  using Limits = std::numeric_limits<Int>;
  if (!(v == v)) return 0;
  // Each bound converts to F exactly or rounds away from zero (an integer limit is a power
  // of two or one less), so every value strictly inside them truncates to a valid Int.
  if (v >= static_cast<F>(Limits::max())) return Limits::max();
  if (v <= static_cast<F>(Limits::min())) return Limits::min();
  return static_cast<Int>(v);
}

}  // namespace engine
