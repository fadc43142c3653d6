#pragma once
// An ordered list of waypoint transforms along a track (its children in order when the list is
// left empty). A waypoint's rotation faces along the path with its up on the road's normal.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Transform.hpp"

namespace eng {

class WaypointPath : public Component {
 public:
  std::vector<Ref<Transform>> waypoints;
  bool closed = true;  // the last waypoint leads back to the first

  void Awake() override;
  int count() const { return int(waypoints.size()); }
  Transform* Get(int i) const;
  Vec3 Position(int i) const {
    if (i < 0 || i >= count()) return {};
    Refresh();
    return cache_[size_t(i)].position;
  }
  // The length of the path from waypoint i to the last one, segment by segment; 0 from the
  // last one on (an open path's end).
  float LengthFrom(int i) const;
  int Next(int i) const {
    if (count() == 0) return 0;
    if (i + 1 < count()) return i + 1;
    return closed ? 0 : count() - 1;
  }
  int Previous(int i) const {
    if (count() == 0) return 0;
    if (i > 0) return i - 1;
    return closed ? count() - 1 : 0;
  }
  // The waypoint nearest to `p`.
  int Nearest(Vec3 p) const;
  // The height of the lowest waypoint; 1e30 without any.
  float LowestY() const;
  // Changes whenever a waypoint's pose does (or the list's length): what is worked out from
  // the waypoints holds while it stands.
  unsigned revision() const;

  // The first active path of the loaded scenes.
  static WaypointPath* FindInScene();

 private:
  // World positions kept while no watched transform (each waypoint is one) moves or goes and
  // the list keeps its length: drivers and racers read them every physics step. A waypoint
  // removed from the scene reads as the origin.
  struct Cached {
    const Transform* transform = nullptr;
    unsigned version = 0;
    Vec3 position;
  };
  // Inline: a driver reads a dozen positions a step, nearly always from a cache that holds.
  void Refresh() const {
    if (cache_.size() != waypoints.size() || checkedAt_ != Transform::watchedVersion()) Recheck();
  }
  void Recheck() const;
  mutable std::vector<Cached> cache_;
  mutable std::vector<float> lengthFrom_;  // valid while every cached position is
  mutable float lowestY_ = 1e30f;
  mutable unsigned revision_ = 0;
  mutable unsigned checkedAt_ = 0;         // Transform::watchedVersion() when they were last compared
};

}  // namespace eng
