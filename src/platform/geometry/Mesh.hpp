#pragma once
// A drawable triangle mesh as the renderer takes it, and the component that holds one.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace eng {

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;  // three per triangle, clockwise seen from the front
  Color color;
  // A mesh merged from parts of several looks carries each part's look in its vertices, so
  // that it is drawn at once: a colour that multiplies `color`, and a surface (emission in
  // rgb, smoothness in a) added to the material's. Both empty, or one per position.
  std::vector<Color> colors;
  std::vector<Color> surfaces;

  size_t triangleCount() const { return indices.size() / 3; }
  // Appends a quad a-b-c-d (clockwise seen from the front) with a flat normal.
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvA = {0, 0}, Vec2 uvC = {1, 1});
  // Appends `part`, scaled by `scale`, turned by `rotation` and moved to `at`, each of its
  // vertices wearing `color` (times the part's own vertex colours) and `surface`.
  void AppendPart(const Mesh& part, Vec3 at, Quat rotation, float scale, Color color, Color surface);
};

// The drawn mesh of an object; track pieces fill it when they wake.
class MeshFilter : public Component {
 public:
  std::shared_ptr<const Mesh> mesh;
};

}  // namespace eng
