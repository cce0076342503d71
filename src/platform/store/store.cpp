/*
 * Keeps typed values in an ordered in-memory map and converts between the two number kinds on
 * reading. Readers go through Find and return the fallback when a key is missing or holds a kind
 * they cannot convert; setters overwrite a whole entry through Slot. Changes end in Changed, which
 * draws the new revision from one counter shared by the process.
 */
#include "platform/store/store.h"

#include "platform/base/saturating_cast.h"

namespace engine {

const StoreValue* MemoryStore::Find(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : &it->second;
}

// A new key starts as Absent, which HasKey would already report as present, so the caller must
// assign a real value at once.
StoreValue& MemoryStore::Slot(std::string_view key) {
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), StoreValue{}).first;
  return it->second;
}

bool MemoryStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

StoreKind MemoryStore::KindOf(std::string_view key) const {
  const StoreValue* v = Find(key);
  return v ? v->kind : StoreKind::Absent;
}

int MemoryStore::GetInt(std::string_view key, int fallback) const {
  const StoreValue* v = Find(key);
  if (!v) return fallback;
  switch (v->kind) {
    case StoreKind::Int: return v->i;
    case StoreKind::Float: return SaturatingCast<int>(v->f);
    default: return fallback;
  }
}

float MemoryStore::GetFloat(std::string_view key, float fallback) const {
  const StoreValue* v = Find(key);
  if (!v) return fallback;
  switch (v->kind) {
    case StoreKind::Float: return v->f;
    // Ints beyond 2^24 may lose their last digits: 16777217 reads back as 16777216.
    case StoreKind::Int: return static_cast<float>(v->i);
    default: return fallback;
  }
}

std::string MemoryStore::GetString(std::string_view key, std::string_view fallback) const {
  const StoreValue* v = Find(key);
  if (!v || v->kind != StoreKind::Text) return std::string(fallback);
  return v->t;
}

void MemoryStore::Changed() {
  // Numbered across every store of the process (main thread only), so two stores never
  // show the same revision.
  static uint64_t changes = 0;
  revision_ = ++changes;
}

void MemoryStore::SetInt(std::string_view key, int v) {
  Slot(key) = {StoreKind::Int, v, 0, {}};
  Changed();
}

void MemoryStore::SetFloat(std::string_view key, float v) {
  Slot(key) = {StoreKind::Float, 0, v, {}};
  Changed();
}

void MemoryStore::SetString(std::string_view key, std::string_view v) {
  Slot(key) = {StoreKind::Text, 0, 0, std::string(v)};
  Changed();
}

void MemoryStore::DeleteKey(std::string_view key) {
  auto it = map_.find(key);
  if (it != map_.end()) map_.erase(it);
  Changed();
}

void MemoryStore::DeleteAll() {
  map_.clear();
  Changed();
}

void MemoryStore::Put(std::string key, StoreValue value) {
  // An Absent value is ignored, not treated as a delete: an entry already under the key stays.
  if (value.kind == StoreKind::Absent) return;
  map_.insert_or_assign(std::move(key), std::move(value));
  Changed();
}

void MemoryStore::ReplaceWith(MemoryStore&& other) {
  map_ = std::move(other.map_);
  // A moved-from map is left in an unspecified state, so it is emptied explicitly.
  other.map_.clear();
  Changed();
}

}  // namespace engine
