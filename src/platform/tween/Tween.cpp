/*
 * Moves values over time for the Tween handles. Making a tween puts a shared state in the runner's
 * list, and the handle's setters write to that same state, so they still take effect after the
 * tween is made. Each frame FrameBegin arms the states, and AfterUpdate advances them, reads the
 * start value once the delay is over, applies the eased value and calls back. Ended states are
 * marked done and swept from the list after the pass.
 */
#include "platform/tween/Tween.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"

namespace eng {

struct TweenState {
  enum class Kind { Value, GraphicAlpha, GroupAlpha, Scale, Fill } kind = Kind::Value;
  Object* target = nullptr;
  std::shared_ptr<Liveness> targetLife, ownerLife;
  float from = 0, to = 0;
  Vec3 fromScale, toScale;
  bool fromSet = false, started = false, done = false;
  float duration = 0, delay = 0;
  double time = 0;  // seconds since made, delay included
  Ease ease = Ease::Linear;
  bool realTime = false;
  bool armed = false;  // set at the start of the first frame after it was made
  std::function<void(float, float)> onUpdate;
  std::function<void()> onComplete;

  // A missing life does not end the tween, as for a plain value or a tween without an owner; a
  // life whose object is null does.
  bool alive() const {
    return (!targetLife || targetLife->object) && (!ownerLife || ownerLife->object);
  }
  float Read() const {
    switch (kind) {
      case Kind::GraphicAlpha: return static_cast<Graphic*>(target)->color.a;
      case Kind::GroupAlpha: return static_cast<CanvasGroup*>(target)->alpha;
      case Kind::Fill: return static_cast<Image*>(target)->fillAmount;
      case Kind::Value:
      case Kind::Scale: break;
    }
    return from;
  }
  // Sets the target at progress `p` (eased) and returns the value the callback gets.
  float Apply(float p) {
    float v = LerpF(from, to, p);
    switch (kind) {
      case Kind::GraphicAlpha: static_cast<Graphic*>(target)->color.a = v; break;
      case Kind::GroupAlpha: static_cast<CanvasGroup*>(target)->alpha = v; break;
      case Kind::Fill: static_cast<Image*>(target)->fillAmount = v; break;
      case Kind::Scale:
        static_cast<Transform*>(target)->SetLocalScale(p >= 1 ? toScale : Lerp(fromScale, toScale, p));
        return p;
      case Kind::Value: break;
    }
    return p >= 1 ? to : v;
  }
  void Start() {
    started = true;
    if (fromSet) return;
    if (kind == Kind::Scale) fromScale = static_cast<Transform*>(target)->localScale();
    else from = Read();
  }
  float Elapsed() const { return float(std::clamp(time - delay, 0.0, double(duration))); }
  // Applies the end and calls back as a finish does.
  void Finish() {
    // Set before the callbacks, so a Stop made from one of them finds the tween over and does not
    // finish it twice.
    done = true;
    // Stop(true) can come during the delay, before the start value was read.
    if (!started) Start();
    float v = Apply(1);
    if (onUpdate) onUpdate(v, duration);
    // The per-step callback may have destroyed the target or the owner.
    if (onComplete && alive()) onComplete();
  }
};

namespace {

constexpr double kEpsilon = 1e-6;

class TweenRunner final : public Subsystem {
 public:
  TweenRunner() { current = this; }
  ~TweenRunner() override {
    if (current == this) current = nullptr;
  }
  static inline TweenRunner* current = nullptr;

  void FrameBegin() override {
    for (auto& s : tweens) s->armed = true;
  }

  void AfterUpdate() override {
    float scaled = Time::deltaTime(), real = Time::unscaledDeltaTime();
    // The count is fixed before the loop, so tweens made by callbacks wait for a later frame;
    // holding s by value keeps the state valid if the list reallocates.
    for (size_t i = 0, n = tweens.size(); i < n; ++i) {
      std::shared_ptr<TweenState> s = tweens[i];  // callbacks may add tweens
      if (s->done) continue;
      if (!s->alive()) {
        s->done = true;
        continue;
      }
      if (!s->armed) continue;
      s->time += s->realTime ? real : scaled;
      // The tolerance absorbs rounding in the summed frame times, which could otherwise cost a
      // tween one more frame.
      if (s->time + kEpsilon < s->delay) continue;
      if (!s->started) s->Start();
      // time includes the delay: with delay 0.5 and duration 0.3 the end is reached at 0.8. A zero
      // duration ends here at once, before the division below.
      if (s->time - s->delay + kEpsilon >= s->duration) {
        s->Finish();
        continue;
      }
      float v = s->Apply(Evaluate(s->ease, float((s->time - s->delay) / s->duration)));
      if (s->onUpdate) s->onUpdate(v, s->Elapsed());
    }
    // Removal waits until here because the loop above goes by index.
    std::erase_if(tweens, [](const std::shared_ptr<TweenState>& s) { return s->done; });
  }

  std::vector<std::shared_ptr<TweenState>> tweens;
};

[[maybe_unused]] const bool registered = Engine::RegisterSubsystem([] { return std::make_unique<TweenRunner>(); });

std::shared_ptr<TweenState> NewState(TweenState::Kind kind, Object* target, float to, float duration) {
  auto s = std::make_shared<TweenState>();
  s->kind = kind;
  s->target = target;
  if (target) s->targetLife = target->life();
  s->to = to;
  s->duration = std::max(duration, 0.0f);
  return s;
}

}  // namespace

Tween Tween::Make(std::shared_ptr<TweenState> s) {
  TweenRunner* runner = TweenRunner::current;
  if (!runner) {
    Log::Error("Tween made without a running engine; it does nothing");
    return Tween();
  }
  runner->tweens.push_back(s);
  return Tween(std::move(s));
}

Tween Tween::Alpha(Graphic& g, float to, float duration) {
  return Make(NewState(TweenState::Kind::GraphicAlpha, &g, to, duration));
}
Tween Tween::Alpha(CanvasGroup& g, float to, float duration) {
  return Make(NewState(TweenState::Kind::GroupAlpha, &g, to, duration));
}
Tween Tween::Fill(Image& image, float to, float duration) {
  return Make(NewState(TweenState::Kind::Fill, &image, to, duration));
}
Tween Tween::Scale(Transform& t, Vec3 to, float duration) {
  // The end of 1 and the start of 0 stand for progress; the scales themselves are kept in
  // fromScale and toScale.
  auto s = NewState(TweenState::Kind::Scale, &t, 1, duration);
  s->from = 0;
  s->toScale = to;
  return Make(std::move(s));
}
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
  auto s = NewState(TweenState::Kind::Value, nullptr, to, duration);
  s->from = from;
  s->fromSet = true;
  if (onUpdate) s->onUpdate = [f = std::move(onUpdate)](float v, float) { f(v); };
  return Make(std::move(s));
}

Tween& Tween::SetDelay(float seconds) {
  if (state_) state_->delay = std::max(seconds, 0.0f);
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool realTime) {
  if (state_) state_->realTime = realTime;
  return *this;
}
Tween& Tween::SetFrom(float from) {
  // Fixing the start makes Start() skip reading the target. A scale tween ignores this overload,
  // as its start is a Vec3.
  if (state_ && state_->kind != TweenState::Kind::Scale) state_->from = from, state_->fromSet = true;
  return *this;
}
Tween& Tween::SetFrom(Vec3 from) {
  if (state_ && state_->kind == TweenState::Kind::Scale) state_->fromScale = from, state_->fromSet = true;
  return *this;
}
Tween& Tween::SetOwner(const Object& owner) {
  if (state_) state_->ownerLife = owner.life();
  return *this;
}
Tween& Tween::OnUpdate(std::function<void(float)> f) {
  // An empty function must stay empty: wrapped in the lambda it would pass the test before the
  // call and then throw.
  if (state_) state_->onUpdate = f ? std::function<void(float, float)>([f](float v, float) { f(v); }) : nullptr;
  return *this;
}
Tween& Tween::OnUpdate(std::function<void(float, float)> f) {
  if (state_) state_->onUpdate = std::move(f);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
  if (state_) state_->onComplete = std::move(f);
  return *this;
}

bool Tween::running() const { return state_ && !state_->done && state_->alive(); }
float Tween::elapsed() const { return state_ ? state_->Elapsed() : 0.0f; }

void Tween::Stop(bool complete) {
  if (!running()) return;
  if (complete) state_->Finish();
  else state_->done = true;
}

int Tween::RunningCount() {
  TweenRunner* r = TweenRunner::current;
  if (!r) return 0;
  // Ended tweens stay in the list until the next sweep, so they are filtered out here.
  return int(std::count_if(r->tweens.begin(), r->tweens.end(),
                           [](const std::shared_ptr<TweenState>& s) { return !s->done && s->alive(); }));
}

void Tween::StopAll(const Object& target, bool complete) {
  TweenRunner* r = TweenRunner::current;
  if (!r) return;
  // A copy, because completion callbacks may add to the runner's list during the loop. The alive()
  // test also passes over a dead tween whose target's address was reused by a new object.
  auto all = r->tweens;
  for (auto& s : all)
    if (s->target == &target && !s->done && s->alive()) Tween(s).Stop(complete);
}

}  // namespace eng
