/*
 * Turns a stored percentage into one of three scales and reads the scale in force from the
 * platform's comfort record.
 */
#include "platform/core/text_scale.h"

#include <algorithm>

#include "platform/core/comfort.h"
#include "platform/core/platform.h"
#include "platform/store/store.h"

namespace engine {

std::optional<float> TextScaleForPercent(long long percent) {
  if (percent == 100 || percent == 125 || percent == 150) return static_cast<float>(percent) / 100.0f;
  return std::nullopt;
}

std::optional<float> StoredTextScale(const KeyValueStore& store) {
  // A text entry is refused before GetInt reads it; 125 then becomes 1.25.
  if (!store.HasKey(kTextSizeKey) || store.KindOf(kTextSizeKey) == StoreKind::Text) return std::nullopt;
  return TextScaleForPercent(store.GetInt(kTextSizeKey, 100));
}

float TextScaleOf(const Platform& platform) {
  if (!platform.comfort) return 1.0f;
  const float s = platform.comfort->textScale;
  return s > 1.0f ? std::min(s, 1.5f) : 1.0f;  // not a number reads as 1
}

}  // namespace engine
