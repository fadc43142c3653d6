#pragma once
// One car of the showroom's catalogue, authored in the screen's layout. Its position in the
// catalogue is the car's index everywhere (gameplay car list, saved car list, "unlockcar" keys).
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"

struct PlayerAttributes {
  std::string Name;
  std::string Info;  // shown while the car waits for its career level
  eng::Ref<eng::GameObject> PlayerObject;
  int Speed = 0;         // bar shows Speed / 360
  int Handling = 0;      // bar shows Handling / 100
  int Acceleration = 0;  // bar shows Acceleration / 150
  bool Locked = false;
  int cashPrice = 0;
  int rewardedVideoPrice = 0;  // 1 or more: a rewarded video unlocks the car
  eng::Ref<eng::GameObject> watchVideoText, othervideoText1, othervideoText2;
  int LevelRequired = -1;  // 1 or more: locked until the career progress reaches it

  static void Reflect(eng::RecordBuilder<PlayerAttributes>& t) {
    t.field("Name", &PlayerAttributes::Name).field("Info", &PlayerAttributes::Info);
    t.field("PlayerObject", &PlayerAttributes::PlayerObject).field("Speed", &PlayerAttributes::Speed);
    t.field("Handling", &PlayerAttributes::Handling).field("Acceleration", &PlayerAttributes::Acceleration);
    t.field("Locked", &PlayerAttributes::Locked).field("cashPrice", &PlayerAttributes::cashPrice);
    t.field("rewardedVideoPrice", &PlayerAttributes::rewardedVideoPrice);
    t.field("watchVideoText", &PlayerAttributes::watchVideoText);
    t.field("othervideoText1", &PlayerAttributes::othervideoText1);
    t.field("othervideoText2", &PlayerAttributes::othervideoText2);
    t.field("LevelRequired", &PlayerAttributes::LevelRequired);
  }
};
