#pragma once
// The splash scene: loads the progress file if no scene has yet, and after half of `WaitTime`
// applies the saved language or, on the very first run, shows the language screen for the
// second half (it does not wait for a choice). Then it requests the main menu's banner and,
// at the end of `WaitTime`, loads `NextScene`.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "state/SharedEnums.hpp"

namespace eng {
class Image;
}

class Kivo_SplashScreen : public eng::Component {
 public:
  Scenes NextScene = Scenes::MainMenu;
  eng::Ref<eng::GameObject> languageSelectScreen;
  float WaitTime = 4;  // seconds of scaled time, in two halves
  eng::Ref<eng::Image> loadingBar;  // optional; fills over WaitTime

  void Start() override;

 private:
  eng::Routine Splash();
};
