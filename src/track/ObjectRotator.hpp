#pragma once
// Spins an object about one chosen local axis at a set speed.
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"

class ObjectRotator : public eng::Component {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  Axis RotateAxis = Axis::X;
  float RotarSpeed = 0;    // degrees per second
  float rotateDegree = 0;  // current angle about RotateAxis
  eng::Vec3 OriginalRotate;

  void Start() override;
  void Update() override;
};

ENG_ENUM(ObjectRotator::Axis, X, Y, Z);
