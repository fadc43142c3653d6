#pragma once
// One environment button of the environment panel: which look it selects, its lock and the
// career progress that opens it. The button has a child "Lock" (picture) and a child
// "TextInfo" (text), and may carry an animator that highlights the chosen one and a child
// "Highlight" shown only while it is the chosen one.
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/Button.hpp"
#include "state/SharedEnums.hpp"

struct GameplayEnvironment {
  EnvironmentEnum environmentType = EnvironmentEnum::SUNNY;
  eng::Ref<eng::Button> environmentSelectBtn;
  bool locked = false;  // authored default; the stored state replaces it
  int unlockAfterLevels = 0;

  static void Reflect(eng::RecordBuilder<GameplayEnvironment>& t) {
    t.field("environmentType", &GameplayEnvironment::environmentType);
    t.field("environmentSelectBtn", &GameplayEnvironment::environmentSelectBtn);
    t.field("locked", &GameplayEnvironment::locked).field("unlockAfterLevels", &GameplayEnvironment::unlockAfterLevels);
  }
};
