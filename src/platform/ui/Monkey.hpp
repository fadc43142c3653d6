#pragma once
// --monkey SEED: the exerciser of phone apps. Every frame it may tap one of the elements the
// current scene shows (buttons, toggles, sliders, lists, text fields, the driving buttons) or a
// random point, drag, scroll, hold keys (Escape, the back key, among them), put fingers down,
// type text or push the gamepad's axes, all through eng::Input as the platform's events arrive,
// on whatever scene the game goes to. SEED fixes the run's random draws, the monkey's and the
// game's, so a run repeats exactly. The run ends after --frames N as usual; a summary line of
// what it did goes to standard output.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/input/Input.hpp"

namespace eng {

class Monkey final : public Subsystem {
 public:
  Monkey() = default;
  // After the frame's input has ended: what the player does before the next frame.
  void AfterLateUpdate() override;

  // Actions done so far by kind ("tap", "key", ...), and the scenes seen, in order of arrival.
  const std::map<std::string, int>& actions() const { return actions_; }
  const std::vector<std::string>& scenes() const { return scenes_; }
  std::string Summary() const;

 private:
  struct Finger {
    int id;
    Vec2 position, step;
    int frames;  // left to hold
  };
  void Start();
  void Continue();
  bool TapElement();
  void Count(const char* what) { ++actions_[what]; }
  Vec2 RandomPoint() const;

  // A press of the primary pointer in progress: moves by `step` each frame, released at 0.
  bool pointerDown_ = false;
  Vec2 pointer_, pointerStep_;
  int pointerFrames_ = 0;
  std::vector<std::pair<Key, int>> heldKeys_;  // key, frames left
  std::vector<Finger> fingers_;
  int nextFinger_ = 1;
  int axisFrames_ = 0;
  int idleFrames_ = 0;
  std::map<std::string, int> actions_;
  std::vector<std::string> scenes_;
};

}  // namespace eng
