#pragma once
// Routines: C++20 coroutines that wait and resume between frames. A routine function returns
// `Routine` and waits with co_await on one of the waits below:
//   co_await WaitForSeconds(2);           scaled time
//   co_await WaitForSecondsRealtime(2);   real time, ignores the time scale
//   co_await NextFrame();                 resumes in the next frame
//   co_await WaitUntil([&] { return done; });
//   co_await asyncOperation;              a scene loading asynchronously
//   co_await otherRoutineHandle;          another routine's end
// A routine never resumes in the frame in which it started waiting.
//
// GCC 12 destroys a lambda written inside a co_await expression twice, so a lambda that holds
// an owning value (a shared_ptr, a string) must be named before the wait:
//   auto ready = [offer] { return offer->done; };
//   co_await WaitUntil(ready);
// Lambdas that capture only references, plain pointers and numbers are safe inline.
#include <coroutine>
#include <functional>
#include <memory>

namespace eng {

class Component;
struct AsyncOperation;
struct RoutineState;

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};

// What a suspended routine waits for.
struct Wait {
  enum class Kind { Frame, ScaledTime, RealTime, Condition, Operation, Routine } kind = Kind::Frame;
  double until = 0;
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;
  std::shared_ptr<RoutineState> routine;
};

// Handle to a started routine; empty when starting failed.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(std::shared_ptr<AsyncOperation> op);
    std::suspend_always await_transform(const RoutineHandle& h);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  // Hands the coroutine over to the scheduler.
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// A started routine, owned by the engine's scheduler.
struct RoutineState {
  std::coroutine_handle<Routine::promise_type> handle;
  Component* owner = nullptr;
  std::shared_ptr<struct Liveness> ownerLife;
  long suspendedFrame = 0;
  bool done = false;
  bool resuming = false;
  bool stopRequested = false;
  ~RoutineState();
};

}  // namespace eng
