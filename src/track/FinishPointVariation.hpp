#pragma once
// Shows one of the level's finish-point variants, drawn at random when the level starts.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

class FinishPointVariation : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> objects;  // the others keep their authored state

  void Start() override;
};
