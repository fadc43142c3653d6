#pragma once
// The showroom camera: orbits a target point, turned by dragging, zoomed by the scroll wheel,
// and circling by itself after a short idle time. Every change uses the fixed step 0.02.
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Transform.hpp"

class CameraRotate : public eng::Component {
 public:
  eng::Ref<eng::Transform> targetObject;
  eng::Vec3 targetOffset;
  float averageDistance = 5;
  float maxDistance = 20;
  float minDistance = 0.6f;
  float xSpeed = 200;
  float ySpeed = 200;
  int yMinLimit = -80;
  int yMaxLimit = 80;
  int zoomSpeed = 40;
  float zoomDampening = 5;
  float rotateOnOff = 1;

  float xDeg = 0, yDeg = 0;
  float currentDistance = 0, desiredDistance = 0;
  eng::Quat currentRotation, desiredRotation, rotation;
  eng::Vec3 position;
  float idleTimer = 0, idleSmooth = 0;

  static float ClampAngle(float angle, float min, float max);
  void Init();
  void OnEnable() override { Init(); }
  void LateUpdate() override;
};
