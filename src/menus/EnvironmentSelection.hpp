#pragma once
// The environment panel: one button per look, locked until the career progress earns it, the
// lock states kept in the progress record, and the choice handed to the gameplay scene.
#include <vector>

#include "menus/GameplayEnvironment.hpp"
#include "platform/engine/Component.hpp"

class EnvironmentSelection : public eng::Component {
 public:
  std::vector<GameplayEnvironment> environments;

  void Start() override;
  // `env` is an EnvironmentEnum value; the lock is the button's business.
  void SelectEnvironment(int env);

 private:
  void Save();
};
