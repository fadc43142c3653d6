/*
 * Adds up an angle frame by frame and writes it over one axis of the rotation stored at start; the
 * other two axes keep their stored angles.
 */
#include "track/ObjectRotator.hpp"

#include <cmath>

#include "platform/engine/Time.hpp"
#include "platform/engine/Transform.hpp"

void ObjectRotator::Start() { OriginalRotate = transform().localEulerAngles(); }

void ObjectRotator::Update() {
  // Wrapped to stay small: 350 plus 90 degrees per second over 0.2 s is 368, which becomes 8.
  rotateDegree = std::fmod(rotateDegree + RotarSpeed * eng::Time::deltaTime(), 360.0f);
  eng::Vec3 e = OriginalRotate;
  switch (RotateAxis) {
    case Axis::X: e.x = rotateDegree; break;
    case Axis::Y: e.y = rotateDegree; break;
    case Axis::Z: e.z = rotateDegree; break;
  }
  transform().SetLocalEulerAngles(e);
}

ENG_COMPONENT(ObjectRotator) {
  t.field("RotateAxis", &ObjectRotator::RotateAxis);
  t.field("RotarSpeed", &ObjectRotator::RotarSpeed);
  t.field("rotateDegree", &ObjectRotator::rotateDegree);
  t.field("OriginalRotate", &ObjectRotator::OriginalRotate);
}
