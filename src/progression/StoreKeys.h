// Every key the game keeps in the key/value store, in one table: its value kind, the
// class that loads it (empty when no class loads it at start) and the classes that write
// it. The inventory and the achievement counters load their keys by walking this table,
// so the order of their rows is their load order.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/store/store.h"

namespace game {

struct StoreKey {
  std::string_view key;
  engine::StoreKind kind;
  std::string_view loader;   // class whose field of the same name is loaded from the key
  std::string_view writers;  // classes that write it ("" when nothing writes it)
  engine::StoreKind altKind = engine::StoreKind::Absent;  // a second kind some writer uses
};

// The fixed keys, grouped by owner, each group in the order its loader reads it.
std::span<const StoreKey> StoreKeys();
const StoreKey* FindStoreKey(std::string_view key);

// The best of the two modes beside the campaign: the furthest endless wave, the classic
// score (the waves survived).
inline constexpr std::string_view kEndlessBestKey = "Endless_Best_Wave";
inline constexpr std::string_view kClassicBestKey = "Classic_Best_Score";

// The per-level family: "Stars_Level" followed by the level number in general form
// (level 12 -> "Stars_Level12").
inline constexpr std::string_view kStarsLevelPrefix = "Stars_Level";
std::string StarsLevelKey(float level);

}  // namespace game
