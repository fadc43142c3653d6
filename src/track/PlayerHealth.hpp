#pragma once
// The player's health. Hard crashes of the player's car cost health; at zero the player is
// offered a revive when a checkpoint has been passed and a video can be shown, and otherwise
// loses the level as wrecked. Dead stays dead for the rest of the scene: after a revive the car
// takes no more damage and the bar stays empty.
//
// The gameplay scene has one, on the HUD beside its bar. It hears only the crashes of the
// active player vehicle, so opponents' crashes cost nothing.
#include "ads/ReviveOfferWall.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/Image.hpp"

namespace eng {
class VehicleController;
struct Collision;
}  // namespace eng

class PlayerHealth : public eng::Component {
 public:
  static constexpr float crashSpeed = 20;   // m/s of the car's own speed at which a hit costs health
  static constexpr float crashDamage = 10;

  static eng::Ref<PlayerHealth> Instance;  // the first created

  float maxHealth = 100;
  float currentHealh = 100;
  bool isDead = false;
  eng::Ref<eng::Image> healthBarFg;  // optional: filled by the share of health left
  eng::Ref<ReviveOfferWall> reviveOfferWall;

  void ApplyDamage(float damageAmount);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void OnPlayerCollision(eng::VehicleController& car, const eng::Collision& collision);
  int listener_ = 0;
  // The player's car and its speed before the physics step whose hits are reported after it.
  eng::Ref<eng::VehicleController> carBeforeStep_;
  float speedBeforeStep_ = 0;
};
