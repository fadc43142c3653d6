#pragma once
// Component types by name: each registers its settings (fields) and public operations, which
// scene layouts, events wired in layouts, delayed calls and by-name messages use.
//
//   ENG_COMPONENT(MainMenu) {
//     t.field("NextScene", &MainMenu::NextScene);
//     t.op("PlayBtn", &MainMenu::PlayBtn);
//   }
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"

namespace eng {

using json = nlohmann::json;

// An argument of an operation called by name.
enum class ArgKind { None, Bool, Int, Float, String, Object };
struct Arg {
  std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>> value;
  Arg() = default;
  Arg(bool v) : value(v) {}
  Arg(int v) : value(v) {}
  Arg(float v) : value(v) {}
  Arg(const char* v) : value(std::string(v)) {}
  Arg(std::string v) : value(std::move(v)) {}
  Arg(GameObject* v) : value(Ref<GameObject>(v)) {}
  ArgKind kind() const { return ArgKind(value.index()); }
};
const char* ArgKindName(ArgKind k);

// A fault in a layout or template: names the file, the object and the offending word.
class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext;
class SaveContext;

struct FieldInfo {
  std::string name;
  std::function<void(void* self, const json& value, LoadContext& ctx)> read;
  std::function<json(const void* self, SaveContext& ctx)> write;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component& self, const Arg& arg)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);  // resolved on use: registration order across files is not fixed
  std::function<std::unique_ptr<Component>()> create;
  std::function<void*(Component*)> self;  // the component as its own type, for field access
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // Frame passes (bits as Component's idle passes) the type leaves to Component's empty
  // defaults, seen from its declarations: its components never join those passes' lists.
  unsigned char idlePasses = 0;

  // Searches this type and its bases; `owner` receives the type that declared the field.
  const FieldInfo* FindField(std::string_view name, const TypeInfo** owner = nullptr) const;
  const OpInfo* FindOp(std::string_view name) const;
  bool IsA(const TypeInfo& other) const;
  const TypeInfo* base() const;
};

class Registry {
 public:
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  static std::vector<const TypeInfo*> All();

  template <class T, class B>
  static bool Add(const char* name, void (*reflect)(B&));

 private:
  static TypeInfo& Insert(TypeInfo info);
};

// Calls an operation by name on a component; false (and a logged error) when it has none.
bool CallOperation(Component& target, std::string_view op, const Arg& arg = {});

// ---- enumerations by member name -----------------------------------------------------------

template <class E>
struct EnumInfo {
  static constexpr bool defined = false;
};

// ENG_ENUM(GameMode, FREE, CAREER, ...) at global scope makes GameMode readable by member name.
#define ENG_ENUM_ENTRY(E, m) {#m, int(E::m)}
#define ENG_ENUM(E, ...)                                                                      \
  template <>                                                                                 \
  struct eng::EnumInfo<E> {                                                                   \
    static constexpr bool defined = true;                                                     \
    static const std::vector<std::pair<std::string, int>>& Members() {                        \
      using enum E;                                                                           \
      static const std::vector<std::pair<std::string, int>> m = ::eng::detail::SplitEnum(     \
          #__VA_ARGS__, {__VA_ARGS__});                                                       \
      return m;                                                                               \
    }                                                                                         \
  }

namespace detail {
template <class V>
std::vector<std::pair<std::string, int>> SplitEnum(const char* names, std::initializer_list<V> values) {
  std::vector<std::pair<std::string, int>> out;
  std::string s(names);
  size_t pos = 0;
  for (V v : values) {
    size_t comma = s.find(',', pos);
    std::string n = s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    n.erase(0, n.find_first_not_of(" \t\n"));
    n.erase(n.find_last_not_of(" \t\n") + 1);
    out.emplace_back(n, int(v));
    pos = comma == std::string::npos ? s.size() : comma + 1;
  }
  return out;
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
}  // namespace detail

template <class E>
std::string EnumName(E value) {
  for (auto& [n, v] : EnumInfo<E>::Members())
    if (v == int(value)) return n;
  return std::to_string(int(value));
}

// The member with this name; letter case is ignored when asked.
template <class E>
bool EnumParse(std::string_view name, E& out, bool ignoreCase = false) {
  for (auto& [n, v] : EnumInfo<E>::Members())
    if (ignoreCase ? detail::EqualsIgnoreCase(n, name) : n == name) {
      out = E(v);
      return true;
    }
  return false;
}

// ---- layout contexts ----------------------------------------------------------------------

// Where a layout value is read: the file and object for error messages, ids for references,
// and the fix-ups that run once every object of the file exists.
class LoadContext {
 public:
  LoadContext(std::string file, LoadContext* outer = nullptr) : file_(std::move(file)), outer_(outer) {}

  [[noreturn]] void Fail(const std::string& what) const;
  const std::string& file() const { return file_; }
  std::string objectPath;

  void Defer(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
  void RunFixups();
  // A null object: one left out of the build, which references to it or into it read as.
  void Register(const std::string& id, GameObject* object);
  // "#id", "#id/Child/Path" or a path from a scene root; null for JSON null.
  GameObject* ResolveObject(const json& ref) const;
  // Objects created by this context in creation order (the roots of a scene among them).
  std::vector<GameObject*> roots;
  // References that point outside a copied tree, by index ({"$ext": i}).
  std::vector<Ref<GameObject>> external;

 private:
  std::string file_;
  LoadContext* outer_;
  std::map<std::string, GameObject*> ids_;
  std::vector<std::function<void()>> fixups_;
};

// Where a copy of an object tree is written: references inside the tree become local ids.
class SaveContext {
 public:
  json Encode(const GameObject* target);
  std::map<const GameObject*, std::string> local;
  std::vector<Ref<GameObject>> external;
};

// ---- value codecs -------------------------------------------------------------------------

template <class T, class = void>
struct Codec;

template <class T>
concept Record = requires(T& t) { T::Reflect; };

template <>
struct Codec<bool> {
  static void Read(const json& j, bool& v, LoadContext& c) {
    if (!j.is_boolean()) c.Fail("expected true or false, got " + j.dump());
    v = j.get<bool>();
  }
  static json Write(const bool& v, SaveContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const json& j, T& v, LoadContext& c) {
    if (!j.is_number_integer()) c.Fail("expected a whole number, got " + j.dump());
    v = j.get<T>();
  }
  static json Write(const T& v, SaveContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const json& j, T& v, LoadContext& c) {
    if (!j.is_number()) c.Fail("expected a number, got " + j.dump());
    v = j.get<T>();
  }
  static json Write(const T& v, SaveContext&) { return v; }
};

template <>
struct Codec<std::string> {
  static void Read(const json& j, std::string& v, LoadContext& c) {
    if (!j.is_string()) c.Fail("expected a text, got " + j.dump());
    v = j.get<std::string>();
  }
  static json Write(const std::string& v, SaveContext&) { return v; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const json& j, E& v, LoadContext& c) {
    if (j.is_number_integer()) {
      v = E(j.get<int>());
      return;
    }
    if constexpr (EnumInfo<E>::defined) {
      if (j.is_string() && EnumParse(j.get<std::string>(), v)) return;
    }
    c.Fail("not a member of the enumeration: " + j.dump());
  }
  static json Write(const E& v, SaveContext&) {
    if constexpr (EnumInfo<E>::defined) return EnumName(v);
    else return int(v);
  }
};

void ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount, LoadContext& c);

template <>
struct Codec<Vec3> {
  static void Read(const json& j, Vec3& v, LoadContext& c) { ReadFloats(j, &v.x, 3, 3, c); }
  static json Write(const Vec3& v, SaveContext&) { return json::array({v.x, v.y, v.z}); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct Codec<Quat> {
  static void Read(const json& j, Quat& v, LoadContext& c) {
    Vec3 e;
    ReadFloats(j, &e.x, 3, 3, c);
    v = Quat::Euler(e);
  }
  static json Write(const Quat& v, SaveContext& s) { return Codec<Vec3>::Write(v.EulerAngles(), s); }
};

template <>
struct Codec<Color> {
  static void Read(const json& j, Color& v, LoadContext& c) {
    v.a = 1;
    ReadFloats(j, &v.r, 3, 4, c);
  }
  static json Write(const Color& v, SaveContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(const json& j, std::vector<T>& v, LoadContext& c) {
    if (!j.is_array()) c.Fail("expected a list, got " + j.dump());
    v.clear();
    v.resize(j.size());  // sized once, so deferred reference fix-ups keep valid addresses
    for (size_t i = 0; i < j.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>) {
        bool b;
        Codec<bool>::Read(j[i], b, c);
        v[i] = b;
      } else {
        Codec<T>::Read(j[i], v[i], c);
      }
    }
  }
  static json Write(const std::vector<T>& v, SaveContext& s) {
    json a = json::array();
    for (const auto& e : v) a.push_back(Codec<T>::Write(T(e), s));
    return a;
  }
};

// References to objects, transforms or components, resolved once the whole file is built.
template <class T>
struct Codec<Ref<T>> {
  static void Read(const json& j, Ref<T>& v, LoadContext& c) {
    if (!j.is_null() && !j.is_string() && !j.is_object()) c.Fail("expected a reference, got " + j.dump());
    std::string where = c.objectPath;
    c.Defer([&v, j, &c, where] {
      GameObject* g = c.ResolveObject(j);
      if (!g) {
        v = nullptr;
        return;
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        v = g;
      } else if constexpr (std::is_same_v<T, Transform>) {
        v = &g->transform();
      } else {
        T* comp = g->GetComponent<T>();
        if (!comp) {
          c.objectPath = where;
          c.Fail("reference " + j.dump() + " has no component of the expected type");
        }
        v = comp;
      }
    });
  }
  static json Write(const Ref<T>& v, SaveContext& s) {
    T* p = v.get();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return s.Encode(p);
    else return s.Encode(&p->gameObject());
  }
};

template <class T>
struct RecordBuilder;

// Plain records (level descriptions, car entries) with a static Reflect(RecordBuilder<T>&).
template <Record T>
struct Codec<T> {
  static void Read(const json& j, T& v, LoadContext& c);
  static json Write(const T& v, SaveContext& s);
};

// An event wired in a layout: each call names a target object, a component type on it, an
// operation and its argument; code can add listeners too.
struct EventCall {
  Ref<GameObject> target;
  std::string type;  // a component type, or "GameObject" for SetActive
  std::string op;
  Arg arg;
  bool dynamic = false;  // takes the value the event is raised with instead of `arg`
};

class Event {
 public:
  void AddListener(std::function<void(const Arg&)> listener) { listeners_.push_back(std::move(listener)); }
  void AddListener(std::function<void()> listener) {
    listeners_.push_back([l = std::move(listener)](const Arg&) { l(); });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(const Arg& value = {}) const;
  bool empty() const { return calls.empty() && listeners_.empty(); }

  std::vector<EventCall> calls;

 private:
  std::vector<std::function<void(const Arg&)>> listeners_;
};

template <>
struct Codec<Event> {
  static void Read(const json& j, Event& v, LoadContext& c);
  static json Write(const Event& v, SaveContext& s);
};

// ---- builders -----------------------------------------------------------------------------

namespace detail {
template <class C, class F>
FieldInfo MakeField(std::string name, F C::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.read = [member](void* self, const json& j, LoadContext& c) {
    Codec<F>::Read(j, static_cast<C*>(self)->*member, c);
  };
  f.write = [member](const void* self, SaveContext& s) {
    return Codec<F>::Write(static_cast<const C*>(self)->*member, s);
  };
  return f;
}

template <class A>
constexpr ArgKind KindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else if constexpr (std::is_same_v<D, GameObject*>) return ArgKind::Object;
  else static_assert(sizeof(D) == 0, "operations take no argument or one bool, int, float, string or GameObject*");
}

template <class A>
std::remove_cvref_t<A> ArgValue(const Arg& a) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, GameObject*>) {
    auto* r = std::get_if<Ref<GameObject>>(&a.value);
    return r ? r->get() : nullptr;
  } else {
    auto* v = std::get_if<D>(&a.value);
    return v ? *v : D{};
  }
}
}  // namespace detail

template <class T>
struct RecordBuilder {
  std::vector<FieldInfo>* fields;
  template <class F, class C>
  RecordBuilder& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    fields->push_back(detail::MakeField<C, F>(std::move(name), member));
    return *this;
  }
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
  TypeBuilder& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f = detail::MakeField<C, F>(std::move(name), member);
    // Field access goes through T*, so convert to the declaring class properly.
    auto read = f.read;
    auto write = f.write;
    f.read = [read](void* self, const json& j, LoadContext& c) {
      read(static_cast<C*>(static_cast<T*>(self)), j, c);
    };
    f.write = [write](const void* self, SaveContext& s) {
      return write(static_cast<const C*>(static_cast<const T*>(self)), s);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
  TypeBuilder& op(std::string name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    info_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& self, const Arg&) {
                           (static_cast<T&>(self).*fn)();
                         }});
    return *this;
  }

  template <class C, class A>
  TypeBuilder& op(std::string name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    info_.ops.push_back({std::move(name), detail::KindOf<A>(), [fn](Component& self, const Arg& a) {
                           (static_cast<T&>(self).*fn)(detail::ArgValue<A>(a));
                         }});
    return *this;
  }

  // Inherits the fields and operations of a registered base component type.
  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.baseType = typeid(B);
    return *this;
  }

 private:
  TypeInfo& info_;
};

// True when T (or a base between it and Component) declares its own `callback`; a callback it
// hides from outside counts as declared.
#define ENG_DECLARES(T, callback) \
  !requires { requires std::is_same_v<decltype(&T::callback), void (Component::*)()>; }

template <class T, class B>
bool Registry::Add(const char* name, void (*reflect)(B&)) {
  TypeInfo info;
  info.idlePasses = (ENG_DECLARES(T, FixedUpdate) ? 0 : 1) | (ENG_DECLARES(T, Update) ? 0 : 2) |
                    (ENG_DECLARES(T, LateUpdate) ? 0 : 4);
#undef ENG_DECLARES
  info.name = name;
  info.type = typeid(T);
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
  TypeInfo& stored = Insert(std::move(info));
  TypeBuilder<T> b(stored);
  reflect(b);
  return true;
}

template <Record T>
void Codec<T>::Read(const json& j, T& v, LoadContext& c) {
  if (!j.is_object()) c.Fail("expected an object, got " + j.dump());
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> f;
    RecordBuilder<T> b{&f};
    T::Reflect(b);
    return f;
  }();
  for (auto& item : j.items()) {
    const std::string& key = item.key();
    auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
    if (it == fields.end()) c.Fail("unknown field '" + key + "'");
    it->read(&v, item.value(), c);
  }
}

template <Record T>
json Codec<T>::Write(const T& v, SaveContext& s) {
  std::vector<FieldInfo> fields;
  RecordBuilder<T> b{&fields};
  T::Reflect(b);
  json o = json::object();
  for (auto& f : fields) o[f.name] = f.write(&v, s);
  return o;
}

}  // namespace eng

#define ENG_COMPONENT(T)                                                              \
  static void eng_reflect_##T(::eng::TypeBuilder<T>& t);                              \
  [[maybe_unused]] static const bool eng_registered_##T = ::eng::Registry::Add<T>(#T, &eng_reflect_##T); \
  static void eng_reflect_##T([[maybe_unused]] ::eng::TypeBuilder<T>& t)
