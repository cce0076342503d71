// The world's dispatch lists: the behaviours that a phase of the frame calls (late
// start-ups, fixed-step updates, frame updates, widgets that may take the pointer), in the
// order the frame calls them, which is the objects' creation order and then the order
// in which each object's behaviours were added.
//
// The world keeps each list current as behaviours are added, woken, started, enabled,
// disabled, switched on or off with their objects and destroyed (see World::Refresh), so
// a frame visits only the behaviours with work to do. A phase may change a list while it
// runs over it: ForEach visits what joins ahead of its position and skips what leaves,
// exactly as a walk over every object checking each behaviour on the spot would.
// Destroyed behaviours stay listed until the end of the frame (their updates of that
// frame still run). Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;

class DispatchList {
 public:
  struct Key {
    uint64_t object = 0;  // the object's id: creation order
    uint32_t slot = 0;    // the behaviour's index on its object
    auto operator<=>(const Key&) const = default;
  };

  // Idempotent; the key of a behaviour never changes while it is listed.
  void Insert(Key k, Behaviour* b) {
    auto it = std::lower_bound(items_.begin(), items_.end(), k, [](const Entry& e, Key x) { return e.key < x; });
    if (it != items_.end() && it->key == k) return;
    items_.insert(it, Entry{k, b});
    ++version_;
  }
  void Erase(Key k) {
    auto it = std::lower_bound(items_.begin(), items_.end(), k, [](const Entry& e, Key x) { return e.key < x; });
    if (it == items_.end() || it->key != k) return;
    items_.erase(it);
    ++version_;
  }
  template <class Pred>
  void EraseIf(Pred pred) {
    if (std::erase_if(items_, [&](const Entry& e) { return pred(e.b); }) > 0) ++version_;
  }

  // Calls f(Behaviour&) for every listed behaviour of an object older than `objectLimit`
  // (objects created during the phase wait for the next one), in key order. Joins and
  // leaves during the walk take effect at once. An f that returns bool ends the walk by
  // returning true.
  template <class F>
  void ForEach(uint64_t objectLimit, F&& f) const {
    std::size_t i = 0;
    uint64_t seen = version_;
    Key last{};
    bool started = false;
    for (;;) {
      if (seen != version_) {  // the list changed: find our place again
        seen = version_;
        i = started ? static_cast<std::size_t>(
                          std::upper_bound(items_.begin(), items_.end(), last,
                                           [](Key x, const Entry& e) { return x < e.key; }) -
                          items_.begin())
                    : 0;
      }
      if (i >= items_.size() || items_[i].key.object >= objectLimit) return;
      const Entry e = items_[i++];
      last = e.key;
      started = true;
      if constexpr (std::is_same_v<decltype(f(*e.b)), bool>) {
        if (f(*e.b)) return;
      } else {
        f(*e.b);
      }
    }
  }

  std::size_t Size() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

 private:
  struct Entry {
    Key key;
    Behaviour* b;
  };
  std::vector<Entry> items_;
  uint64_t version_ = 0;
};

}  // namespace engine
