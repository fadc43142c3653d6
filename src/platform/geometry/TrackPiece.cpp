/*
 * Building runs through EnsureBuilt, reached from Awake or from a follower asking for the exit. It
 * first calls Place, which asks the followed piece for its exit and so places and builds that one
 * too; a chain therefore comes out right whichever piece wakes first. BuildShape then supplies the
 * geometry, whose exit is kept in local space, whose mesh goes to the MeshFilter and whose edges
 * go to Dress for the rails. The flags placed_, placing_ and built_ make each step happen once per
 * piece.
 */
#include "platform/geometry/TrackPiece.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Model.hpp"

namespace eng {
namespace {

// A barrier along one edge: inner face, top and outer face, `outward` away from the road. The
// rail picture runs along it (v, a repeat every 2 m) with u going up the barrier.
void Barrier(Mesh& m, const std::vector<Vec3>& edge, const std::vector<Vec3>& up, const std::vector<Vec3>& outward,
             float height, float thickness) {
  // Corners p (u0, v0), q (u1, v0), r (u1, v1), s (u0, v1), wound to face `facing`.
  auto quad = [&](Vec3 p, Vec3 q, Vec3 r, Vec3 s, Vec3 facing, float u0, float u1, float v0, float v1) {
    // The normal comes from the first three corners. If it points against `facing`, both the
    // normal and the index order are reversed, so that shading and winding still agree.
    Vec3 n = Cross(q - p, r - p).Normalized();
    bool flip = Dot(n, facing) < 0;
    if (flip) n = -n;
    auto base = std::uint32_t(m.positions.size());
    const Vec3 corners[4] = {p, q, r, s};
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int k = 0; k < 4; ++k) {
      m.positions.push_back(corners[k]);
      m.normals.push_back(n);
      m.uvs.push_back(uvs[k]);
    }
    if (flip) m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    else m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  float travelled = 0;
  // Written as i + 1 < size so that an empty edge gives no pass; size() - 1 would wrap round in
  // unsigned arithmetic.
  for (size_t i = 0; i + 1 < edge.size(); ++i) {
    // Distance is summed along this edge, so the picture keeps its scale on uneven segments: after
    // 10 m v is 5, and the next segment starts there without a seam.
    float v0 = travelled / 2;
    travelled += Distance(edge[i], edge[i + 1]);
    float v1 = travelled / 2;
    Vec3 a = edge[i], b = edge[i + 1];
    Vec3 at = a + up[i] * height, bt = b + up[i + 1] * height;
    Vec3 ao = at + outward[i] * thickness, bo = bt + outward[i + 1] * thickness;
    Vec3 ab = a + outward[i] * thickness, bb = b + outward[i + 1] * thickness;
    quad(a, at, bt, b, -outward[i], 0, 1, v0, v1);
    // The top takes just the last 3% of the picture's u range, so its colour continues from the
    // upper end of the side faces.
    quad(at, ao, bo, bt, up[i], 0.97f, 1, v0, v1);
    quad(ab, ao, bo, bb, outward[i], 0, 1, v0, v1);
  }
}

}  // namespace

namespace {
// A local static is made on first use, so it exists even for a piece constructed during static
// initialisation.
std::vector<TrackPiece*>& Pieces() {
  static std::vector<TrackPiece*> pieces;
  return pieces;
}
}  // namespace

TrackPiece::TrackPiece() { Pieces().push_back(this); }
TrackPiece::~TrackPiece() { std::erase(Pieces(), this); }
const std::vector<TrackPiece*>& TrackPiece::All() { return Pieces(); }

void TrackPiece::Awake() { EnsureBuilt(); }

void TrackPiece::Place() {
  if (placed_ || placing_) return;  // a chain that loops back on itself stays where it is
  placing_ = true;
  // Asking for the exit places and builds `prev` first. placing_ is already set here, so a chain
  // leading back to this piece returns from Place instead of recursing without end.
  if (TrackPiece* prev = follows.get()) transform().SetPositionAndRotation(prev->ExitPosition(), prev->ExitRotation());
  placing_ = false;
  placed_ = true;
}

void TrackPiece::EnsureBuilt() {
  Place();
  if (built_) return;
  // Set before the shape is checked, so a bad shape is reported once and not tried again; its exit
  // then keeps the members' initial values.
  built_ = true;
  std::string problem = ShapeProblem();
  if (!problem.empty()) {
    // Layouts refuse such shapes when they load; this catches pieces set up by code.
    Log::Error("Track piece '" + gameObject().name + "' cannot be built: " + problem);
    return;
  }
  PieceGeometry g = BuildShape();
  exitPosition_ = g.exitPosition;
  exitRotation_ = g.exitRotation;
  g.mesh.color = color;
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject().AddComponent<MeshFilter>();
  // Counted before the mesh is moved away below. A gap has no triangles: it gets neither collider,
  // renderer nor rails, but its exit still counts.
  bool hasTriangles = g.mesh.triangleCount() > 0;
  filter->mesh = std::make_shared<const Mesh>(std::move(g.mesh));
  if (solid && hasTriangles && !GetComponent<MeshCollider>()) gameObject().AddComponent<MeshCollider>();
  if (hasTriangles) Dress(g);
}

void TrackPiece::Dress(const PieceGeometry& g) {
  std::string picture = surface.empty() ? DefaultSurface() : surface;
  // A MeshRenderer already on the object is left as it is, with its own material.
  if (!GetComponent<MeshRenderer>() && picture != "none") {
    auto* r = gameObject().AddComponent<MeshRenderer>();
    r->material.texture = picture;
    r->material.smoothness = 0.15f;
  }
  // Rails of a copied piece are made anew.
  for (Transform* c : std::vector<Transform*>(transform().children()))
    if (c->gameObject().name == "Rails" && c->gameObject().GetComponent<ModelBuilt>()) Engine::Get().Destroy(&c->gameObject());
  // Tested after the old rails are removed, so a copied piece whose `rails` has been switched off
  // loses them as well.
  if (!rails || g.leftEdge.size() < 2) return;
  Mesh m;
  m.color = color;
  std::vector<Vec3> outLeft, outRight;
  for (size_t i = 0; i < g.leftEdge.size(); ++i) {
    // Taken afresh at each ring, so the barriers lean with the road through banking and loops.
    Vec3 across = (g.rightEdge[i] - g.leftEdge[i]).Normalized();
    outLeft.push_back(-across);
    outRight.push_back(across);
  }
  Barrier(m, g.leftEdge, g.edgeUp, outLeft, railHeight, 0.3f);
  Barrier(m, g.rightEdge, g.edgeUp, outRight, railHeight, 0.3f);
  GameObject* railsObject = GameObject::Create("Rails", &transform());
  railsObject->layer = gameObject().layer;
  // This marker tells rails made here from a child that merely has the name "Rails"; the removal
  // loop above destroys a child when it has both.
  railsObject->AddComponent<ModelBuilt>();
  railsObject->AddComponent<MeshFilter>()->mesh = std::make_shared<const Mesh>(std::move(m));
  auto* r = railsObject->AddComponent<MeshRenderer>();
  r->material.texture = "pictures/track/rail.png";
  r->material.smoothness = 0.4f;
  if (solid) railsObject->AddComponent<MeshCollider>();
}

Vec3 TrackPiece::ExitPosition() {
  EnsureBuilt();
  // The current transform is applied on every call, so the exit moves with this piece. Followers
  // already placed do not snap again, because placed_ stays set.
  return transform().TransformPoint(exitPosition_);
}

Quat TrackPiece::ExitRotation() {
  EnsureBuilt();
  return transform().rotation() * exitRotation_;
}

}  // namespace eng

using namespace eng;

ENG_COMPONENT(TrackPiece) {
  t.field("follows", &TrackPiece::follows);
  t.field("color", &TrackPiece::color);
  t.field("solid", &TrackPiece::solid);
  t.field("surface", &TrackPiece::surface);
  t.field("rails", &TrackPiece::rails);
  t.field("railHeight", &TrackPiece::railHeight);
}
// base<TrackPiece>() brings in the shared fields registered above; the piece adds its own `shape`
// to them.
ENG_COMPONENT(StraightPiece) { t.base<TrackPiece>().field("shape", &StraightPiece::shape); }
ENG_COMPONENT(CurvePiece) { t.base<TrackPiece>().field("shape", &CurvePiece::shape); }
ENG_COMPONENT(RampPiece) { t.base<TrackPiece>().field("shape", &RampPiece::shape); }
ENG_COMPONENT(LoopPiece) { t.base<TrackPiece>().field("shape", &LoopPiece::shape); }
ENG_COMPONENT(DropPiece) { t.base<TrackPiece>().field("shape", &DropPiece::shape); }
ENG_COMPONENT(BoxPlatformPiece) { t.base<TrackPiece>().field("shape", &BoxPlatformPiece::shape); }
ENG_COMPONENT(GapPiece) { t.base<TrackPiece>().field("shape", &GapPiece::shape); }
