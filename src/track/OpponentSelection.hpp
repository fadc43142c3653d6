#pragma once
// The pre-race screen of a race: the player's card (avatar, "name (car's racer name)") against
// the opponent's, with the player's car held still. "Next" closes the screen and runs the level
// controller's countdown, which then lets the player's car go and restarts the opponent's
// computer driver; "Back" returns to the main menu. When the bot drives the player's car, the
// screen presses "Next" by itself a second after it has filled the cards.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

class Kivo_GameController;
namespace eng {
class AIDriver;
class Image;
class Text;
class VehicleController;
}  // namespace eng

class OpponentSelection : public eng::Component {
 public:
  eng::Ref<Kivo_GameController> gameController;
  std::vector<std::string> playerAvaters;  // pictures by SaveData's playerAvatarIndex
  eng::Ref<eng::Image> playerAvatarUi;
  eng::Ref<eng::Text> playerNameUi;
  eng::Ref<eng::Image> opponentAvatarUi;
  eng::Ref<eng::Text> opponentNameUi;
  eng::Ref<eng::VehicleController> player;  // found at start
  eng::Ref<eng::AIDriver> opponent;         // found at start

  void Start() override;
  void Next();
  void Back();

 private:
  eng::Routine FindRacers();
  void UpdateUI();
};
