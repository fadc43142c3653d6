#pragma once
// A volume where the game slows down and the follow camera swings to a dramatic pose for a
// moment (jumps, loops), with a voice line.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/vehicle/FollowCamera.hpp"

class CameraAngleChanger : public eng::Component {
 public:
  static constexpr float voiceOverDelay = 1.3f;  // s of scaled time after entry

  eng::Ref<eng::FollowCamera> playerCamera;
  eng::Ref<eng::Transform> cameraPositionToReach;  // its local pose is the pivot to swing to
  float resetTime = 2;                             // s of scaled time the pose is held
  float slowDownTimescale = 0.5f;
  std::vector<std::string> voiceOvers;  // clip paths under assets/

  // Normal camera pose and full speed again.
  void ResetCamera();
  void PlayVoiceOver();

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
};
