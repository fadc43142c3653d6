#pragma once
// The chase camera: sits `distance` behind and `height` above its car (taken from the car's
// handling when a car is given), follows it smoothly through jumps and loops, and can swing to
// a pivot pose for a moment or stop following and stay where it is.
//
// It never looks through the world: a sphere of `clipRadius` cast from the car back to the
// camera stops at the first track piece or prop on the way and the camera comes in front of
// it at once, easing back out once the way is clear. At speed it looks a little ahead of the
// car. A car that jumps far in one frame (a reset) is followed at once, not chased.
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
  float clipRadius = 0.35f;       // m; a little more than the near clip plane
  float lookAhead = 0.04f;        // m ahead of the car per m/s of speed
  float maxLookAhead = 2.5f;      // m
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
  // How far the camera's sphere goes from `from` along `dir` (up to `full`) before the world.
  float Reach(Vec3 from, Vec3 dir, float full) const;
  // The camera's place after the sweep from `look` towards `wanted`.
  Vec3 Unblocked(Vec3 look, Vec3 wanted, float dt);
  bool snapped_ = false;
  Vec3 chasePos_, dir_{0, 0, 1}, up_{0, 1, 0};
  Vec3 lastCarPos_;
  float clearDistance_ = -1;  // how far out the camera may sit now; below 0: all the way
  Vec3 pivotPos_, pivotGoalPos_;
  Quat pivotRot_, pivotGoalRot_;
};

}  // namespace eng
