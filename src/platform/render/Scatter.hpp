#pragma once
// Scenery placed by rule: `count` copies of the listed models, each a child object with a Model,
// turned and sized at random (between `minScale` and `maxScale`), standing on `ground` when one
// is given. With track in the scene they fall within `spread` metres beyond `clearance` of it,
// where they are seen; without, anywhere in the `area` square around the object. Placement
// comes from a fixed function of `seed`, not from the engine's random draws, so a level looks
// the same on every run. Made in Start, once the track is built, and again when the active
// track pieces change.
//
// The props are static: their meshes are merged, one mesh per kind of material (lit, unlit,
// see-through) in each square of `cell` metres, each part keeping its look in its vertices, so
// a forest costs a draw per area and is still culled by area.
//
// The props listed in `solids` stand in the way of cars and the camera: each copy gets a static
// collider, a box for a building or rock, an upright capsule for a trunk or a post, sized for the
// model at scale 1 and standing on the prop's base. Props not listed (cones, signs) are only seen.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

class Terrain;

struct ScatterSolid {
  std::string model;  // one of the scatter's `models`
  Vec3 size;          // a box this size when `radius` is 0
  float radius = 0;   // else a capsule this thick and `size.y` tall
  static void Reflect(RecordBuilder<ScatterSolid>& t) {
    t.field("model", &ScatterSolid::model).field("size", &ScatterSolid::size).field("radius", &ScatterSolid::radius);
  }
};

class Scatter final : public Component {
 public:
  std::vector<std::string> models;
  int count = 40;
  float area = 600;
  float clearance = 14;
  float spread = 60;
  float minScale = 0.8f, maxScale = 1.3f;
  int seed = 1;
  float cell = 120;
  Ref<Terrain> ground;
  std::vector<ScatterSolid> solids;

  void Start() override;
  void Update() override;
  // Where the props stand, in placement order.
  const std::vector<Vec3>& placements() const { return placements_; }

 private:
  std::vector<Vec3> placements_;
  void Place();
  void AddSolid(const ScatterSolid& solid, Vec3 at, float yaw, float scale);
  std::vector<const void*> pieces_;
  float checkTimer_ = 0;
};

}  // namespace eng
