/*
 * Keeps a fixed table of ball looks and decides, from the player's store, which are owned and
 * which one is worn. Buying and wearing are separate steps: a look that is not free must be added
 * to the owned list before Choose accepts it. Ownership is checked when a choice is stored and
 * again when it is read back.
 */
#include "progression/BallLooks.h"

#include <array>
#include <string>

#include "platform/core/scene_values.h"
#include "platform/store/store.h"

namespace game {

namespace {

using engine::Color;

// The field is a dark blue: every trail is light enough to read over it and over the blocks.
constexpr std::array<BallLook, 8> kLooks{{
    {"classic", "Looks.Classic", Color::RGB(0xBFD4FF), Color::RGB(0xFFFFFF), Color::RGB(0, 0.0f), true},
    {"contrast", "Looks.Contrast", Color::RGB(0x000000), Color::RGB(0xFFFFFF), Color::RGB(0xFFF200), true, true},
    {"ember", "Looks.Ember", Color::RGB(0xC8301E), Color::RGB(0xFF8A3D), Color::RGB(0xFF6A2A)},
    {"frost", "Looks.Frost", Color::RGB(0x3FA9E0), Color::RGB(0xD8F6FF), Color::RGB(0x9BE7FF)},
    {"meadow", "Looks.Meadow", Color::RGB(0x2E9E4F), Color::RGB(0xA8F07A), Color::RGB(0x7CF08A)},
    {"amethyst", "Looks.Amethyst", Color::RGB(0x7A3FD0), Color::RGB(0xD9B8FF), Color::RGB(0xC08CFF)},
    {"sunburst", "Looks.Sunburst", Color::RGB(0xE0A000), Color::RGB(0xFFE66B), Color::RGB(0xFFD23F)},
    {"comet", "Looks.Comet", Color::RGB(0x5CE1E6), Color::RGB(0xFFFFFF), Color::RGB(0xFF7AE0)},
}};

constexpr engine::ValueRange kPriceRange{0, 1000000};

// The stored set as it is, or empty when it is absent or not a text.
std::string OwnedText(const engine::KeyValueStore& store) {
  if (store.KindOf(BallLooks::kOwnedKey) != engine::StoreKind::Text) return {};
  return store.GetString(BallLooks::kOwnedKey);
}

// Compares whole ids between separators, so part of an id does not match. In "ember,frost" a
// search for "frost" first compares "ember", drops six characters, then matches the rest.
bool ListHolds(std::string_view list, std::string_view id) {
  while (!list.empty()) {
    const std::size_t end = list.find(BallLooks::kSeparator);
    if (list.substr(0, end) == id) return true;
    // The last id has no separator after it. Without this exit, npos + 1 would wrap to 0, nothing
    // would be removed and the loop would not end.
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

std::span<const BallLook> BallLooks::All() { return kLooks; }

// The pointer refers to the constant table, so it stays valid; an unknown id gives null.
const BallLook* BallLooks::Find(std::string_view id) {
  for (const BallLook& l : kLooks)
    if (l.id == id) return &l;
  return nullptr;
}

std::string_view BallLooks::Sprite(const BallLook& look) {
  // Built once, on the first call, and kept for the whole run because callers receive views into
  // these strings.
  static const std::array<std::string, kLooks.size()> names = [] {
    std::array<std::string, kLooks.size()> n;
    for (std::size_t i = 0; i < kLooks.size(); ++i) n[i] = i == 0 ? "ball" : "ball_" + std::string(kLooks[i].id);
    return n;
  }();
  // The index comes from the address, so the look must be an element of the table itself, as All,
  // Find and Default return it. A copy would give a meaningless index.
  return names[static_cast<std::size_t>(&look - kLooks.data())];
}

std::string_view BallLooks::Preview(const BallLook& look) {
  static const std::array<std::string, kLooks.size()> names = [] {
    std::array<std::string, kLooks.size()> n;
    for (std::size_t i = 0; i < kLooks.size(); ++i) n[i] = "look_" + std::string(kLooks[i].id);
    return n;
  }();
  // The same rule as in Sprite: only a reference into the table works.
  return names[static_cast<std::size_t>(&look - kLooks.data())];
}

float BallLooks::Price(const engine::SceneValues* values, const BallLook& look) {
  // Without scene values the price is also 0.
  if (look.free || !values) return 0.0f;
  return static_cast<float>(values->SettingNumber("looks.prices." + std::string(look.id), 0.0, kPriceRange));
}

bool BallLooks::Owned(const engine::KeyValueStore& store, const BallLook& look) {
  return look.free || ListHolds(OwnedText(store), look.id);
}

const BallLook& BallLooks::Chosen(const engine::KeyValueStore& store) {
  if (store.KindOf(kChosenKey) != engine::StoreKind::Text) return Default();
  const BallLook* look = Find(store.GetString(kChosenKey));
  // An id that exists but is no longer in the owned list falls back to the default, and the store
  // is left unchanged.
  return look && Owned(store, *look) ? *look : Default();
}

void BallLooks::AddOwned(engine::KeyValueStore& store, const BallLook& look) {
  std::string list = OwnedText(store);
  // Adding a look twice leaves the list as it was.
  if (ListHolds(list, look.id)) return;
  // The separator goes only between ids: "ember" plus frost becomes "ember,frost", while an empty
  // list becomes just "frost".
  if (!list.empty()) list += kSeparator;
  list += look.id;
  store.SetString(kOwnedKey, list);
}

bool BallLooks::Choose(engine::KeyValueStore& store, const BallLook& look) {
  if (!Owned(store, look)) return false;
  store.SetString(kChosenKey, look.id);
  return true;
}

}  // namespace game
