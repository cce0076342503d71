// The few standard-library pieces that differ between the desktop toolchain (GCC 12,
// libstdc++) and the browser's (clang 14, libc++ of emscripten 3.1.6), in one place used
// by both builds:
// - coroutines: libc++ 14 has them only as <experimental/coroutine>;
// - floating-point std::to_chars / std::from_chars: libc++ 14 has the integer forms only;
// - threads: none in the browser build.
// The number functions give the same results on both (shortest round-trip text is not
// needed by the game: it prints with a fixed number of significant digits).
#pragma once

#include <string_view>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#endif

namespace engine {

// False in the browser build, which has no threads: work that would go to a thread runs on
// the main thread there (or, like the store's checkpoint, is left to the library).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

enum class FloatFormat { General, Fixed };

// Writes `value` into [first, last) like std::to_chars with the given format and precision
// (significant digits for General, digits after the point for Fixed), in the "C" locale.
// Returns the end of the text, or nullptr when it does not fit.
char* FloatToChars(char* first, char* last, double value, FloatFormat format, int precision);

// Parses a decimal floating-point number at the start of `text` like std::from_chars
// (no leading blanks or '+', "inf"/"nan" accepted, locale-independent). Returns the number
// of characters used, 0 when there is no number; `ec` is result_out_of_range when the value
// does not fit a double (then `out` is left unchanged).
std::size_t CharsToFloat(std::string_view text, double& out, std::errc& ec);
std::size_t CharsToFloat(std::string_view text, float& out, std::errc& ec);

}  // namespace engine
