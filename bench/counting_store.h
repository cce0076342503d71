// A store in front of another that counts the changes the game makes. Before the store
// committed once per frame each change was a transaction of its own, so the count per
// frame is what a frame used to commit; the file store's Commits() is what it commits now.
#pragma once

#include "platform/store/store.h"

namespace bench {

class CountingStore final : public engine::KeyValueStore {
 public:
  explicit CountingStore(engine::KeyValueStore& inner) : inner_(inner) {}

  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  engine::StoreKind KindOf(std::string_view key) const override { return inner_.KindOf(key); }
  int GetInt(std::string_view key, int fallback) const override { return inner_.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback) const override { return inner_.GetFloat(key, fallback); }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return inner_.GetString(key, fallback);
  }
  void SetInt(std::string_view key, int v) override { ++changes, inner_.SetInt(key, v); }
  void SetFloat(std::string_view key, float v) override { ++changes, inner_.SetFloat(key, v); }
  void SetString(std::string_view key, std::string_view v) override { ++changes, inner_.SetString(key, v); }
  void DeleteKey(std::string_view key) override { ++changes, inner_.DeleteKey(key); }
  void DeleteAll() override { ++changes, inner_.DeleteAll(); }
  bool Commit() override { return inner_.Commit(); }
  bool CannotSave() const override { return inner_.CannotSave(); }
  // The same contents as the store behind, so the same revision: a caller that skips
  // reading while it stands must skip here too.
  uint64_t Revision() const override { return inner_.Revision(); }

  int changes = 0;

 private:
  engine::KeyValueStore& inner_;
};

}  // namespace bench
