#pragma once
// The driving screen's star count: follows the level controller's count and pops each time it
// rises, so that a caught star is seen as well as heard.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

namespace eng {
class Text;
}
class Kivo_GameController;

class StarCountLabel : public eng::Component {
 public:
  eng::Ref<Kivo_GameController> controller;  // the scene's controller when unset
  eng::Ref<eng::Text> textUi;                // the text on its own object when unset
  eng::Ref<eng::GameObject> pop;             // what grows and shrinks back; its own object when unset

  void Start() override;
  void Update() override;

 private:
  int shown_ = -1;
};
