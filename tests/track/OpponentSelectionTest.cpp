// The pre-race screen: the name cards, the player's car held until the countdown has run, every
// opponent released together with the player, and "back" to the main menu.
#include "track/OpponentSelection.hpp"

#include <gtest/gtest.h>

#include "../support/TestEngine.hpp"
#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/WaypointPath.hpp"
#include "state/GameManager.hpp"
#include "state/SaveData.hpp"
#include "track/OpponentStartHold.hpp"
#include "track/VehicleStats.hpp"

namespace {

// Builds a small race by hand, with game state, waypoints and a level controller, to which each
// test adds the screen and the cars it needs. The screen takes the player's car from the
// controller and the rival from the computer drivers in the scene, and the cars stay held until
// Next() has been called and the countdown is over. The engine fixture is a member, so it exists
// before the constructor's body creates the first object. Tests move time on with Run() and then
// read the cards and the cars' canControl.
class OpponentSelectionTest : public ::testing::Test {
 protected:
  OpponentSelectionTest() {
    // The game state and the save data are global and outlive a test, so each test starts by
    // replacing both.
    GameManager::Instance() = GameManager();
    GameManager::Instance().currentGameMode = GameMode::MULTIPLAYER;
    GameManager::Instance().Initialized = true;
    Kivo_GameController::FirstGamePlay = false;
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->playerName = "Sam";
    SaveData::Instance->playerAvatarIndex = 2;
    // The waypoints lie at z 10, 30 and so on up to 110. They are created before the path
    // component, which finds them already in place as children, and the path ends at the last one
    // instead of looping.
    auto* path = eng::GameObject::Create("Waypoints");
    for (int i = 0; i < 6; ++i)
      eng::GameObject::Create("WP", &path->transform())->transform().SetLocalPosition({0, 0, 20.0f * i + 10});
    path->AddComponent<eng::WaypointPath>()->closed = false;
    auto* g = eng::GameObject::Create("Controller");
    g->tag = "GameController";
    controller = g->AddComponent<Kivo_GameController>();
  }
  // A car with racer statistics; an opponent gets a computer driver and the start hold.
  eng::GameObject* AddCar(const char* name, const char* racerName, float x, bool opponent) {
    auto* car = eng::GameObject::Create(name);
    car->transform().SetPosition({x, 0.5f, 0});
    car->AddComponent<eng::Rigidbody>();
    car->AddComponent<eng::VehicleController>();
    auto* stats = car->AddComponent<VehicleStats>();
    stats->racerName = racerName;
    stats->avatar = std::string("pictures/racers/") + racerName + ".png";
    if (opponent) {
      car->AddComponent<eng::AIDriver>();
      car->AddComponent<OpponentStartHold>();
    } else {
      car->tag = "Player";
    }
    return car;
  }
  OpponentSelection* AddScreen() {
    auto* panel = eng::GameObject::Create("OpponentScreen");
    auto* screen = panel->AddComponent<OpponentSelection>();
    screen->gameController = controller;
    // The saved avatar index, 2, counts from zero in this list and so picks avatar_2.
    screen->playerAvaters = {"pictures/avatars/avatar_0.png", "pictures/avatars/avatar_1.png",
                             "pictures/avatars/avatar_2.png"};
    screen->playerAvatarUi = eng::GameObject::Create("PlayerAvatar", &panel->transform())->AddComponent<eng::Image>();
    screen->playerNameUi = eng::GameObject::Create("PlayerName", &panel->transform())->AddComponent<eng::Text>();
    screen->opponentAvatarUi = eng::GameObject::Create("OpponentAvatar", &panel->transform())->AddComponent<eng::Image>();
    screen->opponentNameUi = eng::GameObject::Create("OpponentName", &panel->transform())->AddComponent<eng::Text>();
    return screen;
  }
  // Adding a half rounds to the nearest frame. Plain truncation could lose one when the division
  // lands just under a whole number; 3.9 s gives 195 frames.
  void Run(float seconds) { fx.engine->RunFrames(int(seconds / 0.02f + 0.5f), 0.02f); }

  test::EngineFixture fx;
  Kivo_GameController* controller = nullptr;
  // Capturing begins with the fixture, so messages from the screen's first frames are included.
  eng::LogCapture log;
};

TEST_F(OpponentSelectionTest, FillsTheCardsHoldsThePlayerAndReleasesEveryoneAfterTheCountdown) {
  eng::GameObject* playerCar = AddCar("PlayerCar", "Alex", 0, false);
  eng::GameObject* rival = AddCar("Rival", "Noah", 4, true);
  eng::GameObject* third = AddCar("Third", "Jack", -4, true);
  OpponentSelection* screen = AddScreen();
  // The screen runs a frame while the controller has no player yet, and must still pick up the car
  // assigned after it.
  Run(0.02f);
  controller->player = playerCar;  // as the controller's set-up spawns it
  Run(0.2f);
  auto* car = playerCar->GetComponent<eng::VehicleController>();
  EXPECT_FALSE(car->canControl) << "the player's car is held";
  // The first name comes from the save data, the one in brackets from the car's statistics.
  EXPECT_EQ(screen->playerNameUi->text, "Sam (Alex)");
  // AddCar gave this car the picture of Alex; the screen has put the player's chosen avatar in its
  // place.
  EXPECT_EQ(playerCar->GetComponent<VehicleStats>()->avatar, "pictures/avatars/avatar_2.png");
  EXPECT_EQ(screen->playerAvatarUi->sprite, "pictures/avatars/avatar_2.png");
  EXPECT_EQ(screen->opponentNameUi->text, "Noah") << "the first computer driver of the scene";
  EXPECT_EQ(screen->opponentAvatarUi->sprite, "pictures/racers/Noah.png");
  EXPECT_FALSE(rival->GetComponent<eng::VehicleController>()->canControl);
  EXPECT_FALSE(third->GetComponent<eng::VehicleController>()->canControl);

  // Waiting alone must not start the race, however long the cards are shown.
  Run(2);
  EXPECT_FALSE(car->canControl) << "held until next";
  screen->Next();
  EXPECT_FALSE(screen->gameObject().activeSelf());
  // The release has to fall between 3.9 s and 4.1 s after Next(), which fits four counts of one
  // second each.
  Run(3.9f);
  EXPECT_FALSE(car->canControl) << "held through 3, 2, 1, GO";
  EXPECT_FALSE(rival->GetComponent<eng::VehicleController>()->canControl);
  Run(0.2f);
  EXPECT_TRUE(car->canControl);
  EXPECT_TRUE(rival->GetComponent<eng::VehicleController>()->canControl);
  EXPECT_TRUE(rival->GetComponent<eng::AIDriver>()->isActiveAndEnabled());
  // This car is not on the card, so its release does not depend on being the rival shown.
  EXPECT_TRUE(third->GetComponent<eng::VehicleController>()->canControl) << "the other opponents leave with them";
}

TEST_F(OpponentSelectionTest, WithoutCarsTheScreenSaysSoAndStillWorks) {
  OpponentSelection* screen = AddScreen();
  // A text set beforehand shows that a missing opponent leaves the card as it was, neither emptied
  // nor overwritten.
  screen->opponentNameUi->text = "authored";
  Run(0.2f);
  EXPECT_TRUE(log.Contains("Player not found: the level controller has no player car"));
  EXPECT_TRUE(log.Contains("Opponent not found: no computer driver in the scene"));
  EXPECT_EQ(screen->opponentNameUi->text, "authored");
  screen->Back();
  // The scene is checked half a second later, which leaves the change 25 frames to take place.
  Run(0.5f);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "MainMenu");
}

}  // namespace
