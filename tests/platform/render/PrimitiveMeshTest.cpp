/*
 * Builds the primitive solids and checks their geometry triangle by triangle, then checks that
 * adding the component to an object gives it a mesh to draw. The geometry test calls Build
 * directly and needs no engine; the component test relies on the fixture and on waking.
 */
#include "platform/render/PrimitiveMesh.hpp"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.hpp"
#include "platform/geometry/Mesh.hpp"
#include "support/TestEngine.hpp"

namespace {

using eng::PrimitiveShape;
using eng::Vec3;

// Every solid winds its triangles clockwise seen from outside (the renderer culls the others),
// and its stored normals agree with the winding.
TEST(PrimitiveMesh, EveryTriangleFacesOutwards) {
  for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Cylinder, PrimitiveShape::Sphere, PrimitiveShape::Wedge}) {
    eng::PrimitiveMesh p;
    p.shape = shape;
    p.size = {2, 1, 3};
    // An off-origin centre and three different sizes expose a mesh that ignores the centre or
    // swaps axes.
    p.center = {5, -1, 2};
    eng::Mesh m = p.Build();
    ASSERT_GT(m.triangleCount(), 0u) << eng::EnumName(shape);
    ASSERT_EQ(m.positions.size(), m.normals.size());
    int inward = 0, disagree = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
      Vec3 n = eng::Cross(b - a, c - a);
      if (n.SqrLength() < 1e-10f) continue;  // the sphere's poles
      Vec3 centroid = (a + b + c) / 3;
      // These solids are convex, so an outward normal has a positive dot product with the line
      // from the centre to the triangle's centroid.
      if (eng::Dot(n, centroid - p.center) <= 0) ++inward;
      if (eng::Dot(n, m.normals[m.indices[t]]) <= 0) ++disagree;
    }
    EXPECT_EQ(inward, 0) << eng::EnumName(shape);
    EXPECT_EQ(disagree, 0) << eng::EnumName(shape);
    for (Vec3 q : m.positions) {
      // The limits are half of each size, 1, 0.5 and 1.5, with a little room for rounding.
      EXPECT_LE(std::fabs(q.x - p.center.x), 1.0001f);
      EXPECT_LE(std::fabs(q.y - p.center.y), 0.5001f);
      EXPECT_LE(std::fabs(q.z - p.center.z), 1.5001f);
    }
  }
}

TEST(PrimitiveMesh, FillsTheObjectsMeshFilterWhenItWakes) {
  test::EngineFixture fx;
  auto* g = eng::GameObject::Create("Crate");
  auto* p = g->AddComponent<eng::PrimitiveMesh>();
  auto* filter = g->GetComponent<eng::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(filter->mesh, nullptr);
  // The default shape is a box: six faces of two triangles each.
  EXPECT_EQ(filter->mesh->triangleCount(), 12u);
  EXPECT_EQ(filter->mesh->color, p->color);
}

}  // namespace
