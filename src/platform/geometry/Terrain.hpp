#pragma once
// The ground under a level: a square of `size` metres centred on the object, at the object's
// height. Land is solid (a static MeshCollider) and drawn with its picture; it stays flat
// within `clearance` metres of every track piece, so what looks like a verge can be driven on,
// and rises into hills of up to `hills` metres further out. Water is a flat, see-through sheet
// without a collider: a car that falls in is caught by the level's fail volume below it.
//
// The hills come from a fixed function of `seed`, not from the engine's random draws, so a
// level always has the same ground. The mesh is made in Start, once every track piece of the
// scene has been built, and again when the active track pieces change.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

struct Mesh;

enum class TerrainKind { Land, Water };

// Where the scene's track pieces lie, as boxes on the ground plane (world x and z).
struct TrackArea {
  float x0, z0, x1, z1;
  float Distance(float x, float z) const;
};
std::vector<TrackArea> TrackFootprint();
// The active track pieces, cheap to compare: scenery that follows the track is made anew when
// this changes (a level shown after the scenery woke).
std::vector<const void*> ActiveTrackPieces();

class Terrain final : public Component {
 public:
  TerrainKind kind = TerrainKind::Land;
  float size = 800;
  int resolution = 64;  // cells along each side
  float hills = 14;
  float clearance = 12;
  int seed = 1;
  std::string surface = "pictures/track/grass.png";  // land's picture, repeated every 8 m
  Color color{1, 1, 1, 1};

  void Start() override;
  void Update() override;
  // The ground's height at a world point (x, z), before the object's own height is added.
  float HeightAt(float x, float z) const;
  Mesh Build() const;

 private:
  const std::vector<TrackArea>& Track() const;
  void Make();
  std::vector<const void*> pieces_;
  float checkTimer_ = 0;
  mutable std::vector<TrackArea> track_;
  mutable bool trackFound_ = false;
};

}  // namespace eng

ENG_ENUM(eng::TerrainKind, Land, Water);
