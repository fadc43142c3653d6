// How track pieces and the ground look and hold: road pictures, side walls in the kerb band,
// rails that stop a car, and terrain that is flat by the track, hilly away from it, solid when
// it is land and open when it is water.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "platform/geometry/TrackPiece.hpp"
#include "platform/geometry/Terrain.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Model.hpp"
#include "platform/render/Scatter.hpp"
#include "support/TestEngine.hpp"

namespace {

using eng::Vec3;

// The component is added while the object sleeps, so nothing is built from default fields. With
// active false the caller sets the fields and must then wake the object itself.
template <class Piece>
Piece* MakePiece(const char* name, bool active = true) {
  auto* g = eng::GameObject::Create(name);
  g->SetActive(false);
  auto* p = g->AddComponent<Piece>();
  if (active) g->SetActive(true);
  return p;
}

TEST(TrackLook, PiecesWearTheirRoadPictureWithSideWallsInTheKerbBand) {
  test::EngineFixture fx;
  struct Case {
    eng::TrackPiece* piece;
    const char* picture;
  };
  // The surface has to be chosen before the piece wakes, so this one is made apart from the
  // others.
  auto* plain = MakePiece<eng::StraightPiece>("Plain", false);
  plain->surface = "none";
  plain->gameObject().SetActive(true);
  const Case cases[] = {{MakePiece<eng::StraightPiece>("Straight"), "pictures/track/asphalt.png"},
                        {MakePiece<eng::RampPiece>("Ramp"), "pictures/track/ramp.png"},
                        {MakePiece<eng::LoopPiece>("Loop"), "pictures/track/loop.png"},
                        {MakePiece<eng::BoxPlatformPiece>("Platform"), "pictures/track/metal.png"},
                        {plain, nullptr}};
  for (const Case& c : cases) {
    auto* r = c.piece->GetComponent<eng::MeshRenderer>();
    // A null picture stands for a piece that is expected to have no renderer at all.
    if (!c.picture) {
      EXPECT_FALSE(r) << "surface none draws the plain colour";
      continue;
    }
    ASSERT_TRUE(r) << c.picture;
    EXPECT_EQ(r->material.texture, c.picture);
  }
  // Every face that is not the road's top samples the kerb band.
  const eng::Mesh& m = *cases[0].piece->GetComponent<eng::MeshFilter>()->mesh;
  // Counted so that the test cannot pass on a mesh without side faces, where the loop would check
  // nothing. The limit of 0.9 treats faces tilted up to about 26 degrees from level as road top.
  int walls = 0;
  for (size_t i = 0; i < m.positions.size(); ++i)
    if (m.normals[i].y < 0.9f) {
      ++walls;
      EXPECT_LE(m.uvs[i].x, eng::kKerbBand) << "vertex " << i;
    }
  EXPECT_GT(walls, 0);
}

TEST(TrackLook, RailsRunAlongBothEdgesAndStopACar) {
  for (bool rails : {false, true}) {
    // A fresh engine for each round, so the road without rails is gone before the one with rails
    // is tested.
    test::EngineFixture fx;
    auto* piece = MakePiece<eng::StraightPiece>("Road", false);
    piece->rails = rails;
    piece->gameObject().SetActive(true);
    eng::Transform* railObject = piece->transform().Find("Rails");
    EXPECT_EQ(railObject != nullptr, rails);
    for (float side : {-1.0f, 1.0f}) {
      eng::RaycastHit hit;
      // The ray starts on the centre line, 0.4 above the road and 10 along it, and runs out
      // sideways. With nothing at the edge it leaves the road freely; a rail stops it at half the
      // road's width.
      bool blocked = eng::Physics::Raycast({0, 0.4f, 10}, {side, 0, 0}, 20, hit);
      EXPECT_EQ(blocked, rails) << side;
      if (blocked) {
        EXPECT_NEAR(hit.distance, piece->shape.width / 2, 0.05f);
      }
    }
  }
}

TEST(TerrainTest, FlatByTheTrackHillyBeyondSolidAsLandOpenAsWater) {
  test::EngineFixture fx;
  auto* road = MakePiece<eng::StraightPiece>("Road", false);
  road->shape.length = 100;
  road->gameObject().SetActive(true);
  auto* g = eng::GameObject::Create("Ground");
  // The height of -1 matters below: HeightAt takes world x and z, as the ray check shows, but its
  // result is measured from the ground object's own height.
  g->transform().SetPosition({0, -1, 50});
  auto* land = g->AddComponent<eng::Terrain>();
  land->size = 600;
  land->hills = 30;
  fx.engine->Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(land->HeightAt(0, 50), 0) << "on the road's line";
  // One metre inside the limit, where the ground must still be level.
  EXPECT_FLOAT_EQ(land->HeightAt(land->clearance - 1, 20), 0) << "within the clearance";
  float highest = 0;
  // The samples run from x = 100 to 270, far from the road but within the ground's half size of
  // 300.
  for (float x = 100; x < 280; x += 10) highest = std::max(highest, land->HeightAt(x, 60));
  EXPECT_GT(highest, 5) << "hills away from the track";
  EXPECT_LE(highest, 30);
  // Land is driven on where it is drawn; the same seed gives the same hills.
  eng::RaycastHit hit;
  // The ray starts above any possible hill, since 30 on a base of -1 reaches 29 at most, and is
  // long enough to get to -50.
  ASSERT_TRUE(eng::Physics::Raycast({30, 50, 60}, {0, -1, 0}, 100, hit));
  EXPECT_NEAR(hit.point.y, -1 + land->HeightAt(30, 60), 0.3f);
  eng::Terrain same;
  // Two separate components with default fields and no object behind them: equal heights mean that
  // the shape does not depend on which instance is asked.
  EXPECT_EQ(same.HeightAt(200, 60), eng::Terrain().HeightAt(200, 60));

  auto* w = eng::GameObject::Create("Sea");
  w->transform().SetPosition({0, -5, 0});
  auto* water = w->AddComponent<eng::Terrain>();
  water->kind = eng::TerrainKind::Water;
  fx.engine->Frame(1.0f / 60);
  EXPECT_FALSE(w->GetComponent<eng::MeshCollider>()) << "a car falls through water to the fail volume";
  EXPECT_TRUE(w->GetComponent<eng::MeshRenderer>()->material.blended());
  // Far from the road, where land would have hills, water stays level.
  EXPECT_FLOAT_EQ(water->HeightAt(300, 300), 0);
}

// Scenery keeps off the road, stands on the ground, repeats for a seed, and follows the track
// when another level is shown.
TEST(TrackLook, ScatteredPropsKeepClearOfTheTrackAndFollowItWhenItChanges) {
  // Every call builds its own engine and scene, so two calls are independent runs, and equal
  // results cannot come from state left by the first.
  auto placements = [](bool moveTrack) {
    test::EngineFixture fx;
    auto* road = MakePiece<eng::StraightPiece>("Road", false);
    road->shape.length = 60;
    road->gameObject().SetActive(true);
    auto* g = eng::GameObject::Create("Ground");
    g->transform().SetPosition({0, -1, 0});
    auto* ground = g->AddComponent<eng::Terrain>();
    auto* s = eng::GameObject::Create("Trees");
    // The scatter sleeps until its models, count and ground are set, so it does not place anything
    // from half-filled fields.
    s->SetActive(false);
    auto* scatter = s->AddComponent<eng::Scatter>();
    scatter->models = {"models/props/Cone.glb", "models/props/Barrel.glb"};
    scatter->count = 30;
    scatter->ground = ground;
    s->SetActive(true);
    fx.engine->Frame(1.0f / 60);
    if (moveTrack) {
      // The old road is switched off and another appears 300 m to the side, so props that stayed
      // where they were could end up on the new road or too close to it.
      road->gameObject().SetActive(false);
      auto* other = MakePiece<eng::StraightPiece>("Elsewhere", false);
      other->transform().SetPosition({300, 0, 0});
      other->shape.length = 60;
      other->gameObject().SetActive(true);
      // About two thirds of a second of play, which gives the scatter time to notice the change
      // and place its props again.
      fx.engine->RunFrames(40, 1.0f / 60);
    }
    std::vector<Vec3> out;
    EXPECT_GT(s->transform().childCount(), 0) << "drawn in batches";
    EXPECT_LT(s->transform().childCount(), scatter->count) << "fewer draws than props";
    for (Vec3 p : scatter->placements()) {
      float roadX = moveTrack ? 300 : 0;
      // The road as a rectangle on the ground: 4 to each side of its centre line and 60 long.
      // Clearance is measured from its edge, not from the centre.
      eng::TrackArea roadArea{roadX - 4, 0, roadX + 4, 60};
      EXPECT_GE(roadArea.Distance(p.x, p.z), scatter->clearance - 0.01f) << p.x << " " << p.z;
      EXPECT_NEAR(p.y, -1 + ground->HeightAt(p.x, p.z), 1e-3f) << "on the ground";
      out.push_back(p);
    }
    // Keeping clear of the road must not cost any props: a spot that is too close is to be
    // replaced, not dropped.
    EXPECT_EQ(out.size(), 30u);
    return out;
  };
  std::vector<Vec3> first = placements(false), again = placements(false);
  ASSERT_EQ(first.size(), again.size());
  // Compared exactly, without a tolerance, because the same seed has to lead to the same numbers.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], again[i]) << i;
  // Run for the checks inside it; the returned places are not needed.
  placements(true);
}

// Listed props stand in the way (a barrel's trunk of a capsule stops a ray at its side), the
// others only show (a ray through a cone's place passes), and placing anew keeps one collider
// per solid prop.
TEST(TrackLook, SolidPropsStopWhatRunsIntoThemOthersOnlyShow) {
  test::EngineFixture fx;
  auto* road = MakePiece<eng::StraightPiece>("Road", false);
  road->shape.length = 60;
  road->gameObject().SetActive(true);
  auto* s = eng::GameObject::Create("Props");
  s->SetActive(false);
  auto* scatter = s->AddComponent<eng::Scatter>();
  scatter->models = {"models/props/Cone.glb", "models/props/Barrel.glb"};
  scatter->solids = {{"models/props/Barrel.glb", {1, 1.2f, 1}, 0.5f}};
  scatter->count = 20;
  // A fixed scale keeps the capsule's side at 0.5 from its centre for every barrel, which the hit
  // check relies on.
  scatter->minScale = scatter->maxScale = 1;
  s->SetActive(true);
  fx.engine->Frame(1.0f / 60);
  // Collects the places anew on each call, since the collider objects are expected to be replaced
  // when the props are placed again.
  auto solids = [&] {
    std::vector<Vec3> out;
    for (eng::Transform* c : s->transform().children())
      if (c->gameObject().name == "Solid") out.push_back(c->position());
    return out;
  };
  std::vector<Vec3> solid = solids();
  ASSERT_FALSE(solid.empty());
  ASSERT_LT(solid.size(), scatter->placements().size()) << "cones are not solid";
  // How many solid props, then how many that only show, were really tested. Both must end above
  // zero, or one half of the claim would go unchecked.
  int tried[2] = {};
  for (Vec3 p : scatter->placements()) {
    // A placement does not say which model stands there, so a prop counts as solid when a collider
    // sits within a millimetre of its place.
    bool isSolid = std::any_of(solid.begin(), solid.end(), [&](Vec3 q) { return (q - p).Length() < 1e-3f; });
    // Across the prop's place from the side, 0.6 m up, with nothing else within 2 m.
    bool alone = std::all_of(scatter->placements().begin(), scatter->placements().end(),
                             [&](Vec3 q) { return (q - p).Length() < 1e-3f || (q - p).Length() > 4; });
    // With a neighbour this close, the ray could hit that one instead and say nothing about this
    // prop.
    if (!alone) continue;
    ++(isSolid ? tried[0] : tried[1]);
    eng::RaycastHit hit;
    // Runs from 2 m left of the prop to 2 m right of it. A solid one is first met on its left
    // side, at p.x - 0.5.
    bool blocked = eng::Physics::Raycast(p + Vec3{-2, 0.6f, 0}, {1, 0, 0}, 4, hit);
    EXPECT_EQ(blocked, isSolid) << p.x << " " << p.z;
    if (blocked) EXPECT_NEAR(hit.point.x, p.x - 0.5f, 0.05f) << "at the capsule's side";
  }
  EXPECT_GT(tried[0], 0);
  EXPECT_GT(tried[1], 0);
  // The first road stays; adding a second one changes the track and so makes the scatter place its
  // props anew.
  auto* other = MakePiece<eng::StraightPiece>("Elsewhere", false);
  other->transform().SetPosition({300, 0, 0});
  other->gameObject().SetActive(true);
  fx.engine->RunFrames(40, 1.0f / 60);
  // Looks from the colliders to the props: one left over from the first placing would stand where
  // no prop is now.
  for (Vec3 q : solids())
    EXPECT_TRUE(std::any_of(scatter->placements().begin(), scatter->placements().end(),
                            [&](Vec3 p) { return (q - p).Length() < 1e-3f; }))
        << "the old colliders went with the old props";
}

}  // namespace
