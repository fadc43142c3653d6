/*
 * Keeps its own running angle, read from the transform once at Start, and writes it back every
 * frame.
 */
#include "track/Rotate.hpp"

#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/Transform.hpp"

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
  angle.y += 100 * eng::Time::deltaTime();
  transform().SetEulerAngles(angle);
}

ENG_COMPONENT(Rotate) { t.field("angle", &Rotate::angle); }
