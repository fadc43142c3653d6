// Race positions: collected after 0.1 s, ranked from a second later every 0.1 s by the path left,
// ties in list order, frozen by the first finish, and no ranking outside a race.
#include "track/RankManager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "../support/TestEngine.hpp"
#include "TrackTestSupport.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/vehicle/WaypointPath.hpp"
#include "state/GameManager.hpp"
#include "track/VehicleStats.hpp"

namespace {

class RankManagerTest : public ::testing::Test {
 protected:
  RankManagerTest() {
    // Ten waypoints 10 m apart along z; the racers stand far to the side, so they stay heading
    // for the waypoint each is given.
    auto* g = eng::GameObject::Create("Waypoints");
    for (int i = 0; i < 10; ++i)
      eng::GameObject::Create("WP", &g->transform())->transform().SetLocalPosition({0, 0, 10.0f * i});
    g->AddComponent<eng::WaypointPath>()->closed = false;
  }
  VehicleStats* AddRacer(const char* name, int waypoint, float z = 0) {
    auto* g = eng::GameObject::Create(name);
    g->transform().SetPosition({500, 0, z});
    auto* s = g->AddComponent<VehicleStats>();
    s->racerName = name;
    s->currentWaypoint = waypoint;
    return s;
  }
  RankManager* AddManager() { return eng::GameObject::Create("RankManager")->AddComponent<RankManager>(); }
  void Run(float seconds) { fx.engine->RunFrames(int(seconds / 0.02f + 0.5f), 0.02f); }
  static std::vector<int> Ranks(const std::vector<VehicleStats*>& racers) {
    std::vector<int> out;
    for (auto* r : racers) out.push_back(r->rank);
    return out;
  }

  tracktest::ModeScope race{GameMode::MULTIPLAYER};
  test::EngineFixture fx;
};

TEST_F(RankManagerTest, RanksByPathLeftWithTiesInListOrderFromASecondAfterCollecting) {
  // Two heading for waypoint 3 (far apart between waypoints), one further on, one past the
  // second-to-last waypoint (nothing left), one behind.
  std::vector<VehicleStats*> racers = {AddRacer("A", 3, -200), AddRacer("B", 5), AddRacer("C", 3, 300),
                                       AddRacer("D", 9), AddRacer("E", 1)};
  RankManager* m = AddManager();
  EXPECT_EQ(RankManager::Instance.get(), m);
  Run(0.14f);
  EXPECT_EQ(m->TotalRacers(), 5) << "collected 0.1 s after the start";
  EXPECT_EQ(m->GetRacerVehicles(), racers) << "in the order of the scene search";
  Run(0.9f);
  EXPECT_EQ(Ranks(racers), (std::vector<int>{0, 0, 0, 0, 0})) << "no ranking in the first second";
  Run(0.2f);
  EXPECT_EQ(Ranks(racers), (std::vector<int>{3, 2, 4, 1, 5}));

  racers[4]->currentWaypoint = 9;  // E reaches the end: ties with D, after it in the list
  racers[2]->currentWaypoint = 4;  // C overtakes A
  Run(0.1f);
  EXPECT_EQ(Ranks(racers), (std::vector<int>{5, 3, 4, 1, 2}));
}

TEST_F(RankManagerTest, TheFirstFinishFreezesEveryPosition) {
  VehicleStats* player = AddRacer("Player", 4);
  VehicleStats* opponent = AddRacer("Opponent", 6);
  RankManager* m = AddManager();
  m->StopUpdatingRanks();  // nothing scheduled yet: nothing happens
  Run(1.3f);
  ASSERT_EQ(player->rank, 2);
  opponent->currentWaypoint = 9;
  Run(0.1f);
  m->StopUpdatingRanks();  // the opponent arrives first
  player->currentWaypoint = 9;
  player->RaceComplete();
  Run(1);
  EXPECT_EQ(player->rank, 2) << "the player who arrives later keeps the frozen rank";
  EXPECT_EQ(opponent->rank, 1);
}

TEST(RankManager, RemovesItselfOutsideARace) {
  for (GameMode mode : {GameMode::CAREER, GameMode::FREE, GameMode::TIME_TRIAL}) {
    tracktest::ModeScope scope(mode);
    test::EngineFixture fx;
    auto* g = eng::GameObject::Create("RankManager");
    g->AddComponent<RankManager>();
    auto* racer = eng::GameObject::Create("Car")->AddComponent<VehicleStats>();
    EXPECT_FALSE(RankManager::Instance);
    fx.engine->RunFrames(100, 0.02f);
    EXPECT_EQ(eng::GameObject::Find("RankManager"), nullptr);
    EXPECT_FALSE(RankManager::Instance);
    EXPECT_EQ(racer->rank, 0);
    EXPECT_GT(racer->ElapsedTime(), 1.9f) << "the racer's clock still runs";
  }
}

}  // namespace
