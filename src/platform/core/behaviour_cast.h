// BehaviourCast<T>(b): dynamic_cast<T*>(b) for a behaviour, remembered per dynamic class.
//
// Finding a component (GameObject::Get, World::FindObjectOfType) asks every behaviour of
// every object it passes whether it is a T; dynamic_cast walks the class hierarchy each
// time, and most answers are "no". The answer and the pointer adjustment depend only on
// the behaviour's dynamic class (a behaviour holds one Behaviour base, so the distance
// from it to its T part is fixed for that class), so each T keeps a small table from
// the class's type_info to the adjustment, filled by dynamic_cast on first sight.
// Same results as dynamic_cast, including during construction and destruction (the
// dynamic class is then the one being built or torn down). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {

// Open addressing on the type_info address; grows at half full.
class CastTable {
 public:
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;

  // The remembered adjustment for `type`, or false when it has not been seen.
  bool Find(const std::type_info* type, std::ptrdiff_t& adjust) const {
    if (!slots_) return false;
    for (std::size_t i = Hash(type) & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.type == type) {
        adjust = s.adjust;
        return true;
      }
      if (!s.type) return false;
    }
  }
  void Remember(const std::type_info* type, std::ptrdiff_t adjust) {
    if (2 * (used_ + 1) > mask_ + 1) Grow();
    Place(slots_.get(), mask_, type, adjust);
    ++used_;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t adjust = 0;
  };
  static std::size_t Hash(const std::type_info* t) {
    const auto v = reinterpret_cast<std::uintptr_t>(t);
    return static_cast<std::size_t>((v >> 3) ^ (v >> 11));
  }
  static void Place(Slot* slots, std::size_t mask, const std::type_info* type, std::ptrdiff_t adjust) {
    std::size_t i = Hash(type) & mask;
    while (slots[i].type) i = (i + 1) & mask;
    slots[i] = {type, adjust};
  }
  void Grow() {
    const std::size_t size = slots_ ? 2 * (mask_ + 1) : 32;
    auto grown = std::make_unique<Slot[]>(size);
    if (slots_)
      for (std::size_t i = 0; i <= mask_; ++i)
        if (slots_[i].type) Place(grown.get(), size - 1, slots_[i].type, slots_[i].adjust);
    slots_ = std::move(grown);
    mask_ = size - 1;
  }

  std::unique_ptr<Slot[]> slots_;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
};

}  // namespace detail

// B is Behaviour (or const Behaviour); a template so that it may be used where Behaviour
// is only declared.
template <class T, class B>
auto* BehaviourCast(B* b) {
  using Out = std::conditional_t<std::is_const_v<B>, const T, T>;
  if constexpr (std::is_base_of_v<T, std::remove_const_t<B>>) {
    return static_cast<Out*>(b);
  } else {
    if (!b) return static_cast<Out*>(nullptr);
    static detail::CastTable table;  // per T
    const std::type_info* type = &typeid(*b);
    std::ptrdiff_t adjust = 0;
    if (!table.Find(type, adjust)) {
      Out* t = dynamic_cast<Out*>(b);
      adjust = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(b) : detail::CastTable::kNotA;
      table.Remember(type, adjust);
    }
    if (adjust == detail::CastTable::kNotA) return static_cast<Out*>(nullptr);
    using Bytes = std::conditional_t<std::is_const_v<B>, const char, char>;
    return reinterpret_cast<Out*>(reinterpret_cast<Bytes*>(b) + adjust);
  }
}

}  // namespace engine
