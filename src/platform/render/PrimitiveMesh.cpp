/*
 * Builds the triangles of a box, wedge, cylinder or sphere and hands them to the object's
 * MeshFilter. Build turns the settings into half extents and a bounded segment count, then one
 * solid builder appends to a fresh mesh through Face, Triangle or AddQuad. The builders share one
 * rule: corners run clockwise seen from outside, so any new face must keep that order.
 */
#include "platform/render/PrimitiveMesh.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/GameObject.hpp"
#include "platform/geometry/Mesh.hpp"

namespace eng {
namespace {

// A rectangle facing `n` with `v` up as seen from outside, clockwise from there.
void Face(Mesh& m, Vec3 c, Vec3 n, Vec3 v, float halfU, float halfV) {
  // The direction to the right of `v` seen from outside. For a top face, n = +y and v = +z give u
  // = +x, so the corners run from -x-z through -x+z and +x+z to +x-z.
  Vec3 u = Cross(v, -n);
  m.AddQuad(c - u * halfU - v * halfV, c - u * halfU + v * halfV, c + u * halfU + v * halfV, c + u * halfU - v * halfV);
}

// Adds three vertices of its own with one shared normal, so the face stays flat beside its
// neighbours. The caller gives the corners in clockwise order, as `n` does not correct them.
void Triangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
  auto base = std::uint32_t(m.positions.size());
  for (Vec3 p : {a, b, c}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back({p.x, p.z});
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// `h` holds half extents. Each face's first half size belongs to the axis Face derives as `u`,
// which is z for the two x faces and x for the others.
void Box(Mesh& m, Vec3 c, Vec3 h) {
  Face(m, c + Vec3{0, h.y, 0}, Vec3::Up(), Vec3::Forward(), h.x, h.z);
  Face(m, c - Vec3{0, h.y, 0}, -Vec3::Up(), Vec3::Forward(), h.x, h.z);
  Face(m, c + Vec3{h.x, 0, 0}, Vec3::Right(), Vec3::Up(), h.z, h.y);
  Face(m, c - Vec3{h.x, 0, 0}, -Vec3::Right(), Vec3::Up(), h.z, h.y);
  Face(m, c + Vec3{0, 0, h.z}, Vec3::Forward(), Vec3::Up(), h.x, h.y);
  Face(m, c - Vec3{0, 0, h.z}, -Vec3::Forward(), Vec3::Up(), h.x, h.y);
}

void Wedge(Mesh& m, Vec3 c, Vec3 h) {
  // Full height at the back (-z), nothing at the front.
  Vec3 bl = c + Vec3{-h.x, -h.y, -h.z}, br = c + Vec3{h.x, -h.y, -h.z};
  // There is no top edge at the front. With h = (1, 0.5, 2) around the origin, the slope falls
  // from y = 0.5 at z = -2 to y = -0.5 at z = 2, replacing both the top and the front face.
  Vec3 tl = c + Vec3{-h.x, h.y, -h.z}, tr = c + Vec3{h.x, h.y, -h.z};
  Vec3 fl = c + Vec3{-h.x, -h.y, h.z}, fr = c + Vec3{h.x, -h.y, h.z};
  Face(m, c - Vec3{0, h.y, 0}, -Vec3::Up(), Vec3::Forward(), h.x, h.z);
  Face(m, c - Vec3{0, 0, h.z}, -Vec3::Forward(), Vec3::Up(), h.x, h.y);
  m.AddQuad(tl, fl, fr, tr);  // the slope, seen from above and in front
  Triangle(m, bl, fl, tl, -Vec3::Right());
  Triangle(m, br, tr, fr, Vec3::Right());
}

// Each segment adds one side quad and a slice of both caps. The top slice takes its rim points in
// reverse order to the bottom one, since the two are seen from opposite sides. Separate x and z
// radii allow an oval section.
void Cylinder(Mesh& m, Vec3 c, Vec3 h, int segments) {
  auto at = [&](int i, float y) {
    float a = 2 * kPi * float(i) / float(segments);
    return c + Vec3{h.x * std::cos(a), y, h.z * std::sin(a)};
  };
  for (int i = 0; i < segments; ++i) {
    m.AddQuad(at(i, -h.y), at(i, h.y), at(i + 1, h.y), at(i + 1, -h.y));
    Triangle(m, c + Vec3{0, h.y, 0}, at(i + 1, h.y), at(i, h.y), Vec3::Up());
    Triangle(m, c - Vec3{0, h.y, 0}, at(i, -h.y), at(i + 1, -h.y), -Vec3::Up());
  }
}

void Sphere(Mesh& m, Vec3 c, Vec3 h, int segments) {
  // Rings run from the south pole at -90 degrees to the north pole at +90. With 16 segments there
  // are 8 rings of 22.5 degrees; the fewest is 2, which 3 segments would otherwise miss. Quads
  // touching a pole have two corners in one place.
  int rings = std::max(2, segments / 2);
  auto unit = [&](int i, int ring) {
    float a = 2 * kPi * float(i) / float(segments), p = kPi * (float(ring) / float(rings) - 0.5f);
    return Vec3{std::cos(p) * std::cos(a), std::sin(p), std::cos(p) * std::sin(a)};
  };
  for (int ring = 0; ring < rings; ++ring)
    for (int i = 0; i < segments; ++i) {
      const Vec3 corners[4] = {unit(i, ring), unit(i, ring + 1), unit(i + 1, ring + 1), unit(i + 1, ring)};
      auto base = std::uint32_t(m.positions.size());
      for (const Vec3& q : corners) {
        m.positions.push_back(c + Scale(q, h));
        m.normals.push_back(q);  // smooth: the direction from the centre
        m.uvs.push_back({float(i) / float(segments), float(ring) / float(rings)});
      }
      m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace

Mesh PrimitiveMesh::Build() const {
  Mesh m;
  m.color = color;
  // The sign of `size` is dropped, because a negative half extent would turn the triangles inside
  // out. The segment limits keep a closed shape at the low end and a bounded vertex count at the
  // high end.
  Vec3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  int n = std::clamp(segments, 3, 128);
  switch (shape) {
    case PrimitiveShape::Box: Box(m, center, h); break;
    case PrimitiveShape::Wedge: Wedge(m, center, h); break;
    case PrimitiveShape::Cylinder: Cylinder(m, center, h, n); break;
    case PrimitiveShape::Sphere: Sphere(m, center, h, n); break;
  }
  return m;
}

// Replaces whatever mesh the filter held. The mesh is a snapshot: changing the fields later shows
// only after Build is run again and its result assigned.
void PrimitiveMesh::Awake() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject().AddComponent<MeshFilter>();
  filter->mesh = std::make_shared<const Mesh>(Build());
}

}  // namespace eng

using eng::PrimitiveMesh;
ENG_COMPONENT(PrimitiveMesh) {
  t.field("shape", &PrimitiveMesh::shape);
  t.field("size", &PrimitiveMesh::size);
  t.field("center", &PrimitiveMesh::center);
  t.field("segments", &PrimitiveMesh::segments);
  t.field("color", &PrimitiveMesh::color);
}
