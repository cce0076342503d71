// Persistent key/value store as the game sees it: text keys holding an int, a
// single-precision float or a text. The game writes one key at a time and reads it back
// at once (write-through as the game sees it); there is no save call. The engine calls
// Commit() at the end of every frame (world.h), which brings every change of the frame
// to the file in one transaction. Main thread only.
//
// Reads of the wrong kind: GetInt of a float key truncates toward zero, GetFloat of an
// int key converts, and any other mismatch (text read as a number, a number read as
// text) gives the fallback, as does a missing key.
//
// MemoryStore keeps everything in memory: for tests, and the fallback when no file can
// be made. SqliteStore (sqlite_store.h) is the real one.
#pragma once

#include <cstdint>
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

  // Makes every change since the last successful commit durable, all together or not at
  // all. False if some changes still wait (they are retried by the next call). A store
  // without a file has nothing to do.
  virtual bool Commit() { return true; }
  // True while the player's progress is not being kept: changes have waited for a while
  // (disk full, file locked or read-only) or the file cannot be written this run. The
  // engine shows a notice while it holds.
  virtual bool CannotSave() const { return false; }
  // A number that changes with every change of the contents (a set, even to the same
  // value, a delete, a load) and is never shared by two stores, so a caller that saw a
  // revision knows nothing changed while it stays. 0 for a store that keeps none: there
  // only reading tells.
  virtual uint64_t Revision() const { return 0; }
  // How many values were copied from a damaged save into the new one at start (the
  // engine tells the player); -1 when nothing was damaged.
  virtual int Salvaged() const { return -1; }
  // True when the player's values have become readable in a file that could not be read
  // at start (a lock held past the wait): what the game built on start values is stale.
  // The game lets go of it and then calls AdoptFileValues(), which puts the file's values
  // in place of the start values; the next commit adopts them anyway.
  virtual bool FileValuesWaiting() const { return false; }
  virtual void AdoptFileValues() {}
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

  uint64_t Revision() const override { return revision_; }

  // Puts a value loaded from elsewhere (the file store's start-up read).
  void Put(std::string key, StoreValue value);
  size_t Size() const { return map_.size(); }
  // Takes every value of `other` in place of its own (a late read of the file).
  void ReplaceWith(MemoryStore&& other);

 private:
  const StoreValue* Find(std::string_view key) const;
  StoreValue& Slot(std::string_view key);
  void Changed();

  uint64_t revision_ = 0;

  std::map<std::string, StoreValue, std::less<>> map_;
};

}  // namespace engine
