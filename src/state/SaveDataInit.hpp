#pragma once
// Installs a fresh progress record and loads the progress file into it when created.
#include "platform/engine/Component.hpp"

class SaveDataInit : public eng::Component {
 public:
  void Awake() override;
};
