// The one list of a behaviour's public value fields and public operations.
//
// Every behaviour describes itself once in Describe(Inspector&). The same list serves
// the scene-values file (fields are set from it when a scene or template is built), the
// scene's button bindings (operations by name), the driver's print/set/call and a debug
// inspector. Inspectors are short-lived visitors; the references they receive are valid
// only during the Describe call.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/math.h"

namespace engine {

// A reference to one field: the visitor reads or writes through it.
using FieldRef = std::variant<bool*, int*, float*, std::string*, Vec2*>;

// The numbers a field accepts from outside the code: a value from the scene-values file
// outside it is an error, a value read back from the store is brought within it. Fields
// described without one accept kDefaultRange; whole-number fields also what an int holds.
struct ValueRange {
  static constexpr double kLimit = 1e9;
  double lo = -kLimit;
  double hi = kLimit;
  bool Contains(double v) const { return v >= lo && v <= hi; }  // false for NaN
  double Clamp(double v) const { return v < lo ? lo : (v > hi ? hi : v); }
};
inline constexpr ValueRange kDefaultRange{};
// Counters kept in the store: never negative, and small enough that every conversion to
// a whole number is defined.
inline constexpr ValueRange kCountRange{0, 1e9};

// An operation's arguments as the caller typed them (a button binding passes none).
using OpArgs = std::span<const std::string>;
using Operation = std::function<void(OpArgs)>;

class Inspector {
 public:
  virtual ~Inspector() = default;
  virtual void Field(std::string_view name, FieldRef ref) = 0;
  // A field with its accepted range; inspectors that do not check ranges see a plain field.
  virtual void Field(std::string_view name, FieldRef ref, ValueRange range) {
    (void)range;
    Field(name, ref);
  }
  virtual void Op(std::string_view name, Operation op) = 0;

  // Convenience for the common cases.
  void Field(std::string_view name, bool& v) { Field(name, FieldRef{&v}); }
  void Field(std::string_view name, int& v) { Field(name, FieldRef{&v}); }
  void Field(std::string_view name, float& v) { Field(name, FieldRef{&v}); }
  void Field(std::string_view name, std::string& v) { Field(name, FieldRef{&v}); }
  void Field(std::string_view name, Vec2& v) { Field(name, FieldRef{&v}); }
  void Field(std::string_view name, int& v, ValueRange r) { Field(name, FieldRef{&v}, r); }
  void Field(std::string_view name, float& v, ValueRange r) { Field(name, FieldRef{&v}, r); }
  void Field(std::string_view name, Vec2& v, ValueRange r) { Field(name, FieldRef{&v}, r); }
  template <class F>
    requires std::is_invocable_v<F>
  void Op(std::string_view name, F f) {
    Op(name, Operation([f = std::move(f)](OpArgs) mutable { f(); }));
  }
};

// Text forms shared by the driver and the debug inspector: numbers in the general form,
// bools true/false, vectors "(x, y)", texts in double quotes.
std::string FieldToText(const FieldRef& ref);
// Parses `text` into the field; false (field untouched) when it does not fit the kind:
// a whole-number field takes only numbers an int holds (a fraction is truncated), a
// number field only finite numbers a float holds.
bool FieldFromText(const FieldRef& ref, std::string_view text);

// Collects the described fields and operations into lists, for lookups by name.
class FieldList final : public Inspector {
 public:
  struct Entry {
    std::string name;
    FieldRef ref;
    ValueRange range;
  };
  struct OpEntry {
    std::string name;
    Operation op;
  };
  void Field(std::string_view name, FieldRef ref) override { fields.push_back({std::string(name), ref, {}}); }
  void Field(std::string_view name, FieldRef ref, ValueRange range) override {
    fields.push_back({std::string(name), ref, range});
  }
  void Op(std::string_view name, Operation op) override { ops.push_back({std::string(name), std::move(op)}); }
  using Inspector::Field;
  using Inspector::Op;

  const Entry* FindField(std::string_view name) const;
  const OpEntry* FindOp(std::string_view name) const;

  std::vector<Entry> fields;
  std::vector<OpEntry> ops;
};

}  // namespace engine
