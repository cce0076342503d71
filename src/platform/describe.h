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

#include "platform/math.h"

namespace engine {

// A reference to one field: the visitor reads or writes through it.
using FieldRef = std::variant<bool*, int*, float*, std::string*, Vec2*>;

// An operation's arguments as the caller typed them (a button binding passes none).
using OpArgs = std::span<const std::string>;
using Operation = std::function<void(OpArgs)>;

class Inspector {
 public:
  virtual ~Inspector() = default;
  virtual void Field(std::string_view name, FieldRef ref) = 0;
  virtual void Op(std::string_view name, Operation op) = 0;

  // Convenience for the common cases.
  void Field(std::string_view name, bool& v) { Field(name, FieldRef{&v}); }
  void Field(std::string_view name, int& v) { Field(name, FieldRef{&v}); }
  void Field(std::string_view name, float& v) { Field(name, FieldRef{&v}); }
  void Field(std::string_view name, std::string& v) { Field(name, FieldRef{&v}); }
  void Field(std::string_view name, Vec2& v) { Field(name, FieldRef{&v}); }
  template <class F>
    requires std::is_invocable_v<F>
  void Op(std::string_view name, F f) {
    Op(name, Operation([f = std::move(f)](OpArgs) mutable { f(); }));
  }
};

// Text forms shared by the driver and the debug inspector: numbers in the general form,
// bools true/false, vectors "(x, y)", texts in double quotes.
std::string FieldToText(const FieldRef& ref);
// Parses `text` into the field; false (field untouched) when it does not fit the kind.
bool FieldFromText(const FieldRef& ref, std::string_view text);

// Collects the described fields and operations into lists, for lookups by name.
class FieldList final : public Inspector {
 public:
  struct Entry {
    std::string name;
    FieldRef ref;
  };
  struct OpEntry {
    std::string name;
    Operation op;
  };
  void Field(std::string_view name, FieldRef ref) override { fields.push_back({std::string(name), ref}); }
  void Op(std::string_view name, Operation op) override { ops.push_back({std::string(name), std::move(op)}); }
  using Inspector::Field;
  using Inspector::Op;

  const Entry* FindField(std::string_view name) const;
  const OpEntry* FindOp(std::string_view name) const;

  std::vector<Entry> fields;
  std::vector<OpEntry> ops;
};

}  // namespace engine
