#include "platform/geometry/TrackPiece.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/physics/Collider.hpp"

namespace eng {

void TrackPiece::Awake() { EnsureBuilt(); }

void TrackPiece::Place() {
  if (placed_ || placing_) return;  // a chain that loops back on itself stays where it is
  placing_ = true;
  if (TrackPiece* prev = follows.get()) transform().SetPositionAndRotation(prev->ExitPosition(), prev->ExitRotation());
  placing_ = false;
  placed_ = true;
}

void TrackPiece::EnsureBuilt() {
  Place();
  if (built_) return;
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
  bool hasTriangles = g.mesh.triangleCount() > 0;
  filter->mesh = std::make_shared<const Mesh>(std::move(g.mesh));
  if (solid && hasTriangles && !GetComponent<MeshCollider>()) gameObject().AddComponent<MeshCollider>();
}

Vec3 TrackPiece::ExitPosition() {
  EnsureBuilt();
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
}
ENG_COMPONENT(StraightPiece) { t.base<TrackPiece>().field("shape", &StraightPiece::shape); }
ENG_COMPONENT(CurvePiece) { t.base<TrackPiece>().field("shape", &CurvePiece::shape); }
ENG_COMPONENT(RampPiece) { t.base<TrackPiece>().field("shape", &RampPiece::shape); }
ENG_COMPONENT(LoopPiece) { t.base<TrackPiece>().field("shape", &LoopPiece::shape); }
ENG_COMPONENT(DropPiece) { t.base<TrackPiece>().field("shape", &DropPiece::shape); }
ENG_COMPONENT(BoxPlatformPiece) { t.base<TrackPiece>().field("shape", &BoxPlatformPiece::shape); }
ENG_COMPONENT(GapPiece) { t.base<TrackPiece>().field("shape", &GapPiece::shape); }
