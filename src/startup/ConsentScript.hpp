#pragma once
// The consent scene. It never waits for the player: half a second after it opens it answers
// "no" by itself. Either answer initialises the ads and, 5 seconds later, loads the splash.
// The yes answer is also remembered in the preferences ("IsFirsttime" 1).
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

namespace eng {
class Image;
}

class ConsentScript : public eng::Component {
 public:
  std::string SplashScreen = "SplashScreen";  // the scene loaded after the answer
  eng::Ref<eng::GameObject> dialog;           // the consent panel; bound to the first child when opening
  eng::Ref<eng::Image> loadingBar;            // optional; fills while the splash is on its way

  void Start() override;

  void Yes();
  void No();
  // The privacy-policy and terms buttons open nothing.
  void openPrivacyPolicy() {}
  void openTermPolicy() {}

 private:
  eng::Routine Opening();
  eng::Routine Leave();
  void Answered();
  bool loading_ = false;
};
