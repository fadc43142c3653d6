/*
 * Keeps an orbit as two angles and a distance, each with a desired value that input changes and a
 * current value that eases towards it. Init derives this state from the camera's present pose;
 * LateUpdate then reads the input, turns the camera, and last places it behind the target along
 * the new rotation. The position therefore depends on the rotation worked out earlier in the same
 * call.
 */
#include "menus/CameraRotate.hpp"

#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/input/Input.hpp"

namespace {

constexpr float kStep = 0.02f;

// Degrees between two directions; 0 when either is too short to have one.
float AngleBetween(eng::Vec3 a, eng::Vec3 b) {
  float d = std::sqrt(a.SqrLength() * b.SqrLength());
  if (d < 1e-15f) return 0;
  // Rounding can push the quotient slightly past 1, where acos would give NaN.
  return std::acos(eng::Clamp(eng::Dot(a, b) / d, -1, 1)) * eng::kRad2Deg;
}

// Normalised linear interpolation, the factor clamped to [0, 1].
eng::Quat Nlerp(eng::Quat a, eng::Quat b, float t) {
  t = eng::Clamp01(t);
  // A quaternion and its negative are the same rotation; flipping one when the dot product is
  // negative makes the blend take the shorter way round.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return eng::Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

}  // namespace

// Takes off at most one full turn before limiting: with limits -80 and 80, 370 becomes 10, while
// 800 becomes 440 and ends at 80.
float CameraRotate::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return eng::Clamp(angle, min, max);
}

// Fills the orbit state without moving the camera; the new position is applied in the next
// LateUpdate.
void CameraRotate::Init() {
  eng::Transform& t = transform();
  if (!targetObject) {
    eng::GameObject* target = eng::GameObject::Create("Cam Target");
    // Placing the made-up target averageDistance straight ahead means the orbit starts from where
    // the camera already stands, apart from targetOffset.
    target->transform().SetPosition(t.position() + t.forward() * averageDistance);
    targetObject = &target->transform();
  }
  currentDistance = desiredDistance = averageDistance;
  position = t.position();
  rotation = currentRotation = desiredRotation = t.rotation();
  xDeg = AngleBetween(eng::Vec3::Right(), t.right());
  yDeg = AngleBetween(eng::Vec3::Up(), t.up());
  position = targetObject->position() - (rotation * eng::Vec3::Forward() * currentDistance + targetOffset);
}

void CameraRotate::LateUpdate() {
  using eng::Input;
  eng::Transform& t = transform();
  if (Input::GetMouseButton(2) && Input::GetKey(eng::Key::LeftAlt) && Input::GetKey(eng::Key::LeftControl)) {
    desiredDistance -= Input::GetAxis("Mouse Y") * kStep * float(zoomSpeed) * 0.125f * std::fabs(desiredDistance);
  } else if (Input::GetMouseButton(0)) {
    // The frame of the press carries the pointer's jump to where it landed (a tap, a click on an
    // ad's close button across the screen), not a drag: swinging by it can put the camera under the floor.
    if (!Input::GetMouseButtonDown(0)) {
      xDeg += Input::GetAxis("Mouse X") * xSpeed * kStep;
      yDeg -= Input::GetAxis("Mouse Y") * ySpeed * kStep;
    }
    yDeg = ClampAngle(yDeg, float(yMinLimit), float(yMaxLimit));
    desiredRotation = eng::Quat::Euler(yDeg, xDeg, 0);
    currentRotation = t.rotation();
    // With the default damping of 5 the factor is 0.02 * 5 = 0.1, so each call covers a tenth of
    // the remaining turn; the idle branch doubles this to 0.2.
    rotation = Nlerp(currentRotation, desiredRotation, kStep * zoomDampening);
    t.SetRotation(rotation);
    idleTimer = 0;
    idleSmooth = 0;
  } else {
    idleTimer += kStep;
    // Idle time grows by 0.02 a call, so a rotateOnOff of 1 means about 50 calls without a drag;
    // zero or less turns the self-rotation off.
    if (idleTimer > rotateOnOff && rotateOnOff > 0) {
      // The speed ramps up from rest: the first call adds only 0.0001, and growth quickens until
      // the factor reaches 1, where an xSpeed of 200 turns 0.2 degrees a call.
      idleSmooth = eng::Clamp01(idleSmooth + (idleSmooth + kStep) * 0.005f);
      xDeg += xSpeed * 0.001f * idleSmooth;
    }
    yDeg = ClampAngle(yDeg, float(yMinLimit), float(yMaxLimit));
    desiredRotation = eng::Quat::Euler(yDeg, xDeg, 0);
    currentRotation = t.rotation();
    rotation = Nlerp(currentRotation, desiredRotation, kStep * zoomDampening * 2);
    t.SetRotation(rotation);
  }
  // The change scales with the distance, so zooming is finer close to the target.
  desiredDistance -= Input::GetAxis("Mouse ScrollWheel") * kStep * float(zoomSpeed) * std::fabs(desiredDistance);
  desiredDistance = eng::Clamp(desiredDistance, minDistance, maxDistance);
  currentDistance += (desiredDistance - currentDistance) * eng::Clamp01(kStep * zoomDampening);
  // If the target is gone, the last position is kept.
  if (targetObject) position = targetObject->position() - (rotation * eng::Vec3::Forward() * currentDistance + targetOffset);
  t.SetPosition(position);
}

ENG_COMPONENT(CameraRotate) {
  t.field("targetObject", &CameraRotate::targetObject);
  t.field("targetOffset", &CameraRotate::targetOffset);
  t.field("averageDistance", &CameraRotate::averageDistance);
  t.field("maxDistance", &CameraRotate::maxDistance);
  t.field("minDistance", &CameraRotate::minDistance);
  t.field("xSpeed", &CameraRotate::xSpeed);
  t.field("ySpeed", &CameraRotate::ySpeed);
  t.field("yMinLimit", &CameraRotate::yMinLimit);
  t.field("yMaxLimit", &CameraRotate::yMaxLimit);
  t.field("zoomSpeed", &CameraRotate::zoomSpeed);
  t.field("zoomDampening", &CameraRotate::zoomDampening);
  t.field("rotateOnOff", &CameraRotate::rotateOnOff);
  t.op("Init", &CameraRotate::Init);
}
