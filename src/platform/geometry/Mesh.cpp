/*
 * Grows a mesh in place: both methods note the current vertex count as a base, push vertices, then
 * push indices offset by that base, so earlier triangles stay valid.
 */
#include "platform/geometry/Mesh.hpp"

#include "platform/engine/Registry.hpp"

namespace eng {

void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvA, Vec2 uvC) {
  Vec3 n = Cross(b - a, c - a).Normalized();
  // When a, b and c lie on one line, the other triangle still gives the quad its normal.
  if (n.SqrLength() == 0) n = Cross(c - a, d - a).Normalized();
  auto base = std::uint32_t(positions.size());
  for (Vec3 p : {a, b, c, d}) {
    positions.push_back(p);
    normals.push_back(n);
  }
  // With the default corners, b gets (0, 1) and d gets (1, 0).
  uvs.insert(uvs.end(), {uvA, {uvA.x, uvC.y}, uvC, {uvC.x, uvA.y}});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AppendPart(const Mesh& part, Vec3 at, Quat rotation, float scale, Color color, Color surface) {
  auto base = std::uint32_t(positions.size());
  // Vertices added before without a look of their own keep the plain one.
  colors.resize(positions.size(), Color{1, 1, 1, 1});
  surfaces.resize(positions.size(), Color{0, 0, 0, 0});
  normals.resize(positions.size(), Vec3::Up());
  uvs.resize(positions.size(), Vec2{});
  for (size_t i = 0; i < part.positions.size(); ++i) {
    positions.push_back(at + rotation * (part.positions[i] * scale));
    normals.push_back(rotation * (i < part.normals.size() ? part.normals[i] : Vec3::Up()));
    uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{});
    Color c = i < part.colors.size() ? part.colors[i] : Color{1, 1, 1, 1};
    colors.push_back({c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a});
    surfaces.push_back(surface);
  }
  // A triangle naming a vertex the part lacks is dropped whole, as its offset index could land on
  // another part's vertex. One or two leftover indices are ignored. `part.color` is not read.
  size_t n = part.positions.size();
  for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    const std::uint32_t* k = &part.indices[t];
    if (k[0] < n && k[1] < n && k[2] < n) indices.insert(indices.end(), {base + k[0], base + k[1], base + k[2]});
  }
}

}  // namespace eng

using eng::MeshFilter;
ENG_COMPONENT(MeshFilter) {}
