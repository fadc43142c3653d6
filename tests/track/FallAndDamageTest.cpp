// Falls into fail volumes and crash damage: reset, revive offer or loss, by mode and checkpoint.
#include <gtest/gtest.h>

#include "TrackTestSupport.hpp"
#include "ads/ReviveOfferWall.hpp"
#include "ads/TorviAds.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/FollowCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/VehicleSceneManager.hpp"
#include "platform/vehicle/WaypointPath.hpp"
#include "state/SaveData.hpp"
#include "track/LevelFailTrigger.hpp"
#include "track/PlayerHealth.hpp"
#include "track/SceneSearch.hpp"

namespace {

using tracktest::Car;
using tracktest::MakeCar;
using tracktest::TrackLevel;

// The level with its player car held by the controller and the vehicle scene manager, the
// follow camera, and optionally the revive offer with the legacy ad interface that answers it.
struct FallLevel : TrackLevel {
  Car player;
  eng::FollowCamera* camera;
  ReviveOfferWall* offer = nullptr;
  eng::Transform* checkpoint = nullptr;

  FallLevel(GameMode mode, bool withOffer, bool passedCheckpoint) : TrackLevel(mode) {
    camera = eng::GameObject::Create("Camera")->AddComponent<eng::FollowCamera>();
    auto* manager = eng::GameObject::Create("VehicleManager")->AddComponent<eng::VehicleSceneManager>();
    manager->activePlayerCamera = camera;
    player = MakeCar<eng::VehicleController>("Player");
    manager->RegisterPlayerVehicle(player.root->GetComponent<eng::VehicleController>());
    controller->player = player.root;
    if (withOffer) {
      eng::GameObject::Create("TorviAds")->AddComponent<TorviAds>();
      auto* g = eng::GameObject::Create("ReviveOffer");
      offer = g->AddComponent<ReviveOfferWall>();
      offer->OfferWall = eng::GameObject::Create("Panel", &g->transform());
      offer->OfferWall->SetActive(false);
    }
    checkpoint = &eng::GameObject::Create("CheckpointPose")->transform();
    checkpoint->SetPosition({0, 1, 200});
    if (passedCheckpoint) Kivo_GameController::lastSpawnPoint = checkpoint;
  }
  bool offerOpen() const { return offer && offer->isOpen(); }
};

// The damage model on a scene object of its own, as the gameplay scene has it.
PlayerHealth* AddHealth() { return eng::GameObject::Create("Health")->AddComponent<PlayerHealth>(); }

TEST(LevelFailTrigger, FallResetsInFreeDriveOffersAReviveAfterACheckpointAndLosesOtherwise) {
  enum Outcome { Reset, Revive, Lost };
  struct Case {
    GameMode mode;
    bool offer, checkpoint;
    Outcome outcome;
  };
  const Case cases[] = {
      {GameMode::FREE, true, false, Reset},        {GameMode::FREE, true, true, Reset},
      {GameMode::CAREER, true, false, Lost},       {GameMode::CAREER, true, true, Revive},
      {GameMode::CAREER, false, true, Lost},       {GameMode::TIME_TRIAL, true, true, Revive},
      {GameMode::MULTIPLAYER, true, false, Lost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " offer " << c.offer << " checkpoint " << c.checkpoint);
    FallLevel level(c.mode, c.offer, c.checkpoint);
    auto* water = eng::GameObject::Create("Water")->AddComponent<LevelFailTrigger>();
    level.Run(0.02f);
    EXPECT_EQ(water->reviveOfferWall.get(), level.offer);
    level.player.root->transform().SetPosition({7, -30, 9});
    eng::LogCapture log;
    water->OnTriggerEnter(*level.player.part);
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(log.Contains("Resetting player car..."), c.outcome == Reset);
    EXPECT_EQ(log.Contains("Showing Offerwall"), c.outcome == Revive);
    EXPECT_EQ(level.offerOpen(), c.outcome == Revive);
    EXPECT_EQ(gm.GameStatus == "Loose", c.outcome == Lost);
    EXPECT_EQ(level.checks->reasons, c.outcome == Lost ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_EQ(level.camera->following, c.outcome != Lost);  // the camera stays where the car fell
    if (c.outcome == Reset) {
      eng::Vec3 expected = c.checkpoint ? level.checkpoint->position() : level.start->position();
      EXPECT_LT(eng::Distance(level.player.root->transform().position(), expected), 1e-3f);
    }
    if (c.outcome == Lost) {
      water->OnTriggerEnter(*level.player.part);  // a second fall before the lost screen
      EXPECT_TRUE(log.Contains("Game loose being called multiple times !", eng::LogLevel::Warning));
      EXPECT_EQ(level.checks->reasons, std::vector<int>{1});
    }
  }
}

TEST(LevelFailTrigger, OpponentIsPutBackOnItsPathAndNothingElseHappens) {
  FallLevel level(GameMode::MULTIPLAYER, true, true);
  auto* water = eng::GameObject::Create("Water")->AddComponent<LevelFailTrigger>();
  auto* path = eng::GameObject::Create("Waypoints");
  for (float z : {0.f, 40.f}) eng::GameObject::Create("WP", &path->transform())->transform().SetPosition({300, 0, z});
  path->AddComponent<eng::WaypointPath>();
  Car enemy = MakeCar<eng::VehicleController, eng::AIDriver>("Enemy");
  Car crate = MakeCar("Untagged");
  level.Run(0.02f);
  auto* driver = enemy.root->GetComponent<eng::AIDriver>();
  driver->currentWaypoint = 1;
  enemy.root->transform().SetPosition({300, -30, 20});
  water->OnTriggerEnter(*enemy.part);
  water->OnTriggerEnter(*crate.part);
  EXPECT_EQ(driver->respawnCount, 1);
  EXPECT_LT(eng::Distance(enemy.root->transform().position(), {300, driver->respawnHeight, 40}), 1e-3f);
  EXPECT_EQ(GameManager::Instance().GameStatus, "");
  EXPECT_FALSE(level.offerOpen());
  EXPECT_TRUE(level.checks->reasons.empty());
}

// A hit of the player's car as the vehicle package reports it, at the car's own speed `speed`.
void Crash(const Car& car, float speed) {
  car.body()->SetVelocity({0, 0, speed});
  eng::Collision hit;
  hit.relativeVelocity = {0, 0, 30};
  hit.contacts.push_back({});
  car.root->GetComponent<eng::VehicleController>()->OnCollisionEnter(hit);
}

TEST(PlayerHealth, HitsAtTwentyCostTenAndNoneOnceTheLevelIsDecided) {
  FallLevel level(GameMode::CAREER, false, false);
  auto* health = AddHealth();
  auto* bar = eng::GameObject::Create("HealthBar")->AddComponent<eng::Image>();
  health->healthBarFg = bar;
  level.Run(0.02f);
  EXPECT_EQ(PlayerHealth::Instance.get(), health);
  Crash(level.player, 19.9f);
  EXPECT_EQ(health->currentHealh, 100);
  Crash(level.player, 20);
  Crash(level.player, 35);
  EXPECT_EQ(health->currentHealh, 80);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.8f);
  for (const char* decided : {"Complete", "Loose"}) {
    GameManager::Instance().GameStatus = decided;
    Crash(level.player, 40);
    EXPECT_EQ(health->currentHealh, 80) << decided;
  }
  EXPECT_TRUE(level.checks->reasons.empty());
}

TEST(PlayerHealth, WreckOpensTheReviveAfterACheckpointAndLosesWithReasonTwoOtherwise) {
  for (bool checkpoint : {false, true}) {
    SCOPED_TRACE(checkpoint ? "checkpoint passed" : "no checkpoint");
    FallLevel level(GameMode::CAREER, true, checkpoint);
    auto* health = AddHealth();
    level.Run(0.02f);
    eng::LogCapture log;
    for (int i = 0; i < 9; ++i) Crash(level.player, 25);
    EXPECT_FALSE(health->isDead);
    EXPECT_FALSE(level.offerOpen());
    Crash(level.player, 25);  // the tenth empties the health
    EXPECT_TRUE(health->isDead);
    EXPECT_EQ(level.offerOpen(), checkpoint);
    EXPECT_EQ(log.Contains("Showing Offerwall"), checkpoint);
    EXPECT_EQ(level.checks->reasons, checkpoint ? std::vector<int>{} : std::vector<int>{2});
    EXPECT_EQ(level.camera->following, checkpoint);
    Crash(level.player, 25);  // dead stays dead: no second offer, no loss after a revive
    EXPECT_EQ(health->currentHealh, 0);
    EXPECT_EQ(level.checks->reasons, checkpoint ? std::vector<int>{} : std::vector<int>{2});
  }
}

TEST(PlayerHealth, AnOpponentsCrashCostsThePlayerNothing) {
  FallLevel level(GameMode::MULTIPLAYER, false, false);
  auto* health = AddHealth();
  Car enemy = MakeCar<eng::VehicleController>("Enemy");
  level.Run(0.02f);
  Crash(enemy, 30);
  EXPECT_EQ(health->currentHealh, 100);
  Crash(level.player, 30);
  EXPECT_EQ(health->currentHealh, 90);
}

// A head-on hit into a wall: the wall has stopped the car by the time the hit is reported, and the
// speed the car hit it with is the one that counts.
TEST(PlayerHealth, AHeadOnHitCountsTheSpeedTheCarHadGoingIn) {
  FallLevel level(GameMode::CAREER, false, false);
  auto* health = AddHealth();
  auto* wall = eng::GameObject::Create("Wall");
  wall->transform().SetPosition(level.player.root->transform().position() + eng::Vec3{0, 0, 6});
  wall->AddComponent<eng::BoxCollider>()->size = {20, 20, 6};
  level.Run(0.02f);
  level.player.body()->SetVelocity({0, 0, 30});
  level.Run(0.5f);
  EXPECT_LT(level.player.body()->velocity().Length(), PlayerHealth::crashSpeed) << "the wall stopped the car";
  EXPECT_EQ(health->currentHealh, 90);
}

// The game's own gameplay scene, a career level and a race: one damage model, on the HUD with a
// bar that shows the player's crashes, none on any car, and the opponents' crashes cost nothing;
// the tenth crash loses the level as wrecked. Reloading the scene registers the fresh one.
TEST(PlayerHealth, TheGameplaySceneHasOneOnTheHudThatOnlyThePlayersCrashesReach) {
  for (GameMode mode : {GameMode::CAREER, GameMode::MULTIPLAYER}) {
    SCOPED_TRACE(mode == GameMode::CAREER ? "career" : "race");
    test::EngineFixture f;
    GameManager::Instance() = GameManager();
    GameManager::Instance().Initialized = true;
    GameManager::Instance().currentGameMode = mode;
    GameManager::Instance().CurrentLevel = 1;
    Kivo_GameController::FirstGamePlay = false;  // keeps the chosen mode instead of the first career level
    SaveData::Instance = std::make_shared<SaveData>();
    auto all = [&f] {
      std::vector<PlayerHealth*> found;
      for (eng::Component* c : f.engine->AllComponents())
        if (auto* h = dynamic_cast<PlayerHealth*>(c)) found.push_back(h);
      return found;
    };
    ASSERT_TRUE(f.engine->LoadFirstScene("GamePlay"));
    f.engine->RunFrames(2, 0.02f);
    ASSERT_EQ(all().size(), 1u);
    PlayerHealth* health = all().front();
    EXPECT_EQ(PlayerHealth::Instance.get(), health);
    EXPECT_FALSE(health->gameObject().GetComponentInParent<eng::VehicleController>());
    ASSERT_TRUE(health->healthBarFg);
    EXPECT_TRUE(health->healthBarFg->filled());
    EXPECT_TRUE(health->healthBarFg->gameObject().activeInHierarchy());
    std::vector<eng::GameObject*> opponents = eng::GameObject::FindGameObjectsWithTag("Enemy");
    EXPECT_EQ(opponents.empty(), mode == GameMode::CAREER);
    for (eng::GameObject* opponent : opponents) Crash({opponent, nullptr}, 30);
    EXPECT_EQ(health->currentHealh, 100);
    eng::GameObject* car = eng::GameObject::FindWithTag("Player");
    ASSERT_TRUE(car);
    Crash({car, nullptr}, 25);
    EXPECT_EQ(health->currentHealh, 90);
    EXPECT_FLOAT_EQ(health->healthBarFg->fillAmount, 0.9f);
    for (int i = 0; i < 9; ++i) Crash({car, nullptr}, 25);
    EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
    f.engine->RunFrames(120, 0.02f);
    auto* controller = track::FindInScene<Kivo_GameController>();
    ASSERT_TRUE(controller && controller->Game_Elements.GameOverText);
    EXPECT_EQ(controller->Game_Elements.GameOverText->text, "Your car was wrecked!") << "the failed panel says why";
    if (mode == GameMode::CAREER)  // nor does any car the player may choose carry one of its own
      for (size_t i = 0; i < controller->allPlayers.size(); ++i) {
        const std::string& file = controller->allPlayers[i];
        eng::GameObject* other = eng::Layout::Instantiate(file, {1000 + 20.0f * float(i), 0, 0}, {});
        ASSERT_TRUE(other) << file;
        EXPECT_FALSE(other->GetComponentInChildren<PlayerHealth>(true)) << file;
      }
    ASSERT_TRUE(eng::SceneManager::LoadScene("GamePlay"));
    f.engine->RunFrames(2, 0.02f);
    ASSERT_EQ(all().size(), 1u);
    EXPECT_EQ(PlayerHealth::Instance.get(), all().front());
    EXPECT_EQ(PlayerHealth::Instance->currentHealh, 100);
    SaveData::Instance = nullptr;
    GameManager::Instance() = GameManager();
  }
}

}  // namespace
