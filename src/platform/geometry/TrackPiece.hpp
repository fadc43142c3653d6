#pragma once
// Track pieces as components: when a piece wakes it snaps to the exit of the piece it follows
// (if any), fills the MeshFilter on its object with its drawn mesh and gives the object a
// static MeshCollider of the same triangles.
//
// Without a MeshRenderer of its own a piece is drawn with its road picture (`surface`, or the
// piece's own: asphalt with lines, ramp chevrons, loop stripes, metal plate) tinted by
// `color`. With `rails` a barrier runs along both edges, drawn and solid like the road.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/geometry/TrackShapes.hpp"

namespace eng {

class TrackPiece : public Component {
 public:
  TrackPiece();
  ~TrackPiece() override;
  // Every track piece in memory, in creation order (destroyed ones until they are freed): the
  // scenery looks for the active ones often, and they are few among the scene's components.
  static const std::vector<TrackPiece*>& All();

  Ref<TrackPiece> follows;
  Color color{1, 1, 1, 1};
  bool solid = true;  // adds the collider
  std::string surface;  // a picture under assets/; empty: the piece's own; "none": plain colour
  bool rails = false;
  float railHeight = 0.8f;  // m above the road

  void Awake() override;

  // Where the next piece attaches, in world space (snapping this piece first if it follows one).
  Vec3 ExitPosition();
  Quat ExitRotation();

 protected:
  virtual std::string ShapeProblem() const = 0;
  virtual PieceGeometry BuildShape() const = 0;
  virtual const char* DefaultSurface() const = 0;

 private:
  void Place();
  void EnsureBuilt();
  void Dress(const PieceGeometry& g);
  bool placed_ = false, placing_ = false, built_ = false;
  Vec3 exitPosition_;
  Quat exitRotation_;
};

template <class Shape>
class ShapedPiece : public TrackPiece {
 public:
  Shape shape;

 protected:
  std::string ShapeProblem() const override { return shape.Problem(); }
  PieceGeometry BuildShape() const override { return shape.Build(); }
  const char* DefaultSurface() const override { return Shape::kSurface; }
};

class StraightPiece final : public ShapedPiece<StraightShape> {};
class CurvePiece final : public ShapedPiece<CurveShape> {};
class RampPiece final : public ShapedPiece<RampShape> {};
class LoopPiece final : public ShapedPiece<LoopShape> {};
class DropPiece final : public ShapedPiece<DropShape> {};
class BoxPlatformPiece final : public ShapedPiece<BoxShape> {};
class GapPiece final : public ShapedPiece<GapShape> {};

}  // namespace eng
