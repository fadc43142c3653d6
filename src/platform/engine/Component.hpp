#pragma once
// Behaviour attached to a GameObject. The engine calls, in this order: Awake when created (or on
// first activation), OnEnable when it becomes active, Start before its first frame, then every
// frame Update and LateUpdate and every physics step FixedUpdate; OnDisable when it becomes
// inactive and OnDestroy when destroyed. Inactive or disabled components get no frame calls.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const TypeInfo* type() const { return type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Runs `routine` now up to its first wait; it then resumes between frames. It belongs to this
  // component: it stops when the component is destroyed or its object becomes inactive.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Calls this component's operation `op` (registered by name) after `delay` seconds of scaled
  // time, and then every `rate` seconds for the repeating form.
  void Invoke(const std::string& op, float delay);
  void InvokeRepeating(const std::string& op, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& op);
  bool IsInvoking(const std::string& op) const;
  bool IsInvoking() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults tell the engine that this component has nothing to do in that pass.
  virtual void Update() { idlePasses_ |= 2; }
  virtual void LateUpdate() { idlePasses_ |= 4; }
  virtual void FixedUpdate() { idlePasses_ |= 1; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool startQueued_ = false;
  size_t slot_ = 0;  // index in the engine's component list
  unsigned char idlePasses_ = 0;  // bit per frame pass (see Engine::ForEachComponent) it has no work in
  bool gone_ = false;             // destroyed; freed at the end of the frame
};

}  // namespace eng
