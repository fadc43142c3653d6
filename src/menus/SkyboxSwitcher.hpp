#pragma once
// In the gameplay scene: applies the environment chosen in the menus when the level starts.
#include <vector>

#include "menus/GameplaySkybox.hpp"
#include "platform/engine/Component.hpp"

class SkyboxSwitcher : public eng::Component {
 public:
  std::vector<GameplaySkybox> skyboxs;

  void Start() override;
  void SwitchSkybox(EnvironmentEnum env);
};
