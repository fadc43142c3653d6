#pragma once
// Keeps a car's visible front and rear axle meshes centred between their wheels and turned
// along them.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Transform.hpp"

class AxcelAdjuster : public eng::Component {
 public:
  eng::Ref<eng::Transform> frontAxcel, rearAxcel;
  eng::Ref<eng::Transform> frontLeftAxcelJoint, frontRightAxcelJoint;
  eng::Ref<eng::Transform> rearLeftAxcelJoint, rearRightAxcelJoint;

  void Update() override;

 private:
  void Adjust(eng::Transform* axle, eng::Transform* left, eng::Transform* right);
};
