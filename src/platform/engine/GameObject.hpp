#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Transform.hpp"

namespace eng {

struct TypeInfo;
struct Arg;
class GameObject;

// An object's tag: reads as its text; assigning one keeps the engine's index of objects by tag,
// which the tag searches use, up to date.
class Tag {
 public:
  Tag(const Tag&) = delete;
  Tag& operator=(std::string value);
  Tag& operator=(const Tag& other) { return *this = other.value_; }
  operator const std::string&() const { return value_; }
  const std::string& str() const { return value_; }
  friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }

 private:
  friend class GameObject;
  explicit Tag(GameObject& owner) : owner_(&owner) {}
  GameObject* owner_;
  std::string value_ = "Untagged";
};

class GameObject final : public Object {
 public:
  std::string name;
  Tag tag{*this};
  int layer = 0;

  ~GameObject() override;

  // Creates an object in the active scene (under `parent` when given).
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Scene this object belongs to (its root's); -1 for objects kept across scene loads.
  int sceneHandle() const;

  template <class T>
  T* AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    Attach(std::move(c), typeid(T));
    return raw;
  }
  // Adds a component of a registered type by its type record.
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (c->alive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->alive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // First component of the registered type (or a type derived from it).
  Component* GetComponent(const TypeInfo& type) const;

  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject& g) {
      if (!found) found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const GameObject& g) {
      for (T* c : g.GetComponents<T>()) out.push_back(c);
      return true;
    });
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Counts the components ever added to this object: a cache of its components is stale when it moves.
  unsigned componentsAdded() const { return componentsAdded_; }

  // Calls the operation `op` on every component of this object that has one by that name.
  // Returns how many were called.
  int SendMessage(const std::string& op, const Arg& arg);
  int SendMessage(const std::string& op);

  // Active objects only, as the game's searches expect.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Engine;
  friend class Transform;
  GameObject();
  void Attach(std::unique_ptr<Component> c, std::type_index type);
  void OnParentChanged();
  // Visits this object and its descendants while `f` returns true; skips inactive subtrees unless asked.
  template <class F>
  bool VisitTree(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!f(*this)) return false;
    for (Transform* c : transform_.children())
      if (!c->gameObject().VisitTree(includeInactive, f)) return false;
    return true;
  }

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  unsigned componentsAdded_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool building_ = false;  // created by a layout that has not been activated yet
  int scene_ = 0;
  std::uint64_t serial_ = 0;  // creation order
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

// Switches `object` on or off; an empty reference (unset, or its object destroyed) is left alone.
inline void Show(const Ref<GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace eng
