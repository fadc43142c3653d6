/*
 * Passes a component's requests on to the engine, which keeps the routines, the delayed calls and
 * the enable callbacks.
 */
#include "platform/engine/Component.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"

namespace eng {

Component::~Component() { Kill(); }

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  // Setting the current state again, or changing a dead component, triggers no callback.
  if (enabled_ == enabled || !alive()) return;
  enabled_ = enabled;
  Engine::Get().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return alive() && enabled_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  // An empty handle, or one to another component's routine, is ignored.
  if (handle.state() && handle.state()->owner == this) Engine::Get().StopRoutine(handle);
}

void Component::StopAllCoroutines() { Engine::Get().StopRoutines(*this); }

void Component::Invoke(const std::string& op, float delay) {
  // A negative rate marks a one-time call; InvokeRepeating therefore raises a negative rate to 0,
  // or its call would run just once.
  Engine::Get().ScheduleInvoke(*this, op, delay, -1.0f);
}

void Component::InvokeRepeating(const std::string& op, float delay, float rate) {
  Engine::Get().ScheduleInvoke(*this, op, delay, rate < 0 ? 0.0f : rate);
}

void Component::CancelInvoke() { Engine::Get().CancelInvokes(*this, nullptr); }
void Component::CancelInvoke(const std::string& op) { Engine::Get().CancelInvokes(*this, &op); }
bool Component::IsInvoking(const std::string& op) const { return Engine::Get().IsInvoking(*this, &op); }
bool Component::IsInvoking() const { return Engine::Get().IsInvoking(*this, nullptr); }

}  // namespace eng
