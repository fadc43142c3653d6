/*
 * Each co_await passes through an await_transform, which overwrites the promise's single wait and
 * then suspends, so the record is complete before control returns to the resumer. A coroutine
 * frame belongs to its Routine until Release; a RoutineState destroys the one it holds.
 */
#include "platform/engine/Routine.hpp"

#include <exception>

#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"

namespace eng {

bool RoutineHandle::running() const { return state_ && !state_->done; }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    // Emptied so that the source's destructor does not destroy the same frame again.
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  // Rethrowing reveals the exception's type; both handlers swallow it, so the routine moves on to
  // its final suspend.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an error: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown error");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  // The deadline is absolute: a 2 s wait begun at scaled time 10 stores 12.
  wait = Wait{Wait::Kind::ScaledTime, Time::time() + w.seconds, {}, {}, {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Wait{Wait::Kind::RealTime, Time::realtimeSinceStartup() + w.seconds, {}, {}, {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait{};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait{Wait::Kind::Condition, 0, std::move(w.condition), {}, {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
  wait = Wait{Wait::Kind::Operation, 0, {}, std::move(op), {}};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(const RoutineHandle& h) {
  wait = Wait{Wait::Kind::Routine, 0, {}, {}, h.state()};
  return {};
}

RoutineState::~RoutineState() {
  // final_suspend suspends, so even a finished frame stays allocated until destroyed.
  if (handle) handle.destroy();
}

}  // namespace eng
