#include "platform/vehicle/FollowCamera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Physics.hpp"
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

float FollowCamera::Reach(Vec3 from, Vec3 dir, float full) const {
  auto* rb = target->gameObject().GetComponent<Rigidbody>();
  // Other cars and loose props do not push the camera in: they pass by.
  RaycastHit hit;
  return Physics::SphereCast(from, clipRadius, dir, full, hit, Physics::kAllLayers, rb, true) ? hit.distance : full;
}

Vec3 FollowCamera::Unblocked(Vec3 look, Vec3 wanted, float dt) {
  Vec3 back = wanted - look;
  float full = back.Length();
  if (full < 1e-3f) return wanted;
  Vec3 dir = back * (1 / full);
  float allowed = Reach(look, dir, full);
  // In at once, out gently, so the view does not pump along a row of posts.
  if (clearDistance_ < 0 || allowed < clearDistance_) clearDistance_ = allowed;
  else clearDistance_ = std::min(allowed, clearDistance_ + (full - clearDistance_) * (1 - std::exp(-3 * dt)) + dt);
  if (clearDistance_ >= full) {
    clearDistance_ = -1;
    return wanted;
  }
  return look + dir * clearDistance_;
}

void FollowCamera::LateUpdate() {
  // The view is only drawn: where nothing is drawn the camera is not posed (the game never reads
  // its pose, and keeping it out of the world is a sphere sweep a frame).
  if (!Application::buildsDrawData()) return;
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
  auto* rb = target->gameObject().GetComponent<Rigidbody>();
  float speed = rb ? rb->velocity().Length() : 0;
  if (speed > 5) wantDir = rb->velocity() * (1 / speed);
  // Faster than any car drives: the car was put somewhere else.
  if (snapped_ && Distance(carPos, lastCarPos_) > std::max(8.0f, speed * dt * 4)) snapped_ = false;
  lastCarPos_ = carPos;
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
  if (!snapped_) clearDistance_ = -1;
  chasePos_ = snapped_ ? Lerp(chasePos_, desired, 1 - std::exp(-positionSmoothing * dt)) : desired;
  snapped_ = true;
  Vec3 focus = carPos + up_ * lookHeight;
  Vec3 eye = Unblocked(focus, chasePos_, dt);
  Vec3 ahead = dir_ * std::min(speed * lookAhead, maxLookAhead);
  Vec3 look = focus + ahead - eye;
  Quat chaseRot = look.SqrLength() > 1e-6f ? Quat::LookRotation(look, up_) : transform().rotation();
  // A swung pose (a loop's side view) is kept out of the world too, seen from the car; it stops
  // at once where the way is blocked, as the swing is slow already.
  Vec3 swung = eye + chaseRot * pivotPos_;
  Vec3 out = swung - focus;
  if (pivotPos_.SqrLength() > 1e-6f && out.SqrLength() > 1e-6f) {
    float full = out.Length();
    swung = focus + out * (Reach(focus, out * (1 / full), full) / full);
  }
  transform().SetPositionAndRotation(swung, chaseRot * pivotRot_);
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
  t.field("clipRadius", &FollowCamera::clipRadius);
  t.field("lookAhead", &FollowCamera::lookAhead);
  t.field("maxLookAhead", &FollowCamera::maxLookAhead);
  t.op("StopFollowing", &FollowCamera::StopFollowing);
  t.op("StartFollowing", &FollowCamera::StartFollowing);
  t.op("ResetPivot", &FollowCamera::ResetPivot);
}
