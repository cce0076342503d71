// A float field of a class that keeps it in the store, named by the member itself and
// carrying its key: inv.Add(&InvHelper::Bullet_1, 3) can only store the fire ball's
// charges under "Bullet_1". The member is looked up while compiling, so a field that has
// no key does not build. Each owner lists its stored members once, in
// StoredFields<Owner>::rows (beside the owner's class), in its load order.
#pragma once

#include <stdexcept>
#include <string_view>

namespace game {

template <class Owner>
struct StoredFieldRow {
  float Owner::*field;
  std::string_view key;
};

// Specialised beside each owner: static constexpr StoredFieldRow<Owner> rows[].
template <class Owner>
struct StoredFields;

template <class Owner>
class StoredField {
 public:
  // No field: a table row that stores nothing (the ordinary volley's charges).
  constexpr StoredField() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): made from the member at every call
  consteval StoredField(float Owner::*field) : field_(field), key_(KeyOf(field)) {
    if (key_.empty()) throw std::logic_error("this field is not kept in the store");
  }

  constexpr explicit operator bool() const { return field_ != nullptr; }
  constexpr std::string_view key() const { return key_; }
  constexpr float Owner::*member() const { return field_; }
  float& of(Owner& o) const { return o.*field_; }
  const float& of(const Owner& o) const { return o.*field_; }

  // The key the owner keeps `field` under, or empty.
  static constexpr std::string_view KeyOf(float Owner::*field) {
    for (const StoredFieldRow<Owner>& r : StoredFields<Owner>::rows)
      if (r.field == field) return r.key;
    return {};
  }

 private:
  float Owner::*field_ = nullptr;
  std::string_view key_;
};

}  // namespace game
