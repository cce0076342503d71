// The driver's commands on scene objects: tap and type through the interface, and print,
// set and call on described fields and operations (describe.h). Names resolve to an
// object (by name or Parent/Child path) first, then to a behaviour type.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/app/driver_session.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"

namespace engine {
namespace driver {

namespace {

// ---------------------------------------------------------------- references

// NAME.MEMBER or NAME[i].MEMBER, as typed.
struct Ref {
  std::string head;
  std::optional<std::size_t> index;
  std::string member;
};

Failure ParseRef(const std::string& cmd, const std::string& word, const char* memberKind, Ref& out) {
  auto dot = word.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == word.size())
    return cmd + ": expected NAME." + memberKind + ", not '" + word + "'";
  out.head = word.substr(0, dot);
  out.member = word.substr(dot + 1);
  if (out.head.back() == ']') {
    auto open = out.head.rfind('[');
    int64_t i = -1;
    if (open == std::string::npos || open == 0 ||
        !ParseWhole(std::string_view(out.head).substr(open + 1, out.head.size() - open - 2), i) || i < 0)
      return cmd + ": '" + word + "' has a malformed index (NAME[i]." + memberKind + ")";
    out.index = static_cast<std::size_t>(i);
    out.head.resize(open);
  }
  return {};
}

// What a name stands for: an object, or one behaviour (an instance of a type).
struct Subject {
  std::string label;  // as the output names it: NAME or NAME[i]
  GameObject* object = nullptr;
  Behaviour* behaviour = nullptr;
};

// `single`: the command acts on one subject, so a type with several instances needs [i].
Failure Resolve(Session& s, const std::string& cmd, const Ref& ref, bool single, std::vector<Subject>& out) {
  World& w = s.world();
  const std::string& name = ref.head;
  auto label = [&](std::size_t i) { return name + "[" + std::to_string(i) + "]"; };

  std::vector<GameObject*> objects;
  if (name.find('/') != std::string::npos) {
    if (GameObject* o = w.Find(name)) objects.push_back(o);
  } else {
    for (GameObject* o : w.Objects())
      if (!o->Destroyed() && o->Name() == name) objects.push_back(o);
  }
  if (!objects.empty()) {
    if (!ref.index) {
      out.push_back({name, objects.front(), nullptr});
    } else if (*ref.index < objects.size()) {
      out.push_back({label(*ref.index), objects[*ref.index], nullptr});
    } else {
      return cmd + ": there " + (objects.size() == 1 ? "is 1 object" : "are " + std::to_string(objects.size()) + " objects") +
             " named " + name;
    }
    return {};
  }

  std::vector<Behaviour*> instances;
  for (GameObject* o : w.Objects())
    if (!o->Destroyed())
      for (const auto& b : o->Behaviours())
        if (name == b->TypeName()) instances.push_back(b.get());
  if (instances.empty()) return cmd + ": no object or behaviour named " + name;
  auto count = [&] {
    return instances.size() == 1 ? std::string("1 instance") : std::to_string(instances.size()) + " instances";
  };
  if (ref.index) {
    if (*ref.index >= instances.size()) return cmd + ": " + name + " has " + count();
    out.push_back({label(*ref.index), &instances[*ref.index]->object(), instances[*ref.index]});
    return {};
  }
  if (instances.size() == 1) {
    out.push_back({name, &instances[0]->object(), instances[0]});
    return {};
  }
  if (single) return cmd + ": " + name + " has " + count() + "; name one as " + name + "[i]";
  for (std::size_t i = 0; i < instances.size(); ++i) out.push_back({label(i), &instances[i]->object(), instances[i]});
  return {};
}

// ---------------------------------------------------------------- fields and operations

// The field and its described range (nullptr: described without one).
using FieldFn = std::function<void(const FieldRef&, const ValueRange*)>;

// Looks for one field or operation while the behaviour describes itself: the references
// handed to an inspector are only valid inside Describe, so the field is used right there.
class Finder final : public Inspector {
 public:
  Finder(std::string_view name, const FieldFn* fieldFn) : name_(name), fieldFn_(fieldFn) {}
  void Field(std::string_view n, FieldRef ref) override { Found(n, ref, nullptr); }
  void Field(std::string_view n, FieldRef ref, ValueRange range) override { Found(n, ref, &range); }
  void Op(std::string_view n, Operation op) override {
    if (!op_ && !fieldFn_ && n == name_) op_ = std::move(op);
  }
  using Inspector::Field;
  using Inspector::Op;

  bool found() const { return found_; }
  Operation& op() { return op_; }

 private:
  void Found(std::string_view n, const FieldRef& ref, const ValueRange* range) {
    if (found_ || !fieldFn_ || n != name_) return;
    found_ = true;
    (*fieldFn_)(ref, range);
  }

  std::string_view name_;
  const FieldFn* fieldFn_;
  bool found_ = false;
  Operation op_;
};

bool BehaviourField(Behaviour& b, std::string_view name, const FieldFn& fn) {
  Finder f(name, &fn);
  b.Describe(f);
  return f.found();
}

// The fields every object answers; a written value is applied through the object's setter.
bool ObjectField(GameObject& o, std::string_view name, const FieldFn& fn) {
  if (name == "position" || name == "localPosition") {
    bool local = name == "localPosition";
    Vec2 before = local ? o.LocalPosition() : o.Position();
    Vec2 v = before;
    fn(FieldRef{&v}, nullptr);
    if (v != before) local ? o.SetLocalPosition(v) : o.SetPosition(v);
    return true;
  }
  if (name == "rotation") {
    float v = o.EulerZ();
    const float before = v;
    fn(FieldRef{&v}, nullptr);
    if (v != before) o.SetEulerZ(v);
    return true;
  }
  if (name == "active") {
    bool v = o.ActiveSelf();
    fn(FieldRef{&v}, nullptr);
    if (v != o.ActiveSelf()) o.SetActive(v);
    return true;
  }
  if (name == "tag") {
    std::string v = o.Tag();
    fn(FieldRef{&v}, nullptr);
    if (v != o.Tag()) o.SetTag(v);
    return true;
  }
  if (name == "layer") {
    int v = o.Layer();
    constexpr ValueRange kLayers{0, 31};
    fn(FieldRef{&v}, &kLayers);
    if (v != o.Layer()) o.SetLayer(v);
    return true;
  }
  return false;
}

// An object's own fields come before its behaviours'; a behaviour's before its object's.
bool WithField(const Subject& sub, std::string_view name, const FieldFn& fn) {
  if (!sub.behaviour) {
    if (ObjectField(*sub.object, name, fn)) return true;
    // Index loop: Describe never adds behaviours, but a written field's setter might.
    for (std::size_t i = 0; i < sub.object->Behaviours().size(); ++i)
      if (BehaviourField(*sub.object->Behaviours()[i], name, fn)) return true;
    return false;
  }
  return BehaviourField(*sub.behaviour, name, fn) || ObjectField(*sub.object, name, fn);
}

Operation FindOp(const Subject& sub, std::string_view name) {
  auto look = [&](Behaviour& b) {
    Finder f(name, nullptr);
    b.Describe(f);
    return std::move(f.op());
  };
  if (sub.behaviour) return look(*sub.behaviour);
  for (std::size_t i = 0; i < sub.object->Behaviours().size(); ++i)
    if (Operation op = look(*sub.object->Behaviours()[i])) return op;
  return {};
}

// A name or path; "NAME[i]" (optionally followed by "/Child/...") is the i-th object of
// that name in creation order, inactive ones included.
GameObject* FindObject(Session& s, const std::string& name) {
  const std::size_t open = name.find('[');
  const std::size_t close = open == std::string::npos ? open : name.find(']', open);
  if (open == 0 || close == std::string::npos || name.find('/') < open) return s.world().Find(name);
  const std::string head = name.substr(0, open), digits = name.substr(open + 1, close - open - 1);
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return s.world().Find(name);
  std::size_t index = std::stoul(digits);
  GameObject* o = nullptr;
  for (GameObject* c : s.world().Objects())
    if (!c->Destroyed() && c->Name() == head && index-- == 0) {
      o = c;
      break;
    }
  std::string_view rest = std::string_view(name).substr(close + 1);
  while (o && !rest.empty()) {
    if (rest.front() != '/') return nullptr;
    rest.remove_prefix(1);
    const std::size_t slash = rest.find('/');
    o = o->Child(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  }
  return o;
}

// The interactable flag of the object's button, toggle or input field, if it has one.
const bool* Interactable(const GameObject& o) {
  if (auto* b = o.Get<Button>()) return &b->interactable;
  if (auto* t = o.Get<Toggle>()) return &t->interactable;
  if (auto* f = o.Get<InputField>()) return &f->interactable;
  if (auto* sl = o.Get<Slider>()) return &sl->interactable;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- print, set, call

namespace {

// Parses into a copy and writes the field only when the value is within its described
// range, as the scene-values file does; `outside` gets the range of a value beyond it.
bool SetInRange(const FieldRef& r, const std::string& text, const ValueRange* range,
                std::optional<ValueRange>& outside) {
  return std::visit(
      [&](auto* field) {
        using T = std::remove_pointer_t<decltype(field)>;
        T v = *field;
        if (!FieldFromText(FieldRef{&v}, text)) return false;
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
          if (range && !range->Contains(static_cast<double>(v))) {
            outside = *range;
            return false;
          }
        } else if constexpr (std::is_same_v<T, Vec2>) {
          if (range && !(range->Contains(v.x) && range->Contains(v.y))) {
            outside = *range;
            return false;
          }
        }
        *field = v;
        return true;
      },
      r);
}

// A range as the scene-values errors show it; a whole-number field's within an int.
std::string RangeText(ValueRange r, std::string_view kind) {
  if (kind == "a whole number") {
    r.lo = std::max(r.lo, double(std::numeric_limits<int>::min()));
    r.hi = std::min(r.hi, double(std::numeric_limits<int>::max()));
  }
  return FormatGeneral(static_cast<float>(r.lo)) + " to " + FormatGeneral(static_cast<float>(r.hi));
}

}  // namespace

Failure PrintObject(Session& s, const Line& l) {
  const std::string& what = l.words[1];
  if (l.words.size() == 3) {
    const std::string& name = l.words[2];
    std::string cmd = "print " + what + " " + name;
    GameObject* o = FindObject(s, name);
    if (!o) return cmd + ": no such object";
    if (what == "active") {
      s.Print("active " + name + " = " + (o->ActiveInHierarchy() ? "true" : "false"));
    } else if (what == "interactable") {
      const bool* on = Interactable(*o);
      if (!on) return cmd + ": " + name + " has no Button, Toggle or InputField";
      s.Print("interactable " + name + " = " + (*on ? "true" : "false"));
    } else {
      const std::string* text = nullptr;
      if (auto* t = o->Get<Text>()) text = &t->text;
      else if (auto* m = o->Get<TextMesh>()) text = &m->text;
      if (!text) return cmd + ": " + name + " has no Text or TextMesh";
      s.Print("text " + name + " = " + Quote(*text));
    }
    return {};
  }

  std::string cmd = "print " + what;
  Ref ref;
  if (Failure f = ParseRef("print", what, "FIELD", ref)) return f;
  std::vector<Subject> subjects;
  if (Failure f = Resolve(s, cmd, ref, false, subjects)) return f;
  std::vector<std::string> lines;
  for (const Subject& sub : subjects) {
    std::string value;
    if (!WithField(sub, ref.member, [&](const FieldRef& r, const ValueRange*) { value = ValueText(r); }))
      return cmd + ": " + sub.label + " has no field " + ref.member;
    lines.push_back(sub.label + "." + ref.member + " = " + value);
  }
  for (const auto& line : lines) s.Print(line);
  return {};
}

Failure SetCommand(Session& s, const Line& l) {
  std::string cmd = "set " + l.words[1];
  Ref ref;
  if (Failure f = ParseRef("set", l.words[1], "FIELD", ref)) return f;
  std::vector<Subject> subjects;
  if (Failure f = Resolve(s, cmd, ref, true, subjects)) return f;
  std::string value = l.Rest(2, false);
  bool parsed = false;
  const char* kind = "";
  std::optional<ValueRange> outside;
  bool found = WithField(subjects[0], ref.member, [&](const FieldRef& r, const ValueRange* range) {
    kind = KindText(r);
    if (auto* text = std::get_if<std::string*>(&r)) {
      **text = Unquote(value);
      parsed = true;
    } else {
      parsed = SetInRange(r, value, range, outside);
    }
  });
  if (!found) return cmd + ": " + subjects[0].label + " has no field " + ref.member;
  if (outside) return cmd + ": '" + value + "' is outside the field's range (" + RangeText(*outside, kind) + ")";
  if (!parsed) {
    // A number the field cannot hold gets its own message: the value is no typo.
    std::string t(value);
    char* end = nullptr;
    const bool number = !t.empty() && (std::strtod(t.c_str(), &end), end == t.c_str() + t.size());
    if (number && std::string_view(kind) == "a whole number")
      return cmd + ": '" + value + "' does not fit a whole-number field (-2147483648 to 2147483647)";
    if (number && std::string_view(kind) == "a number")
      return cmd + ": '" + value + "' does not fit a number field (finite, at most 3.4e38 either way)";
    return cmd + ": '" + value + "' is not " + kind;
  }
  return {};
}

Failure CallCommand(Session& s, const Line& l) {
  std::string cmd = "call " + l.words[1];
  Ref ref;
  if (Failure f = ParseRef("call", l.words[1], "OPERATION", ref)) return f;
  std::vector<Subject> subjects;
  if (Failure f = Resolve(s, cmd, ref, true, subjects)) return f;
  Operation op = FindOp(subjects[0], ref.member);
  if (!op) return cmd + ": " + subjects[0].label + " has no operation " + ref.member;
  std::vector<std::string> args(l.words.begin() + 2, l.words.end());
  Input& input = s.world().input();
  input.BeginAction();
  op(OpArgs(args));
  input.EndAction();
  return {};
}

// ---------------------------------------------------------------- tap and type

namespace {

// Where a player's finger would touch the object's widget, with tap's checks.
Failure TouchPoint(Session& s, const std::string& cmd, const std::string& name, Vec2& centre) {
  GameObject* o = FindObject(s, name);
  if (!o) return cmd + ": no such object";
  if (!o->ActiveInHierarchy() || UnderHiddenCanvas(*o)) return cmd + ": hidden";
  if (const bool* on = Interactable(*o); on && !*on) return cmd + ": not interactable";

  // The widget that takes the pointer: the button, toggle or field, else any that listens.
  Widget* widget = nullptr;
  if (auto* b = o->Get<Button>()) widget = b;
  else if (auto* t = o->Get<Toggle>()) widget = t;
  else if (auto* f = o->Get<InputField>()) widget = f;
  else
    for (const auto& b : o->Behaviours())
      if (auto* w = dynamic_cast<Widget*>(b.get()); w && w->raycastTarget) {
        widget = w;
        break;
      }
  if (!widget) return cmd + ": not clickable";
  if (!widget->Enabled()) return cmd + ": not interactable";
  if (!widget->raycastTarget) return cmd + ": not clickable";
  if (const Canvas* c = CanvasOf(*o); c && c->ignorePressUntil > s.world().time().unscaledTime)
    return cmd + ": just appeared";

  centre = widget->ScreenRect().Center();
  GameObject* hit = s.world().WidgetAt(centre);
  if (!hit) return cmd + ": not clickable";
  if (hit != o) return cmd + ": is covered by " + hit->Path();
  return {};
}

}  // namespace

Failure TapCommand(Session& s, const Line& l) {
  Vec2 centre;
  if (Failure f = TouchPoint(s, "tap " + l.words[1], l.words[1], centre)) return f;
  Input& in = s.world().input();
  in.FeedDown(centre);
  if (!s.Frames(1)) return {};
  in.FeedUp(centre);
  s.Frames(1);
  return {};
}

Failure PressCommand(Session& s, const Line& l) {
  Vec2 centre;
  if (Failure f = TouchPoint(s, "press " + l.words[1], l.words[1], centre)) return f;
  s.world().input().FeedDown(centre);
  s.Frames(1);
  return {};
}

Failure TypeCommand(Session& s, const Line& l) {
  const std::string& name = l.words[1];
  std::string cmd = "type " + name;
  GameObject* o = FindObject(s, name);
  if (!o) return cmd + ": no such object";
  auto* field = o->Get<InputField>();
  if (!field) return cmd + ": " + name + " has no InputField";
  if (!o->ActiveInHierarchy()) return cmd + ": hidden";
  if (!field->interactable) return cmd + ": not interactable";
  field->Focus();
  field->text = l.Rest(2, true);
  field->EndEdit();
  return {};
}

}  // namespace driver
}  // namespace engine
