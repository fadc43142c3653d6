#pragma once
// The finish trigger of a test track: when the player's car first crosses it, prints and logs
// "finish" with the time since the track started; a bot run ends there.
#include <string>

#include "platform/engine/Component.hpp"

namespace eng {

class FinishLine : public Component {
 public:
  std::string playerTag = "Player";
  bool finished = false;
  float elapsed = 0;  // seconds from the track's start to the crossing

  static int crossings;  // finishes in this process
  static int started;    // finish lines that have started in this process

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  double startTime_ = 0;
};

}  // namespace eng
