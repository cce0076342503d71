// Persistent key/value store as the game sees it: text keys holding an int, a
// single-precision float or a text. The game writes one key at a time and expects it
// kept (write-through); there is no save call. Main thread only.
//
// Reads of the wrong kind: GetInt of a float key truncates toward zero, GetFloat of an
// int key converts, and any other mismatch (text read as a number, a number read as
// text) gives the fallback, as does a missing key.
//
// MemoryStore keeps everything in memory: for tests, and the fallback when no file can
// be made. SqliteStore (sqlite_store.h) is the real one.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class StoreKind { Absent, Int, Float, Text };

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual StoreKind KindOf(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
  virtual void SetInt(std::string_view key, int v) = 0;
  virtual void SetFloat(std::string_view key, float v) = 0;
  virtual void SetString(std::string_view key, std::string_view v) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
};

// One stored value; only the member matching `kind` is meaningful.
struct StoreValue {
  StoreKind kind = StoreKind::Absent;
  int i = 0;
  float f = 0;
  std::string t;
};

class MemoryStore final : public KeyValueStore {
 public:
  bool HasKey(std::string_view key) const override;
  StoreKind KindOf(std::string_view key) const override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  void SetInt(std::string_view key, int v) override;
  void SetFloat(std::string_view key, float v) override;
  void SetString(std::string_view key, std::string_view v) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // Puts a value loaded from elsewhere (the file store's start-up read).
  void Put(std::string key, StoreValue value);
  size_t Size() const { return map_.size(); }

 private:
  const StoreValue* Find(std::string_view key) const;
  StoreValue& Slot(std::string_view key);

  std::map<std::string, StoreValue, std::less<>> map_;
};

}  // namespace engine
