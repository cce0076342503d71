// The player's text size: how it is stored and how the engine reads it. The stored choice
// ("TextSize": 100, 125 or 150, in percent) becomes Comfort::textScale; anything else,
// or nothing stored, is the authored size. Main thread only.
#pragma once

#include <optional>

namespace engine {

class KeyValueStore;
struct Platform;

inline constexpr const char* kTextSizeKey = "TextSize";

// The scale for a percentage the game offers (100, 125, 150), or nothing for any other.
std::optional<float> TextScaleForPercent(long long percent);
// The scale the stored "TextSize" asks for, or nothing when none is stored or it is not
// one the game offers (a damaged value leaves the text at its authored size).
std::optional<float> StoredTextScale(const KeyValueStore& store);
// The text scale in force: the comfort record's, held to 1 .. 1.5; 1 without a record.
float TextScaleOf(const Platform& platform);

}  // namespace engine
