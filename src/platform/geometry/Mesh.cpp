#include "platform/geometry/Mesh.hpp"

#include "platform/engine/Registry.hpp"

namespace eng {

void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvA, Vec2 uvC) {
  Vec3 n = Cross(b - a, c - a).Normalized();
  if (n.SqrLength() == 0) n = Cross(c - a, d - a).Normalized();
  auto base = std::uint32_t(positions.size());
  for (Vec3 p : {a, b, c, d}) {
    positions.push_back(p);
    normals.push_back(n);
  }
  uvs.insert(uvs.end(), {uvA, {uvA.x, uvC.y}, uvC, {uvC.x, uvA.y}});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::Append(const Mesh& other) {
  auto base = std::uint32_t(positions.size());
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace eng

using eng::MeshFilter;
ENG_COMPONENT(MeshFilter) {}
