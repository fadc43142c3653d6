#include "platform/physics/Collider.hpp"

#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/engine/GameObject.hpp"
#include "platform/geometry/Mesh.hpp"
#include "platform/physics/Internal.hpp"
#include "platform/physics/MeshLeafGrid.hpp"
#include "platform/physics/MeshTreeCache.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace eng {

Collider::~Collider() {
  if (entry_ && world_ && PhysicsWorld::Current() == world_) world_->Remove(*this);
}

void Collider::OnEnable() {
  world_ = PhysicsWorld::Current();
  if (world_) world_->Add(*this);
}

void Collider::OnDisable() {
  if (world_ && entry_) world_->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

static Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
static float MaxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

namespace {
// Owns the triangle data that Bullet's mesh shape points into, and the grid of its leaves that
// the contacts and (through the shape's user pointer) the wheels' rays look in.
// Its tree is Bullet's, built here or read back from the mesh tree cache.
class OwnedMeshShape final : public btBvhTriangleMeshShape {
 public:
  OwnedMeshShape(std::unique_ptr<btTriangleMesh> m, std::unique_ptr<btOptimizedBvh> stored)
      : btBvhTriangleMeshShape(m.get(), true, !stored), mesh_(std::move(m)), stored_(Adopt(std::move(stored))),
        grid_(*this) {
    if (grid_.usable()) setUserPointer(&grid_);
  }
  void processAllTriangles(btTriangleCallback* callback, const btVector3& boxMin, const btVector3& boxMax) const override {
    if (grid_.usable()) grid_.ProcessTriangles(*callback, boxMin, boxMax);
    else btBvhTriangleMeshShape::processAllTriangles(callback, boxMin, boxMax);
  }

 private:
  std::unique_ptr<btOptimizedBvh> Adopt(std::unique_ptr<btOptimizedBvh> tree) {
    if (tree) setOptimizedBvh(tree.get());
    return tree;
  }
  std::unique_ptr<btTriangleMesh> mesh_;
  std::unique_ptr<btOptimizedBvh> stored_;  // null: Bullet built the tree and owns it
  MeshLeafGrid grid_;
};

// The bounds btTriangleMeshShape's constructor would find, unless given them, in six passes over
// the triangles (the support vertex along each axis both ways), found here in one: per axis the
// first of the greatest and of the least corner coordinates, as its strict comparisons keep.
// `plain` is false where those comparisons would not come down to the coordinates (a corner not
// finite, or past the large number Bullet starts from): such a mesh is left to Bullet.
struct TriangleBounds final : btInternalTriangleIndexCallback {
  btVector3 min, max;
  bool any = false, plain = true;
  void internalProcessTriangleIndex(btVector3* corners, int, int) override {
    for (int j = 0; j < 3; ++j) {
      const btVector3& c = corners[j];
      for (int a = 0; a < 3; ++a) plain = plain && std::fabs(c[a]) < BT_LARGE_FLOAT;
      if (!any) {
        min = max = c;
        any = true;
      }
      for (int a = 0; a < 3; ++a) {
        if (c[a] > max[a]) max[a] = c[a];
        if (c[a] < min[a]) min[a] = c[a];
      }
    }
  }
};

// Building a mesh shape's bounding volume tree is most of what loading a track costs, and a
// level repeats its pieces: a mesh with the same triangles as a live shape gets that shape,
// and a new one takes the tree stored for its triangles by an earlier run when there is one.
// Bullet shapes are only read while colliding, so one serves any number of objects alike.
std::shared_ptr<btCollisionShape> SharedMeshShape(std::unique_ptr<btTriangleMesh> tm) {
  static std::unordered_multimap<size_t, std::weak_ptr<OwnedMeshShape>> live;
  MeshTreeCache::Triangles triangles = MeshTreeCache::BytesOf(*tm);
  size_t key = MeshTreeCache::KeyOf(triangles);
  auto [first, last] = live.equal_range(key);
  for (auto it = first; it != last;) {
    if (auto shape = it->second.lock()) {
      MeshTreeCache::Triangles other = MeshTreeCache::BytesOf(*shape->getMeshInterface());
      if (other.vertices == triangles.vertices && other.indices == triangles.indices) return shape;
      ++it;
    } else {
      it = live.erase(it);
    }
  }
  TriangleBounds bounds;
  tm->InternalProcessAllTriangles(&bounds, btVector3(0, 0, 0), btVector3(0, 0, 0));
  // Bullet adds the shape's margin, still zero, to the upper bound (which turns -0 into +0).
  if (bounds.any && bounds.plain) tm->setPremadeAabb(bounds.min, bounds.max + btVector3(0, 0, 0));
  auto stored = MeshTreeCache::Load(triangles);
  bool built = !stored;
  auto shape = std::make_shared<OwnedMeshShape>(std::move(tm), std::move(stored));
  if (built && shape->getOptimizedBvh()) MeshTreeCache::Store(triangles, *shape->getOptimizedBvh());
  live.emplace(key, shape);
  return shape;
}
}  // namespace

std::shared_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale, bool scenery) const {
  Vec3 half = Scale(Abs(size), Abs(scale)) * 0.5f;
  if (scenery) {
    auto tm = std::make_unique<btTriangleMesh>();
    auto corner = [&](int i) {
      return btVector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    };
    // Two triangles for each face: the corners of the face where one axis is fixed.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (auto& f : faces) {
      tm->addTriangle(corner(f[0]), corner(f[1]), corner(f[2]), true);
      tm->addTriangle(corner(f[0]), corner(f[2]), corner(f[3]), true);
    }
    return SharedMeshShape(std::move(tm));
  }
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Keep the margin inside thin boxes: it may not exceed the smallest half extent.
  box->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
  return box;
}

std::shared_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale, bool) const {
  return std::make_unique<btSphereShape>(std::fabs(radius) * MaxOf(Abs(scale)));
}

std::shared_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale, bool) const {
  float r = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
  float h = std::max(std::fabs(height) * std::fabs(scale.y) - 2 * r, 0.0f);
  return std::make_unique<btCapsuleShape>(r, h);
}

void TriangleMesh::Reflect(RecordBuilder<TriangleMesh>& t) {
  t.field("vertices", &TriangleMesh::vertices).field("triangles", &TriangleMesh::triangles);
}

std::string TriangleMesh::Problem() const {
  if (triangles.empty()) return "mesh: has no triangles";
  if (triangles.size() % 3 != 0) return "mesh: triangles must list three vertex indices each";
  for (int i : triangles)
    if (i < 0 || i >= int(vertices.size()))
      return "mesh: triangle index " + std::to_string(i) + " is outside the " + std::to_string(vertices.size()) +
             " vertices";
  for (Vec3 v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "mesh: a vertex is not a number";
  return {};
}


std::shared_ptr<btCollisionShape> MeshCollider::MakeShape(Vec3 scale, bool) const {
  auto tm = std::make_unique<btTriangleMesh>();
  // The mesh is indexed already: its vertices go in once, in order, and the triangles by index.
  // (Bullet's own merging of equal vertices searches every vertex so far for each one: a
  // track piece of a few thousand vertices took tens of milliseconds.)
  auto build = [&](const std::vector<Vec3>& vertices, auto indexCount, auto index) {
    tm->preallocateVertices(int(vertices.size()));
    tm->preallocateIndices(int(indexCount));
    for (Vec3 v : vertices) tm->findOrAddVertex(ToBt(Scale(v, scale)), false);
    for (size_t i = 0; i + 2 < size_t(indexCount); i += 3)
      if (size_t(index(i)) < vertices.size() && size_t(index(i + 1)) < vertices.size() &&
          size_t(index(i + 2)) < vertices.size())
        tm->addTriangleIndices(int(index(i)), int(index(i + 1)), int(index(i + 2)));
  };
  if (!mesh.triangles.empty() && mesh.Problem().empty()) {
    build(mesh.vertices, mesh.triangles.size(), [&](size_t i) { return mesh.triangles[i]; });
  } else if (auto* f = GetComponent<MeshFilter>(); f && f->mesh) {
    const Mesh& m = *f->mesh;
    build(m.positions, m.indices.size(), [&](size_t i) { return m.indices[i]; });
  }
  if (tm->getNumTriangles() == 0) return nullptr;
  return SharedMeshShape(std::move(tm));
}

}  // namespace eng

using namespace eng;

ENG_COMPONENT(Collider) {
  t.field("isTrigger", &Collider::isTrigger);
  t.field("center", &Collider::center);
}
ENG_COMPONENT(BoxCollider) { t.base<Collider>().field("size", &BoxCollider::size); }
ENG_COMPONENT(SphereCollider) { t.base<Collider>().field("radius", &SphereCollider::radius); }
ENG_COMPONENT(CapsuleCollider) {
  t.base<Collider>().field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
}
ENG_COMPONENT(MeshCollider) { t.base<Collider>().field("mesh", &MeshCollider::mesh); }
