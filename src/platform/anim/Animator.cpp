/*
 * Plays keyframed states by writing sampled values straight to transforms, canvas groups and
 * graphics. Play looks up the state, resolves one target per track and applies the pose at time
 * zero; Update then advances the time and samples again until a non-looping state ends. Sample
 * relies on targets_ having the same order as the state's tracks, so both must change together.
 */
#include "platform/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"

namespace eng {
namespace {

// The track's value at `t`, into out[0..2].
void SampleTrack(const AnimTrack& track, float t, float out[3]) {
  // Needs at least one key, which Sample checks, and keys in ascending time. With value 1 at time
  // 0 and 0.3 at 0.1, t = 0.05 is halfway and gives 0.65.
  const auto& keys = track.keys;
  // Components a key leaves out read as 0, so a one-number alpha key is valid.
  auto read = [](const AnimKey& k, int i) { return i < int(k.value.size()) ? k.value[size_t(i)] : 0.0f; };
  // Finds the first key later than t. Of several keys at the same time the last one wins, which
  // allows a sudden jump.
  size_t next = 0;
  while (next < keys.size() && keys[next].time <= t) ++next;
  for (int i = 0; i < 3; ++i) {
    if (next == 0) out[i] = read(keys.front(), i);
    else if (next == keys.size()) out[i] = read(keys.back(), i);
    else {
      const AnimKey& a = keys[next - 1];
      const AnimKey& b = keys[next];
      float span = b.time - a.time;
      out[i] = LerpF(read(a, i), read(b, i), span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
}

}  // namespace

const AnimState* Animator::Find(const std::string& name) const {
  for (const AnimState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::HasState(const std::string& state) const { return Find(state) != nullptr; }

float Animator::Length(const AnimState& s) const {
  // A set length wins even when it is shorter than the last key, which cuts the state off there.
  if (s.length > 0) return s.length;
  float end = 0;
  for (const AnimTrack& t : s.tracks)
    for (const AnimKey& k : t.keys) end = std::max(end, k.time);
  return end;
}

void Animator::Play(const std::string& state) {
  const AnimState* s = Find(state);
  if (!s) {
    // Keeps a caller that asks for the same missing state every frame from flooding the log.
    if (reportedMissing_ != state) Log::Warning("Animator on '" + gameObject().name + "' has no state '" + state + "'");
    reportedMissing_ = state;
    return;
  }
  current_ = state;
  stateIndex_ = int(s - states.data());
  time_ = 0;
  playing_ = true;
  targets_.clear();
  for (const AnimTrack& t : s->tracks) {
    Transform* target = t.path.empty() ? &transform() : transform().Find(t.path);
    if (!target) Log::Warning("Animator on '" + gameObject().name + "': state '" + state + "' animates missing '" + t.path + "'");
    // A missing target is stored too, so that the indices still match the tracks; Sample skips it.
    targets_.emplace_back(target);
  }
  Sample();
}

void Animator::Start() {
  // A state played before Start is kept instead of being replaced by the default.
  if (!defaultState.empty() && current_.empty()) Play(defaultState);
}

void Animator::Update() {
  if (!playing_ || stateIndex_ < 0 || stateIndex_ >= int(states.size())) return;
  const AnimState& s = states[size_t(stateIndex_)];
  float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  time_ += double(dt) * double(speed);
  float length = Length(s);
  // A looping state keeps its overshoot: with length 0.2, time 0.25 continues at 0.05. Otherwise
  // time stops exactly at the end, and the Sample below still writes that final pose. A loop of
  // zero length also stops here, since fmod cannot divide by zero.
  if (time_ >= length) {
    if (s.loop && length > 0) time_ = std::fmod(time_, double(length));
    else time_ = length, playing_ = false;
  }
  Sample();
}

void Animator::Sample() {
  const AnimState& s = states[size_t(stateIndex_)];
  for (size_t i = 0; i < s.tracks.size() && i < targets_.size(); ++i) {
    const AnimTrack& track = s.tracks[i];
    Transform* target = targets_[i].get();
    if (!target || track.keys.empty()) continue;
    float v[3];
    SampleTrack(track, float(time_), v);
    switch (track.property) {
      case AnimProperty::Position: target->SetLocalPosition({v[0], v[1], v[2]}); break;
      case AnimProperty::Rotation: target->SetLocalEulerAngles({v[0], v[1], v[2]}); break;
      case AnimProperty::Scale: target->SetLocalScale({v[0], v[1], v[2]}); break;
      case AnimProperty::Alpha:
        if (auto* group = target->gameObject().GetComponent<CanvasGroup>()) group->alpha = v[0];
        else if (auto* graphic = target->gameObject().GetComponent<Graphic>()) graphic->color.a = v[0];
        break;
    }
  }
}

ENG_COMPONENT(Animator) {
  t.field("states", &Animator::states);
  t.field("defaultState", &Animator::defaultState);
  t.field("speed", &Animator::speed);
  t.field("updateMode", &Animator::updateMode);
  t.op("Play", &Animator::Play);
}

}  // namespace eng
