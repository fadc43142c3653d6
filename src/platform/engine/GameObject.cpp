/*
 * Keeps an object's components, active flag, scene and tag, and answers lookups by type, name and
 * tag. Changes are stored here first and then reported to the engine, which must therefore exist.
 * Type lookups and messages rely on the registry entry that Attach stores in each component.
 */
#include "platform/engine/GameObject.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"

#include <utility>

namespace eng {

GameObject::GameObject() : transform_(*this) {}

GameObject::~GameObject() {
  // Components are destroyed while the object's other members, such as its transform, still exist.
  components_.clear();
  Kill();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  return Engine::Get().CreateObject(name, parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !alive()) return;
  activeSelf_ = active;
  Engine::Get().OnActiveChanged(*this);
}

void GameObject::OnParentChanged() {
  // Only this object's copy is updated, not those of its descendants; an object that becomes a
  // root keeps the scene it had.
  if (transform_.parent_) scene_ = transform_.parent_->gameObject().scene_;
  Engine::Get().OnActiveChanged(*this);
}

int GameObject::sceneHandle() const {
  // Asks the root, since MarkPersistent changes the root alone and a child's own value may be out
  // of date.
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().scene_;
}

void GameObject::Attach(std::unique_ptr<Component> c, std::type_index type) {
  c->owner_ = this;
  c->type_ = Registry::Find(type);
  // An unregistered type leaves type_ null; GetComponent by TypeInfo and SendMessage then skip the
  // component.
  if (c->type_) c->idlePasses_ = c->type_->idlePasses;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  ++componentsAdded_;
  // Comes last, so the engine sees the component with its owner and type set and already in the
  // list.
  Engine::Get().OnComponentAdded(*raw);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("Component type '" + type.name + "' cannot be created");
    return nullptr;
  }
  auto c = type.create();
  Component* raw = c.get();
  Attach(std::move(c), type.type);
  return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (c->alive() && c->type_ && c->type_->IsA(type)) return c.get();
  return nullptr;
}

int GameObject::SendMessage(const std::string& op, const Arg& arg) {
  int called = 0;
  Ref<GameObject> self(this);
  // Goes by index because an operation may attach components and move the vector's storage; those
  // added meanwhile are reached too.
  for (size_t i = 0; i < components_.size() && self; ++i) {
    Component* c = components_[i].get();
    if (c->alive() && c->type_ && c->type_->FindOp(op)) {
      CallOperation(*c, op, arg);
      ++called;
    }
  }
  return called;
}

int GameObject::SendMessage(const std::string& op) { return SendMessage(op, Arg{}); }

GameObject* GameObject::Find(std::string_view nameOrPath) {
  size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  GameObject* found = nullptr;
  Engine::Get().FirstObject([&](GameObject& g) {
    if (!g.activeInHierarchy_) return false;
    if (slash == std::string_view::npos) {
      if (g.name == nameOrPath) found = &g;
    } else if (!g.transform_.parent() && g.name == first) {
      Transform* t = g.transform_.Find(nameOrPath.substr(slash + 1));
      if (t && t->gameObject().activeInHierarchy_) found = &t->gameObject();
    }
    // If the rest of the path is missing or inactive under one root, later roots of the same name
    // are tried.
    return found != nullptr;
  });
  return found;
}

Tag& Tag::operator=(std::string value) {
  if (value == value_) return *this;
  // The new tag is in place before the engine is told, and the old one is passed along.
  std::string old = std::exchange(value_, std::move(value));
  Engine::Get().OnTagChanged(*owner_, old);
  return *this;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* g : Engine::Get().Tagged(tag))
    if (g->alive() && g->activeInHierarchy_) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : Engine::Get().Tagged(tag))
    if (g->alive() && g->activeInHierarchy_) out.push_back(g);
  // The result is a copy, so the caller may retag or destroy objects while going through it.
  return out;
}

}  // namespace eng
