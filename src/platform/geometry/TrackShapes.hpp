#pragma once
// Parametric track pieces: each shape makes its drawn mesh (also used for collision) in local
// space, entering at the origin heading +z with +y up, and tells where the next piece attaches.
#include <string>

#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/geometry/CheckedRecord.hpp"
#include "platform/geometry/Mesh.hpp"

namespace eng {

struct PieceGeometry {
  Mesh mesh;
  Vec3 exitPosition;
  Quat exitRotation;
  // The road's top edges from entry to exit, and the road's up there: where rails stand.
  std::vector<Vec3> leftEdge, rightEdge, edgeUp;
};

// Road pictures span the width across (u 0 at the left edge) and one width along; side walls,
// bottoms and end caps take their colour from the picture's kerb band at its left edge.
constexpr float kKerbBand = 0.02f;

// A road of constant width; banking rolls it about its own axis, in degrees.
struct StraightShape {
  static constexpr const char* kSurface = "pictures/track/asphalt.png";
  float length = 20, width = 8, banking = 0, thickness = 0.5f;
  static void Reflect(RecordBuilder<StraightShape>& t);
  std::string Problem() const;
  PieceGeometry Build() const;
};

// An arc of the centre line; a positive angle turns right (towards +x). Banking raises the
// outer edge and eases in and out over the first and last fifth of the arc.
struct CurveShape {
  static constexpr const char* kSurface = "pictures/track/asphalt.png";
  float radius = 20, angle = 90, width = 8, banking = 0, thickness = 0.5f;
  static void Reflect(RecordBuilder<CurveShape>& t);
  std::string Problem() const;
  PieceGeometry Build() const;
};

// A solid wedge rising to `height` over `length`; the profile is height * (s / length)^kicker,
// so kicker 1 is a plain incline and higher values bend the lip up more steeply.
struct RampShape {
  static constexpr const char* kSurface = "pictures/track/ramp.png";
  float length = 20, height = 3, kicker = 2, width = 8;
  static void Reflect(RecordBuilder<RampShape>& t);
  std::string Problem() const;
  PieceGeometry Build() const;
};

// A full vertical loop that drifts sideways by `lateralOffset` on the way round, so that the
// exit road runs beside the entry road instead of through it.
struct LoopShape {
  static constexpr const char* kSurface = "pictures/track/loop.png";
  float radius = 9, width = 7, lateralOffset = 9, thickness = 0.5f;
  static void Reflect(RecordBuilder<LoopShape>& t);
  std::string Problem() const;
  PieceGeometry Build() const;
};

// A road that falls by `height` over `length` along a smooth S.
struct DropShape {
  static constexpr const char* kSurface = "pictures/track/asphalt.png";
  float length = 20, height = 5, width = 8, thickness = 0.5f;
  static void Reflect(RecordBuilder<DropShape>& t);
  std::string Problem() const;
  PieceGeometry Build() const;
};

// A block whose top face is flush with the road at y = 0, from z = 0 to z = size.z.
struct BoxShape {
  static constexpr const char* kSurface = "pictures/track/metal.png";
  Vec3 size{8, 1, 8};
  static void Reflect(RecordBuilder<BoxShape>& t);
  std::string Problem() const;
  PieceGeometry Build() const;
};

// Nothing to drive on for `length`: the next piece starts beyond it.
struct GapShape {
  static constexpr const char* kSurface = "";
  float length = 10;
  static void Reflect(RecordBuilder<GapShape>& t);
  std::string Problem() const;
  PieceGeometry Build() const;
};

}  // namespace eng

ENG_CHECKED_RECORD(eng::StraightShape);
ENG_CHECKED_RECORD(eng::CurveShape);
ENG_CHECKED_RECORD(eng::RampShape);
ENG_CHECKED_RECORD(eng::LoopShape);
ENG_CHECKED_RECORD(eng::DropShape);
ENG_CHECKED_RECORD(eng::BoxShape);
ENG_CHECKED_RECORD(eng::GapShape);
