/*
 * Holds the table of component types and carries out what layouts express as text: operations
 * called by name, references between objects and wired events. Types enter the table through
 * Insert, and lookups of fields and operations walk from a type up its chain of bases. Loading has
 * two phases: reading a value may defer a fix-up that points at its final storage, and RunFixups
 * resolves these once the objects exist. Values being loaded must therefore not move between the
 * two phases.
 */
#include "platform/engine/Registry.hpp"

#include <deque>

#include "platform/engine/Log.hpp"

namespace eng {
namespace {
struct Types {
  std::deque<TypeInfo> all;  // stable addresses
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::map<std::type_index, TypeInfo*> byType;
};
// Built on first use, because ENG_COMPONENT registers during static initialization, where the
// order across source files is not fixed.
Types& T() {
  static Types t;
  return t;
}
}  // namespace

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
  }
  return "?";
}

bool detail::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Bytes pass through unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}

TypeInfo& Registry::Insert(TypeInfo info) {
  Types& t = T();
  // Thrown during static initialization, this ends the program before main starts.
  if (t.byName.count(info.name)) throw std::logic_error("component type registered twice: " + info.name);
  TypeInfo& stored = t.all.emplace_back(std::move(info));
  // `info` has been moved from, so the keys come from the stored copy. Registry::Add goes on to
  // fill in that copy's fields and operations through the returned reference.
  t.byName[stored.name] = &stored;
  t.byType[stored.type] = &stored;
  return stored;
}

const TypeInfo* Registry::Find(std::string_view name) {
  auto it = T().byName.find(name);
  return it == T().byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
  auto it = T().byType.find(type);
  return it == T().byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& t : T().all) out.push_back(&t);
  return out;
}

// A base that was named but not registered also gives null, which ends the walk up the chain just
// as a missing base does.
const TypeInfo* TypeInfo::base() const {
  return baseType == typeid(void) ? nullptr : Registry::Find(baseType);
}

// The nearest type wins, so a field hides one of the same name in a base. The accessors expect a
// pointer to the declaring type, which the caller can get from the owner's `self`. `owner` is left
// untouched when nothing is found.
const FieldInfo* TypeInfo::FindField(std::string_view n, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (auto& f : t->fields)
      if (f.name == n) {
        if (owner) *owner = t;
        return &f;
      }
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (auto& o : t->ops)
      if (o.name == n) return &o;
  return nullptr;
}

// Comparing addresses is enough, as a type has a single TypeInfo in the table. A type counts as
// being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t == &other) return true;
  return false;
}

// An int argument may feed a float operation, as a layout writes 2 for 2.0.
static bool Convert(const Arg& in, ArgKind want, Arg& out) {
  if (in.kind() == want) {
    out = in;
    return true;
  }
  if (want == ArgKind::Float && in.kind() == ArgKind::Int) {
    out = Arg(float(std::get<int>(in.value)));
    return true;
  }
  if (in.kind() == ArgKind::None) {
    out = Arg{};  // no argument given: the operation gets its type's zero value
    return true;
  }
  return false;
}

bool CallOperation(Component& target, std::string_view op, const Arg& arg) {
  const TypeInfo* type = target.type();
  const OpInfo* info = type ? type->FindOp(op) : nullptr;
  if (!info) {
    Log::Error("'" + (type ? type->name : std::string("component")) + "' has no operation '" + std::string(op) + "'");
    return false;
  }
  Arg a;
  // An operation without a parameter ignores whatever it is given, so an event raised with a bool
  // can still drive it.
  if (info->arg == ArgKind::None) {
    info->call(target, Arg{});
    return true;
  }
  if (!Convert(arg, info->arg, a)) {
    Log::Error("Operation '" + type->name + "." + info->name + "' takes " + ArgKindName(info->arg) + ", not " +
               ArgKindName(arg.kind()));
    return false;
  }
  info->call(target, a);
  return true;
}

// Writes as many floats as the list holds, so `out` needs room for maxCount and the rest keep the
// caller's values: a colour of three numbers keeps the alpha of 1 set beforehand.
void ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount, LoadContext& c) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    c.Fail("expected a list of " + std::to_string(minCount) +
           (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " + j.dump());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) c.Fail("expected a number, got " + j[i].dump());
    out[i] = j[i].get<float>();
  }
}

// ---- contexts -------------------------------------------------------------------------------

void LoadContext::Fail(const std::string& what) const {
  throw LayoutError(file_ + ": object '" + objectPath + "': " + what);
}

void LoadContext::RunFixups() {
  // Fix-ups may add fix-ups (events naming objects); run until none are left.
  for (size_t i = 0; i < fixups_.size(); ++i) {
    // Moved out before the call: a fix-up that defers another may reallocate the vector and would
    // otherwise be destroyed while running. The loop rereads the size for the same reason.
    auto f = std::move(fixups_[i]);
    f();
  }
  fixups_.clear();
}

// A null object still takes up its id, so references to it resolve to null instead of failing as
// unknown.
void LoadContext::Register(const std::string& id, GameObject* object) {
  if (!ids_.emplace(id, object).second) Fail("the id '" + id + "' is used twice");
}

GameObject* LoadContext::ResolveObject(const json& ref) const {
  if (ref.is_null()) return nullptr;
  if (ref.is_object()) {
    if (ref.contains("$ext") && ref["$ext"].is_number_unsigned() && ref["$ext"].get<size_t>() < external.size())
      return external[ref["$ext"].get<size_t>()].get();
    Fail("malformed reference " + ref.dump());
  }
  // What is left must be a string; Codec<Ref<T>>::Read rejects other kinds before deferring the
  // lookup.
  const std::string s = ref.get<std::string>();
  if (s.empty()) Fail("empty reference");
  if (s[0] == '#') {
    size_t slash = s.find('/');
    // For "#door/Handle/Bolt" the slash is at 5, so the id is the 4 characters "door" and the path
    // below it "Handle/Bolt".
    std::string id = s.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    // The innermost context is searched first, so its ids hide equal ones further out. Once an id
    // is found, a missing child fails at once without trying the outer contexts.
    for (const LoadContext* c = this; c; c = c->outer_) {
      auto it = c->ids_.find(id);
      if (it == c->ids_.end()) continue;
      if (slash == std::string::npos || !it->second) return it->second;  // null: left out of this build
      Transform* t = it->second->transform().Find(s.substr(slash + 1));
      if (!t) Fail("reference '" + s + "' names no object");
      return &t->gameObject();
    }
    Fail("reference '" + s + "' names no object");
  }
  // A path from one of the roots built by this context (or an outer one).
  size_t slash = s.find('/');
  std::string first = s.substr(0, slash);
  for (const LoadContext* c = this; c; c = c->outer_)
    for (GameObject* r : c->roots) {
      // Roots may share a name, so a path that doesn't fit one root goes on to the next; a bare
      // name takes the first match.
      if (r->name != first) continue;
      if (slash == std::string::npos) return r;
      if (Transform* t = r->transform().Find(s.substr(slash + 1))) return &t->gameObject();
    }
  Fail("reference '" + s + "' names no object");
}

json SaveContext::Encode(const GameObject* target) {
  auto it = local.find(target);
  if (it != local.end()) return "#" + it->second;
  // Each call appends an entry, even for a target seen before. The index is a position in
  // `external`, so LoadContext::external must hold the same list in the same order.
  external.emplace_back(const_cast<GameObject*>(target));
  return json{{"$ext", external.size() - 1}};
}

// ---- events ---------------------------------------------------------------------------------

void Event::Invoke(const Arg& value) const {
  // Copy: a call may rewire this event or destroy its owner.
  auto calls_ = calls;
  auto listeners = listeners_;
  for (const EventCall& call : calls_) {
    // Looked up at the moment of the call, since an earlier call in the list may have destroyed
    // this target. Calls left out on loading have an empty target and are skipped here too.
    GameObject* target = call.target.get();
    if (!target) continue;
    const Arg& a = call.dynamic ? value : call.arg;
    if (call.type == "GameObject") {
      // An argument that isn't a bool deactivates the target.
      if (call.op == "SetActive") target->SetActive(a.kind() == ArgKind::Bool && std::get<bool>(a.value));
      continue;
    }
    const TypeInfo* type = Registry::Find(call.type);
    Component* c = type ? target->GetComponent(*type) : nullptr;
    if (!c) {
      Log::Error("Event target '" + target->name + "' has no component '" + call.type + "'");
      continue;
    }
    CallOperation(*c, call.op, a);
  }
  // Code listeners run after the wired calls and receive the raised value, whatever fixed
  // arguments those calls had.
  for (auto& l : listeners) l(value);
}

static Arg ReadArg(const json& j, ArgKind kind, LoadContext& c, Ref<GameObject>* objectSlot) {
  switch (kind) {
    case ArgKind::None: return {};
    case ArgKind::Bool:
      if (!j.is_boolean()) c.Fail("argument must be true or false, got " + j.dump());
      return Arg(j.get<bool>());
    case ArgKind::Int:
      if (!j.is_number_integer()) c.Fail("argument must be a whole number, got " + j.dump());
      return Arg(j.get<int>());
    case ArgKind::Float:
      if (!j.is_number()) c.Fail("argument must be a number, got " + j.dump());
      return Arg(j.get<float>());
    case ArgKind::String:
      if (!j.is_string()) c.Fail("argument must be a text, got " + j.dump());
      return Arg(j.get<std::string>());
    case ArgKind::Object:
      // The object may not exist yet, so the codec defers the lookup and fills `objectSlot` later.
      // The slot must be the argument's final storage, and the returned Arg is empty.
      Codec<Ref<GameObject>>::Read(j, *objectSlot, c);
      return {};
  }
  return {};
}

void Codec<Event>::Read(const json& j, Event& v, LoadContext& c) {
  if (!j.is_array()) c.Fail("an event is a list of calls, got " + j.dump());
  v.calls.clear();
  // Sized once, because the fix-ups below hold addresses of these elements; resizing the list
  // before RunFixups would leave them dangling.
  v.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const json& e = j[i];
    EventCall& call = v.calls[i];
    if (!e.is_object()) c.Fail("an event call is an object, got " + e.dump());
    for (auto& [key, _] : e.items())
      if (key != "target" && key != "type" && key != "op" && key != "arg" && key != "dynamic")
        c.Fail("unknown key '" + key + "' in an event call");
    if (!e.contains("target") || !e.contains("op") || !e["op"].is_string())
      c.Fail("an event call needs a target and an op");
    if (e.contains("type") && !e["type"].is_string()) c.Fail("an event call's type is a text, got " + e["type"].dump());
    call.type = e.value("type", std::string("GameObject"));
    call.op = e["op"].get<std::string>();
    if (e.contains("dynamic")) Codec<bool>::Read(e["dynamic"], call.dynamic, c);
    // Bool is what SetActive takes; component operations replace it with their own kind.
    ArgKind kind = ArgKind::Bool;
    // A call naming what does not exist is left out with one error: the screen still loads
    // (Layout::Validate still fails on it).
    std::string missing;
    if (call.type == "GameObject") {
      if (call.op != "SetActive") missing = "unknown operation '" + call.op + "' of GameObject";
    } else if (const TypeInfo* type = Registry::Find(call.type); !type) {
      missing = "unknown component type '" + call.type + "'";
    } else if (const OpInfo* op = type->FindOp(call.op); !op) {
      missing = "unknown operation '" + call.op + "' of " + call.type;
    } else {
      kind = op->arg;
    }
    if (!missing.empty()) {
      Log::Error(c.file() + ": object '" + c.objectPath + "': " + missing + "; the call is left out");
      // Emptied but kept in place, so the other calls keep their addresses; Write recognises it by
      // its empty `op`.
      call = EventCall{};
      continue;
    }
    if (!call.dynamic && kind != ArgKind::None) {
      if (!e.contains("arg")) c.Fail("operation '" + call.op + "' needs an argument: " + ArgKindName(kind));
      Ref<GameObject>* slot = nullptr;
      if (kind == ArgKind::Object) {
        // An empty reference goes in first so the variant has a slot whose address the fix-up can
        // keep. Assigning the Arg returned by ReadArg would destroy that slot, hence the check
        // after the read.
        call.arg = Arg(static_cast<GameObject*>(nullptr));
        slot = std::get_if<Ref<GameObject>>(&call.arg.value);
      }
      Arg a = ReadArg(e["arg"], kind, c, slot);
      if (kind != ArgKind::Object) call.arg = a;
    }
    // Deferred before the component check below. Fix-ups run in the order they were added, so the
    // target is resolved by the time the check looks at it.
    Codec<Ref<GameObject>>::Read(e["target"], call.target, c);
    // `objectPath` moves on as other objects load, so the current one is kept for the error
    // message.
    std::string where = c.objectPath;
    c.Defer([&call, &c, where] {
      if (call.type == "GameObject" || !call.target) return;
      // Find can't return null here: an unknown type was already left out above.
      if (!call.target->GetComponent(*Registry::Find(call.type))) {
        c.objectPath = where;
        c.Fail("event target '" + call.target->name + "' has no component '" + call.type + "'");
      }
    });
  }
}

json Codec<Event>::Write(const Event& v, SaveContext& s) {
  json a = json::array();
  for (const EventCall& call : v.calls) {
    if (call.op.empty()) continue;  // left out when read
    json e = {{"target", Codec<Ref<GameObject>>::Write(call.target, s)}, {"type", call.type}, {"op", call.op}};
    if (call.dynamic) e["dynamic"] = true;
    // A call without an argument holds monostate and gets no "arg" key, which Read accepts for
    // dynamic calls and operations that take none.
    std::visit(
        [&](const auto& x) {
          using X = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<X, Ref<GameObject>>) e["arg"] = Codec<Ref<GameObject>>::Write(x, s);
          else if constexpr (!std::is_same_v<X, std::monostate>) e["arg"] = x;
        },
        call.arg.value);
    a.push_back(e);
  }
  return a;
}

}  // namespace eng
