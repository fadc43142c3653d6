/*
 * Places each axle mesh anew from its two wheel joints on every update, front and rear
 * independently.
 */
#include "track/AxcelAdjuster.hpp"

#include "platform/engine/Registry.hpp"

void AxcelAdjuster::Update() {
  Adjust(frontAxcel.get(), frontLeftAxcelJoint.get(), frontRightAxcelJoint.get());
  Adjust(rearAxcel.get(), rearLeftAxcelJoint.get(), rearRightAxcelJoint.get());
}

void AxcelAdjuster::Adjust(eng::Transform* axle, eng::Transform* left, eng::Transform* right) {
  // A car with only one axle set up still works, as the incomplete one is skipped.
  if (!axle || !left || !right) return;
  eng::Vec3 l = left->position(), r = right->position();
  axle->SetPosition((l + r) * 0.5f);
  // LookRotation points the forward axis from the right joint to the left; the quarter turn then
  // lays the mesh's sideways axis along that line instead. The car's own up direction keeps the
  // axle from rolling when the car tilts.
  axle->SetRotation(eng::Quat::LookRotation(l - r, transform().up()) * eng::Quat::AngleAxis(90, eng::Vec3::Up()));
}

ENG_COMPONENT(AxcelAdjuster) {
  t.field("frontAxcel", &AxcelAdjuster::frontAxcel);
  t.field("rearAxcel", &AxcelAdjuster::rearAxcel);
  t.field("frontLeftAxcelJoint", &AxcelAdjuster::frontLeftAxcelJoint);
  t.field("frontRightAxcelJoint", &AxcelAdjuster::frontRightAxcelJoint);
  t.field("rearLeftAxcelJoint", &AxcelAdjuster::rearLeftAxcelJoint);
  t.field("rearRightAxcelJoint", &AxcelAdjuster::rearRightAxcelJoint);
}
