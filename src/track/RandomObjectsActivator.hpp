#pragma once
// Shows one randomly chosen object of a group each time it becomes active.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"

class RandomObjectsActivator : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> objects;
  void OnEnable() override;
};
