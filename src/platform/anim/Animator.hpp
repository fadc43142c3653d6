#pragma once
// Keyframed animation in data: named states, each a set of tracks that move one property of the
// animator's object or of a descendant (by path) over time. Properties: position, rotation
// (Euler angles), scale (local, x y z) and alpha (the canvas group on the object if it has one,
// else its graphic). Values between keys are interpolated linearly; before the first key a track
// holds the first value, after the last the last.
//
//   {"type": "Animator", "defaultState": "Idle", "states": [
//     {"name": "BLINK", "loop": false, "tracks": [
//       {"property": "Alpha", "keys": [{"time": 0, "value": [1]}, {"time": 0.1, "value": [0.3]},
//                                       {"time": 0.2, "value": [1]}]}]}]}
//
// Play(name) starts a state from its beginning (again when it is already playing). `speed`
// multiplies time; `updateMode` picks scaled (Normal) or real time (UnscaledTime, for screens
// shown while the game is paused). A state's length is its last key's time unless set.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

enum class AnimProperty { Position, Rotation, Scale, Alpha };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimKey {
  float time = 0;
  std::vector<float> value;  // three numbers, or one for alpha
  static void Reflect(RecordBuilder<AnimKey>& t) { t.field("time", &AnimKey::time).field("value", &AnimKey::value); }
};

struct AnimTrack {
  std::string path;  // descendant of the animator's object; empty for the object itself
  AnimProperty property = AnimProperty::Position;
  std::vector<AnimKey> keys;
  static void Reflect(RecordBuilder<AnimTrack>& t) {
    t.field("path", &AnimTrack::path).field("property", &AnimTrack::property).field("keys", &AnimTrack::keys);
  }
};

struct AnimState {
  std::string name;
  bool loop = false;
  float length = 0;
  std::vector<AnimTrack> tracks;
  static void Reflect(RecordBuilder<AnimState>& t) {
    t.field("name", &AnimState::name).field("loop", &AnimState::loop).field("length", &AnimState::length);
    t.field("tracks", &AnimState::tracks);
  }
};

class Animator final : public Component {
 public:
  std::vector<AnimState> states;
  std::string defaultState;
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Starts the state from its beginning; a name that is no state logs a warning and changes nothing.
  void Play(const std::string& state);
  bool HasState(const std::string& state) const;
  // The state last played (empty before any).
  const std::string& currentState() const { return current_; }
  // Seconds into the current state (within its length, for a looping one).
  float stateTime() const { return float(time_); }
  // A state is playing until a non-looping one has reached its end.
  bool isPlaying() const { return playing_; }

  void Start() override;
  void Update() override;

 private:
  const AnimState* Find(const std::string& name) const;
  void Sample();
  float Length(const AnimState& s) const;

  std::string current_;
  std::string reportedMissing_;  // the last missing state named, logged once
  int stateIndex_ = -1;
  double time_ = 0;
  bool playing_ = false;
  std::vector<Ref<Transform>> targets_;  // per track of the current state
};

}  // namespace eng

ENG_ENUM(eng::AnimProperty, Position, Rotation, Scale, Alpha);
ENG_ENUM(eng::AnimatorUpdateMode, Normal, UnscaledTime);
