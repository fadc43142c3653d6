#pragma once
// Simple solids for cars and props, made when the object wakes into its MeshFilter (added when
// missing): a box, a cylinder standing on the y axis, a sphere, or a wedge (a box whose top
// slopes down towards +z). `size` is the bounding box in metres, centred on `center`.
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

struct Mesh;

enum class PrimitiveShape { Box, Cylinder, Sphere, Wedge };

class PrimitiveMesh final : public Component {
 public:
  PrimitiveShape shape = PrimitiveShape::Box;
  Vec3 size{1, 1, 1};
  Vec3 center;
  int segments = 16;  // around cylinders and spheres
  Color color{0.8f, 0.8f, 0.8f, 1};

  void Awake() override;
  // The mesh of these settings, triangles clockwise seen from outside.
  Mesh Build() const;
};

}  // namespace eng

ENG_ENUM(eng::PrimitiveShape, Box, Cylinder, Sphere, Wedge);
