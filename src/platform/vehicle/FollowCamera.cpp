#include "platform/vehicle/FollowCamera.hpp"

#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/VehicleSceneManager.hpp"

namespace eng {

void FollowCamera::SetTarget(VehicleController* car) {
  target = car ? &car->transform() : nullptr;
  if (car) {
    distance = car->handling.cameraDistance;
    height = car->handling.cameraHeight;
  }
  snapped_ = false;
}

void FollowCamera::SwitchPivot(Vec3 localPosition, Quat localRotation) {
  pivotGoalPos_ = localPosition;
  pivotGoalRot_ = localRotation;
}

void FollowCamera::StartFollowing() {
  following = true;
  snapped_ = false;
}

void FollowCamera::Start() {
  if (target) return;
  if (VehicleSceneManager* m = VehicleSceneManager::Instance(); m && m->activePlayerVehicle)
    SetTarget(m->activePlayerVehicle.get());
}

void FollowCamera::TargetPose(Vec3& pos, Quat& rot) const {
  Transform* t = target.get();
  if (auto* rb = t->gameObject().GetComponent<Rigidbody>()) {
    pos = rb->InterpolatedPosition();
    rot = rb->InterpolatedRotation();
  } else {
    pos = t->position();
    rot = t->rotation();
  }
}

void FollowCamera::LateUpdate() {
  float dt = Time::deltaTime();
  float pivotBlend = 1 - std::exp(-pivotSpeed * dt);
  pivotPos_ = Lerp(pivotPos_, pivotGoalPos_, pivotBlend);
  pivotRot_ = Slerp(pivotRot_, pivotGoalRot_, pivotBlend);
  if (!following || !target) return;

  Vec3 carPos;
  Quat carRot;
  TargetPose(carPos, carRot);
  Vec3 carUp = carRot * Vec3::Up();
  Vec3 wantDir = carRot * Vec3::Forward();
  if (auto* rb = target->gameObject().GetComponent<Rigidbody>(); rb && rb->velocity().Length() > 5)
    wantDir = rb->velocity().Normalized();
  if (!snapped_) {
    dir_ = wantDir;
    up_ = carUp;
  } else {
    float blend = 1 - std::exp(-directionSmoothing * dt);
    dir_ = Lerp(dir_, wantDir, blend).Normalized();
    up_ = Lerp(up_, carUp, blend).Normalized();
    if (dir_.SqrLength() == 0) dir_ = wantDir;
    if (up_.SqrLength() == 0) up_ = Vec3::Up();
  }
  Vec3 desired = carPos - dir_ * distance + up_ * height;
  chasePos_ = snapped_ ? Lerp(chasePos_, desired, 1 - std::exp(-positionSmoothing * dt)) : desired;
  snapped_ = true;
  Vec3 look = carPos + up_ * lookHeight - chasePos_;
  Quat chaseRot = look.SqrLength() > 1e-6f ? Quat::LookRotation(look, up_) : transform().rotation();
  transform().SetPositionAndRotation(chasePos_ + chaseRot * pivotPos_, chaseRot * pivotRot_);
}

}  // namespace eng

using namespace eng;

ENG_COMPONENT(FollowCamera) {
  t.field("target", &FollowCamera::target);
  t.field("distance", &FollowCamera::distance);
  t.field("height", &FollowCamera::height);
  t.field("lookHeight", &FollowCamera::lookHeight);
  t.field("positionSmoothing", &FollowCamera::positionSmoothing);
  t.field("directionSmoothing", &FollowCamera::directionSmoothing);
  t.field("pivotSpeed", &FollowCamera::pivotSpeed);
  t.op("StopFollowing", &FollowCamera::StopFollowing);
  t.op("StartFollowing", &FollowCamera::StartFollowing);
  t.op("ResetPivot", &FollowCamera::ResetPivot);
}
