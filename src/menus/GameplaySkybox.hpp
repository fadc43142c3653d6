#pragma once
// One environment's look in the gameplay scene: sky, sun, fog and the objects that belong to it.
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/render/Material.hpp"
#include "state/SharedEnums.hpp"

struct GameplaySkybox {
  EnvironmentEnum environment = EnvironmentEnum::SUNNY;
  eng::Material Sky;
  eng::Ref<eng::GameObject> Light;  // carries this look's sun
  bool enableFog = true;
  eng::Color fogColor{0.75f, 0.82f, 0.9f, 1};
  std::vector<eng::Ref<eng::GameObject>> objectsToEnable;
  std::vector<eng::Ref<eng::GameObject>> objectsToDisable;

  static void Reflect(eng::RecordBuilder<GameplaySkybox>& t) {
    t.field("environment", &GameplaySkybox::environment).field("Sky", &GameplaySkybox::Sky);
    t.field("Light", &GameplaySkybox::Light).field("enableFog", &GameplaySkybox::enableFog);
    t.field("fogColor", &GameplaySkybox::fogColor).field("objectsToEnable", &GameplaySkybox::objectsToEnable);
    t.field("objectsToDisable", &GameplaySkybox::objectsToDisable);
  }
};
