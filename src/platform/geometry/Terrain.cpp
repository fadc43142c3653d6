/*
 * Makes the ground mesh of a level and makes it again when the set of active track pieces changes.
 * Update compares the current pieces with the remembered ones, and Make then rebuilds the mesh and
 * refreshes the components that use it. Heights come from seeded noise, flattened by the distance
 * to boxes around the track pieces. Those boxes are cached between height queries, so Make must
 * drop them before it builds.
 */
#include "platform/geometry/Terrain.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/geometry/Mesh.hpp"
#include "platform/geometry/TrackPiece.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace eng {
namespace {

// A smooth value in [0, 1] on a lattice of `cell` metres, from a hash of the corner numbers.
float Lattice(int x, int z, int seed) {
  // Unsigned arithmetic wraps, so negative corner numbers are fine and a corner gives the same
  // value each time.
  auto h = std::uint32_t(x) * 73856093u ^ std::uint32_t(z) * 19349663u ^ std::uint32_t(seed) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xffffu) / 65535.0f;
}

// Eases 0 to 1 with no slope at either end, so neighbouring cells and the foot of a hill join
// without a crease: 0.25 gives about 0.16, and 0.5 stays 0.5.
float Smooth(float t) { return t * t * (3 - 2 * t); }

float ValueNoise(float x, float z, float cell, int seed) {
  float fx = x / cell, fz = z / cell;
  // Rounding must go down, not towards zero: x = -10 with 90 m cells lies in cell -1, and a plain
  // cast would put it in cell 0.
  int ix = int(std::floor(fx)), iz = int(std::floor(fz));
  float tx = Smooth(fx - float(ix)), tz = Smooth(fz - float(iz));
  float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
  float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
  return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}

}  // namespace

// Zero inside the box. For a box from 0 to 10 on both axes, the point (13, 14) is 3 and 4 outside,
// so 5 away.
float TrackArea::Distance(float x, float z) const {
  float dx = std::max({x0 - x, 0.0f, x - x1}), dz = std::max({z0 - z, 0.0f, z - z1});
  return std::sqrt(dx * dx + dz * dz);
}

std::vector<TrackArea> TrackFootprint() {
  std::vector<TrackArea> out;
  for (TrackPiece* piece : TrackPiece::All()) {
    if (!piece->alive() || !piece->gameObject().activeInHierarchy()) continue;
    auto* filter = piece->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) continue;
    // Starts inside out so that the first vertex sets every side. A mesh without vertices leaves
    // it that way and is skipped below.
    TrackArea b{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vec3 p : filter->mesh->positions) {
      Vec3 w = piece->transform().TransformPoint(p);
      b = {std::min(b.x0, w.x), std::min(b.z0, w.z), std::max(b.x1, w.x), std::max(b.z1, w.z)};
    }
    if (b.x0 <= b.x1) out.push_back(b);
  }
  return out;
}

// The pointers serve only as identities to compare, so moving a piece does not count as a change.
std::vector<const void*> ActiveTrackPieces() {
  std::vector<const void*> out;
  for (TrackPiece* piece : TrackPiece::All())
    if (piece->alive() && piece->gameObject().activeInHierarchy()) out.push_back(piece);
  return out;
}

const std::vector<TrackArea>& Terrain::Track() const {
  // A separate flag, because an empty list is a valid result that should not be searched for again
  // at every vertex.
  if (!trackFound_) {
    track_ = TrackFootprint();
    trackFound_ = true;
  }
  return track_;
}

float Terrain::HeightAt(float x, float z) const {
  if (kind == TerrainKind::Water || hills <= 0) return 0;
  // With a clearance of 12, a point 24 m from the nearest box has a rise of (24 - 12) / 24 = 0.5
  // and gets half its hill; from 36 m on it gets all of it. Without track the hills are
  // everywhere.
  float nearest = 1e30f;
  for (const TrackArea& b : Track()) nearest = std::min(nearest, b.Distance(x, z));
  // Flat by the track, rising over twice the clearance beyond it.
  float rise = Track().empty() ? 1 : Clamp01((nearest - clearance) / std::max(clearance * 2, 1.0f));
  // The weights add up to 1, so the height never exceeds `hills`. The finer layer takes another
  // seed to have a pattern of its own.
  float n = ValueNoise(x, z, 90, seed) * 0.7f + ValueNoise(x, z, 31, seed + 1) * 0.3f;
  return Smooth(rise) * hills * n;
}

Mesh Terrain::Build() const {
  Mesh m;
  m.color = color;
  int n = std::clamp(resolution, 1, 256);
  float half = std::max(size, 1.0f) * 0.5f, step = 2 * half / float(n);
  Vec3 origin = transform().position();
  // All heights are worked out first, because each normal needs those of its neighbours. There are
  // n + 1 points to a side for n cells.
  std::vector<float> h(size_t((n + 1) * (n + 1)));
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      h[size_t(j * (n + 1) + i)] = HeightAt(origin.x - half + float(i) * step, origin.z - half + float(j) * step);
  auto at = [&](int i, int j) { return Vec3{-half + float(i) * step, h[size_t(j * (n + 1) + i)], -half + float(j) * step}; };
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      Vec3 p = at(i, j);
      m.positions.push_back(p);
      // The slope is taken across both neighbours, or to one side at the border. Cross(dz, dx), in
      // this order, points up.
      Vec3 dx = at(std::min(i + 1, n), j) - at(std::max(i - 1, 0), j);
      Vec3 dz = at(i, std::min(j + 1, n)) - at(i, std::max(j - 1, 0));
      m.normals.push_back(Cross(dz, dx).Normalized());
      m.uvs.push_back({(origin.x + p.x) / 8, (origin.z + p.z) / 8});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // b is the point one row further along z. With 64 cells, the first cell gives 0, 65, 66 and
      // 0, 66, 1.
      auto a = std::uint32_t(j * (n + 1) + i), b = a + std::uint32_t(n + 1);
      // Clockwise seen from above: -x,-z then -x,+z then +x,+z.
      m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  return m;
}

void Terrain::Start() { Make(); }

void Terrain::Update() {
  // Twice a second is soon enough: a level is shown behind the loading screen.
  checkTimer_ += Time::unscaledDeltaTime();
  if (checkTimer_ < 0.5f) return;
  checkTimer_ = 0;
  if (ActiveTrackPieces() != pieces_) Make();
}

// The cached boxes are dropped before Build reads them, and the new mesh is in the filter before a
// collider is added.
void Terrain::Make() {
  pieces_ = ActiveTrackPieces();
  trackFound_ = false;
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject().AddComponent<MeshFilter>();
  filter->mesh = std::make_shared<const Mesh>(Build());
  auto* r = GetComponent<MeshRenderer>();
  // The look is set only when the renderer is created here, so one that already exists keeps its
  // material through every rebuild.
  if (!r) {
    r = gameObject().AddComponent<MeshRenderer>();
    if (kind == TerrainKind::Water) {
      r->material.kind = MaterialKind::Transparent;
      r->material.color = {0.16f, 0.42f, 0.62f, 0.82f};
      r->material.smoothness = 0.95f;
    } else {
      r->material.texture = surface;
      r->material.smoothness = 0.05f;
    }
    r->castShadows = false;
  }
  // The collider takes its triangles when it is added: a new ground needs a new one.
  if (auto* old = GetComponent<MeshCollider>()) Engine::Get().Destroy(old);
  if (kind == TerrainKind::Land) gameObject().AddComponent<MeshCollider>();
}

}  // namespace eng

using eng::Terrain;
// The remembered pieces, boxes and timer are not listed, since they are worked out anew at run
// time.
ENG_COMPONENT(Terrain) {
  t.field("kind", &Terrain::kind);
  t.field("size", &Terrain::size);
  t.field("resolution", &Terrain::resolution);
  t.field("hills", &Terrain::hills);
  t.field("clearance", &Terrain::clearance);
  t.field("seed", &Terrain::seed);
  t.field("surface", &Terrain::surface);
  t.field("color", &Terrain::color);
}
