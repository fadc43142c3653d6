#pragma once
// What a car throws off as it drives: tyre smoke while the handbrake slides it or the tyres
// slip sideways, a puff of smoke when it lands hard after a jump, and sparks where its body
// scrapes or hits something. The particle systems are the car's children (templates under
// templates/effects/); this only decides when they emit.
//
// While it slides on the ground its rear tyres lay dark skid marks on the road: one mesh in the
// world for the car, at most `skidSegments` strips of `skidWidth`, the oldest faintest and the
// first to go when the cap is reached.
#include <deque>
#include <memory>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"

namespace eng {

class GameObject;
struct Mesh;
class ParticleSystem;
class VehicleController;

class CarEffects final : public Component {
 public:
  Ref<ParticleSystem> smoke, sparks;
  float smokeSpeed = 15;      // km/h; slower slides raise no smoke
  float slipSpeed = 4;        // m/s of sideways slide that smokes without the handbrake
  float landingSpeed = 6;     // m/s downwards at touch-down for a landing puff
  float scrapeSpeed = 3;      // m/s of impact for sparks
  float skidWidth = 0.22f;    // m
  int skidSegments = 120;     // 0: no skid marks

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& c) override;
  void OnDestroy() override;

  bool smoking() const { return smoking_; }
  // The marks laid so far (null before the first slide).
  std::shared_ptr<const Mesh> skidMarks();

 private:
  VehicleController* car_ = nullptr;
  float airTime_ = 0, fallSpeed_ = 0;
  bool smoking_ = false;

  struct Segment {
    Vec3 a, b, normal;
  };
  void LaySkids(bool sliding);
  void BuildSkids();
  std::deque<Segment> segments_;
  Vec3 lastTrack_[2];
  bool hasTrack_[2] = {false, false};
  Ref<GameObject> marks_;
  bool skidsBuilt_ = true;  // false: segments came since the mesh was last made
};

}  // namespace eng
