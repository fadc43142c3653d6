#pragma once
// A volume under or beside the track (water, an abyss). The player's car falling in is reset
// in free drive, offered a revive when a checkpoint has been passed and a video can be shown,
// and otherwise loses the level as a fall; an opponent is put back on its path.
#include "ads/ReviveOfferWall.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

class LevelFailTrigger : public eng::Component {
 public:
  eng::Ref<ReviveOfferWall> reviveOfferWall;  // the scene's, found at start; empty when it has none

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
};
