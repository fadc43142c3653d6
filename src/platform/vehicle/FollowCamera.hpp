#pragma once
// The chase camera: sits `distance` behind and `height` above its car (taken from the car's
// handling when a car is given), follows it smoothly through jumps and loops, and can swing to
// a pivot pose for a moment or stop following and stay where it is.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Transform.hpp"

namespace eng {

class VehicleController;

class FollowCamera : public Component {
 public:
  Ref<Transform> target;
  float distance = 6.5f, height = 2.3f;
  float lookHeight = 1;           // m above the car's origin that the camera looks at
  float positionSmoothing = 6;    // 1/s
  float directionSmoothing = 4;   // 1/s
  float pivotSpeed = 3;           // 1/s
  bool following = true;

  void SetTarget(VehicleController* car);
  // Eases the camera's pivot towards this pose relative to the chase pose; zero position and
  // identity rotation is the normal pose.
  void SwitchPivot(Vec3 localPosition, Quat localRotation);
  void ResetPivot() { SwitchPivot({}, Quat::Identity()); }
  void StopFollowing() { following = false; }
  void StartFollowing();

  Vec3 pivotPosition() const { return pivotPos_; }
  Quat pivotRotation() const { return pivotRot_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void TargetPose(Vec3& pos, Quat& rot) const;
  bool snapped_ = false;
  Vec3 chasePos_, dir_{0, 0, 1}, up_{0, 1, 0};
  Vec3 pivotPos_, pivotGoalPos_;
  Quat pivotRot_, pivotGoalRot_;
};

}  // namespace eng
