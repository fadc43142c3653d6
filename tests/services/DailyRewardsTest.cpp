/*
 * Drives the daily reward calendar and its window against a loopback time server or the device
 * clock. A test builds a calendar with Calendar, where an empty clock list means the device clock,
 * lets Ready run it until the time is known or the clocks have failed, then claims and looks at
 * coins, texts and preferences. Time passes through frame lengths, debugTime or a back-dated
 * LastRewardTime. Claims live in Prefs, coins in SaveData and the fetch state in the static
 * CloudClockBuilder, so calendars can affect one another through these.
 */
#include "services/DailyRewards.hpp"

#include <gtest/gtest.h>

#include "platform/engine/Application.hpp"
#include "platform/engine/SceneManager.hpp"
#include "services/DailyRewardsTestSupport.hpp"
#include "services/notificationHandler.hpp"

namespace {

using eng::Prefs;
using Mode = test::WorldClockServer::Mode;

class DailyRewardsTest : public ::testing::Test, public test::CalendarFixture {
 protected:
  bool Shown(eng::Component* c) const { return c && c->gameObject().activeInHierarchy(); }
  bool Shown(eng::GameObject* g) const { return g && g->activeInHierarchy(); }
  int Coins() const { return SaveData::Instance->Coins; }
  std::string TimeDue(DailyRewardsInterface& ui) const { return ui.textTimeDue->text; }

  test::WorldClockServer server;
};

TEST_F(DailyRewardsTest, FirstLaunchClaimsDayOneAndTheNextDayOpensByItselfADayLater) {
  eng::GameObject* badgeObject = eng::GameObject::Create("Badge");
  auto* badge = badgeObject->AddComponent<notificationHandler>();
  badge->TotalAvailableRewards = eng::GameObject::Create("Count", &badgeObject->transform())->AddComponent<eng::Text>();
  DailyRewardsInterface* ui = Calendar({Clock(server)});
  DailyRewards& dr = *ui->dailyRewards;
  ASSERT_TRUE(Ready(dr));
  ASSERT_TRUE(dr.isInitialized) << dr.errorMessage;
  EXPECT_TRUE(Shown(ui->canvas.get()));
  EXPECT_EQ(dr.availableReward, 1);
  EXPECT_EQ(ui->dailyRewardsUI.size(), 7u);
  EXPECT_EQ(ui->dailyRewardsUI[0]->state, DailyRewardState::UNCLAIMED_AVAILABLE);
  EXPECT_EQ(ui->dailyRewardsUI[1]->state, DailyRewardState::UNCLAIMED_UNAVAILABLE);
  EXPECT_TRUE(Shown(ui->buttonClaim.get()) && Shown(ui->DoubleRewardClaim.get()) && !Shown(ui->buttonClose.get()));
  EXPECT_EQ(TimeDue(*ui), "You can claim your reward!");
  EXPECT_EQ(badge->TotalAvailableRewards->text, "1");
  EXPECT_TRUE(badgeObject->activeSelf());

  ui->buttonClaim->Press();
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Prefs::GetInt("LastReward"), 1);
  eng::DateParse stored = eng::ParseRoundTripText(Prefs::GetString("LastRewardTime"));
  ASSERT_TRUE(stored.ok) << Prefs::GetString("LastRewardTime");
  EXPECT_EQ(stored.value, dr.now);
  EXPECT_EQ(Prefs::GetInt("DebugTime", -1), 0);
  EXPECT_EQ(Prefs::GetInt("DoubleReward"), 2);
  EXPECT_TRUE(log.Contains("ID 0 Reward [100 Coins] Claimed!"));
  EXPECT_TRUE(Shown(ui->panelReward.get()));
  EXPECT_EQ(ui->textReward->text, "You got 100 Coins!");
  EXPECT_FALSE(badgeObject->activeSelf()) << "nothing left to claim today";
  EXPECT_EQ(ui->dailyRewardsUI[0]->state, DailyRewardState::CLAIMED);

  // 0.02 s after the claim 23:59:59.98 is left, and the countdown cuts the fraction off.
  fx.engine->Frame(0.02f);
  EXPECT_EQ(TimeDue(*ui), "Come back in 23:59:59 for your next reward");
  dr.ClaimPrize();
  EXPECT_TRUE(log.Contains("Error! The player is trying to claim the same reward twice.", eng::LogLevel::Error));
  EXPECT_EQ(Coins(), 100);

  // Now 86399.02 s have passed since the claim, 0.98 s short of a day: the countdown already reads
  // zero but the button stays hidden. The next second passes 86400 and opens day 2 with no call to
  // UpdateUI.
  fx.engine->Frame(24 * 3600 - 1.0f);
  EXPECT_EQ(TimeDue(*ui), "Come back in 00:00:00 for your next reward");
  EXPECT_FALSE(Shown(ui->buttonClaim.get()));
  fx.engine->Frame(1.0f);
  EXPECT_EQ(dr.availableReward, 2);
  EXPECT_TRUE(Shown(ui->buttonClaim.get()));
  EXPECT_EQ(TimeDue(*ui), "You can claim your reward!");
  ui->buttonClaim->Press();
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(Prefs::GetInt("LastReward"), 2);
}

// CheckRewards measures from the stored claim to now plus debugTime, so 20 hours and an offset of
// 5 count as 25. Less than a day offers nothing, one whole day offers the reward after the last
// one, and two days start again at day 1 or, with resetPrize off, offer nothing.
TEST_F(DailyRewardsTest, TheDayOnOfferFollowsTheTimeSinceTheLastClaim) {
  auto* dr = eng::GameObject::Create("Calendar")->AddComponent<DailyRewards>();
  dr->rewards.resize(7);
  // No frame runs in this test, so now stays put and the 24-hour case is exactly one day old.
  dr->now = eng::DateTimeNow();
  struct Case {
    const char* name;
    int last;           // stored "LastReward"; -1: never claimed
    double hoursAgo;    // of the stored claim
    bool resetPrize;
    double debugHours;
    int available, lastAfter;
  } cases[] = {
      {"never claimed", -1, 0, true, 0, 1, 0},
      {"under a day", 2, 23.99, true, 0, 0, 2},
      {"a day", 2, 24, true, 0, 3, 2},
      {"under two days", 2, 47.9, true, 0, 3, 2},
      {"a day through the test offset", 2, 20, true, 5, 3, 2},
      {"a day after the last day", 7, 30, true, 0, 1, 0},
      {"a day after a day the list no longer has", 9, 30, true, 0, 1, 0},
      {"two days, starting again", 2, 50, true, 0, 1, 0},
      {"two days, no starting again", 2, 50, false, 0, 0, 2},
      {"a clock set back a day", 2, -30, true, 0, 3, 2},
  };
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    if (c.last >= 0) {
      Prefs::SetInt("LastReward", c.last);
      Prefs::SetString("LastRewardTime", eng::ToRoundTripText(dr->now - eng::Hours(c.hoursAgo)));
    }
    dr->availableReward = 0;
    dr->resetPrize = c.resetPrize;
    dr->debugTime = eng::Hours(c.debugHours);
    dr->CheckRewards();
    EXPECT_EQ(dr->availableReward, c.available) << c.name;
    EXPECT_EQ(dr->lastReward, c.lastAfter) << c.name;
  }

  // Month 13 and hour 99 cannot be read as a date. The stored 4 is dropped along with it, so day 1
  // is offered and not day 5.
  Prefs::SetInt("LastReward", 4);
  Prefs::SetString("LastRewardTime", "2026-13-45T99:00:00");
  dr->CheckRewards();
  EXPECT_EQ(dr->availableReward, 1) << "a damaged claim time counts as no earlier claim";
  EXPECT_EQ(dr->lastReward, 0);
  EXPECT_TRUE(log.Contains("DailyRewards: LastRewardTime '2026-13-45T99:00:00' does not match the date format; counted "
                           "as no earlier claim",
                           eng::LogLevel::Warning));
}

// Storing day 2 with a claim 25 hours old puts day 3 on offer. Day 3 unlocks players[2] and day 7
// players[17]; the preference key is unlockcar followed by that index, and the coins stay at 0.
TEST_F(DailyRewardsTest, DaysThreeAndSevenUnlockTheirCarsAndPayNoCoins) {
  Prefs::SetInt("LastReward", 2);
  Prefs::SetString("LastRewardTime", eng::ToRoundTripText(eng::DateTimeNow() - eng::Hours(25)));
  DailyRewardsInterface* ui = Calendar({});
  DailyRewards& dr = *ui->dailyRewards;
  dr.rewards[6].reward = 50;  // a coin amount on a car day still shows as coins
  ASSERT_TRUE(Ready(dr));
  ASSERT_EQ(dr.availableReward, 3);
  ui->buttonClaim->Press();
  EXPECT_FALSE((*SaveData::Instance->players)[2].Locked);
  EXPECT_EQ(Prefs::GetInt("unlockcar2"), 1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(ui->textReward->text, "You got New car !");

  // The calendar reads its last claim from Prefs, so rewriting the keys and calling UpdateUI moves
  // the same calendar on to day 7.
  Prefs::SetInt("LastReward", 6);
  Prefs::SetString("LastRewardTime", eng::ToRoundTripText(dr.now - eng::Hours(25)));
  ui->UpdateUI();
  ASSERT_EQ(dr.availableReward, 7);
  ui->buttonClaim->Press();
  EXPECT_FALSE((*SaveData::Instance->players)[17].Locked);
  EXPECT_EQ(Prefs::GetInt("unlockcar17"), 1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(ui->textReward->text, "You got 50 Coins!");
  EXPECT_TRUE((*SaveData::Instance->players)[1].Locked) << "no other car";
}

TEST_F(DailyRewardsTest, AVideoDoublesOneClaimOnly) {
  DailyRewardsInterface* ui = Calendar({});
  DailyRewards& dr = *ui->dailyRewards;
  ASSERT_TRUE(Ready(dr));
  // The end of the video makes the claim itself, with no button press: day 1's 100 is paid as 100
  // * 2 = 200.
  ui->RewardedVideoCompleted();
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(ui->textReward->text, "You got 200 Coins!");
  EXPECT_EQ(Prefs::GetInt("DoubleReward"), 2);
  EXPECT_FALSE(ui->readyToClaim);

  // The offset makes the claim a day old, so day 2 opens without running frames; its 200 on top of
  // the earlier 200 gives 400. The offset is stored in hours.
  dr.debugTime += std::chrono::hours{24};
  ui->UpdateUI();
  ui->buttonClaim->Press();
  EXPECT_EQ(Coins(), 400) << "day 2 pays its 200 once";
  EXPECT_EQ(Prefs::GetInt("DebugTime"), 24);

  ui->RewardedVideoCompleted();  // nothing to claim now
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(Prefs::GetInt("DoubleReward"), 2) << "a video that claimed nothing doubles no later claim";
}

TEST_F(DailyRewardsTest, TheCountdownShowsTheHoursOfTheDayOnly) {
  using namespace std::chrono;
  // Hours wrap at a day, so 26 show as 02. Fractions of a second are cut, not rounded: 59:59.999
  // does not turn into 01:00:00.
  EXPECT_EQ(DailyRewards::GetFormattedTime(hours{26} + minutes{5} + seconds{9}), "02:05:09");
  EXPECT_EQ(DailyRewards::GetFormattedTime(minutes{59} + seconds{59} + milliseconds{999}), "00:59:59");
  EXPECT_EQ(DailyRewards::GetFormattedTime(hours{23} + minutes{59} + seconds{59}), "23:59:59");
}

TEST_F(DailyRewardsTest, BackgroundTimeCountsWithTheDeviceClockOnly) {
  server.Shift(5);
  DailyRewardsInterface* cloud = Calendar({Clock(server)});
  DailyRewardsInterface* device = Calendar({}, 1);
  ASSERT_TRUE(Ready(*cloud->dailyRewards) && Ready(*device->dailyRewards));
  eng::DateTime cloudBefore = cloud->dailyRewards->now;
  EXPECT_LT(std::chrono::abs(cloudBefore - (eng::DateTimeNow() + std::chrono::hours{5})), std::chrono::minutes{2});
  // No frame runs during the sleep, so the device calendar falls 300 ms behind until the resume,
  // well outside the 100 ms allowed below. The cloud calendar must keep its date exactly.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the "background"
  eng::Application::NotifyPause(true);
  eng::Application::NotifyPause(false);
  EXPECT_EQ(cloud->dailyRewards->now, cloudBefore) << "the network clock's date followed the game, not the device";
  EXPECT_LT(std::chrono::abs(device->dailyRewards->now - eng::DateTimeNow()), std::chrono::milliseconds{100});
}

TEST_F(DailyRewardsTest, ARefreshBeforeTheTimeIsKnownTakesEveryClaimAsLongPast) {
  server.Answer(Mode::Silent);
  // With the right time an hour-old claim would offer nothing. While now is still DateTimeMin the
  // gap is far beyond two days, so the calendar starts again at day 1.
  Prefs::SetInt("LastReward", 3);
  Prefs::SetString("LastRewardTime", eng::ToRoundTripText(eng::DateTimeNow() - eng::Hours(1)));
  DailyRewardsInterface* ui = Calendar({Clock(server)});
  fx.engine->RunFrames(3, 0.02f);
  DailyRewards& dr = *ui->dailyRewards;
  EXPECT_FALSE(dr.isInitialized);
  EXPECT_EQ(dr.now, eng::DateTimeMin());
  EXPECT_EQ(dr.availableReward, 1);
  EXPECT_EQ(dr.lastReward, 0);
  EXPECT_FALSE(Shown(ui->canvas.get())) << "hidden until the time is known";
}

TEST_F(DailyRewardsTest, AFailingClockIsAskedThreeTimesThenTheNextClockAnswers) {
  struct Case {
    const char* name;
    Mode mode;
    const char* error;
  } cases[] = {
      {"HTTP 500", Mode::Status, "HTTP status 500"},
      {"silence", Mode::Silent, "timed out"},
      {"garbage", Mode::Garbage, "the reply is not JSON"},
      {"oversized", Mode::Oversized, "reply too large"},
  };
  for (const Case& c : cases) {
    // The builder's state is static and outlives a calendar, so without Reset a pass could start
    // from the result of the one before.
    CloudClockBuilder::Reset();
    test::WorldClockServer failing;
    failing.Answer(c.mode, 500);
    // Silence ends only by timeout, three times over, so the limit is short there. The other modes
    // get a longer one so that their own error is reported and not a timeout.
    test::WebTimeouts(c.mode == Mode::Silent ? 0.3 : 5);
    log.Clear();
    DailyRewardsInterface* ui = Calendar({Clock(failing), Clock(server)});
    ASSERT_TRUE(Ready(*ui->dailyRewards)) << c.name;
    EXPECT_TRUE(ui->dailyRewards->isInitialized) << c.name;
    EXPECT_EQ(failing.requests(), 3) << c.name;
    std::vector<std::string> lines;
    for (auto& e : log.entries())
      if (e.text.rfind("Error Loading Cloud Clock", 0) == 0 || e.text.rfind("Time Cloud Clock: ", 0) == 0)
        lines.push_back(e.text);
    // Three retries, the failing clock's final error, then the time from the second clock; log
    // lines that begin otherwise were left out.
    ASSERT_EQ(lines.size(), 5u) << c.name << ::testing::PrintToString(lines);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(lines[size_t(i)], "Error Loading Cloud Clock " + failing.url() + ". Retrying connection " + std::to_string(i + 1));
    std::string head = "Error Loading Cloud Clock: " + failing.url() + " Error:" + c.error;
    EXPECT_EQ(lines[3].rfind(head, 0), 0u) << lines[3];
    EXPECT_TRUE(log.Contains(lines[3], eng::LogLevel::Error));
    EXPECT_TRUE(Shown(ui->canvas.get())) << c.name;
    // The frame carries out the destruction. With this calendar still alive, the next pass would
    // build a second one with the same id, which destroys itself.
    eng::Engine::Get().Destroy(&ui->gameObject());
    fx.engine->Frame(0.02f);
  }
}

TEST_F(DailyRewardsTest, WithEveryClockDownTheWindowStaysHiddenAndNothingIsPaid) {
  test::WorldClockServer broken;
  broken.Answer(Mode::Status, 503);
  server.Stop();
  DailyRewardsInterface* ui = Calendar({Clock(server), Clock(broken)});
  DailyRewards& dr = *ui->dailyRewards;
  int errors = 0;
  // Subscribed before Ready runs the calendar, so the event is not missed. A true error adds 1, so
  // a total of 1 means that two failing clocks are reported once.
  dr.onInitialize.Subscribe([&](bool error, std::string) { errors += error; });
  ASSERT_TRUE(Ready(dr));
  EXPECT_TRUE(dr.isErrorConnect);
  EXPECT_EQ(errors, 1);
  // The message kept is that of the last clock in the list, not the failed connection of the
  // first.
  EXPECT_EQ(dr.errorMessage, "HTTP status 503");
  EXPECT_EQ(CloudClockBuilder::currentState, CloudClockState::FailedToInitialize);
  fx.engine->RunFrames(30, 0.02f);
  EXPECT_FALSE(Shown(ui->canvas.get()));
  dr.ClaimPrize();
  ui->RewardedVideoCompleted();
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(Prefs::HasKey("LastReward"));
  EXPECT_EQ(Prefs::GetInt("DoubleReward"), 2);
  EXPECT_TRUE(log.Contains("DailyRewards: nothing can be claimed before the time is known", eng::LogLevel::Error));
}

TEST_F(DailyRewardsTest, HeadlessTheLayoutsClocksAreNotAsked) {
  DailyRewardsInterface* ui = Calendar({});
  ui->dailyRewards->useCloudClock = true;  // the template's own list, of the world's services
  ASSERT_TRUE(Ready(*ui->dailyRewards));
  EXPECT_TRUE(ui->dailyRewards->isErrorConnect);
  EXPECT_EQ(ui->dailyRewards->errorMessage, "a headless run asks no network clock without --world-clock");
  EXPECT_EQ(eng::WebClient::Get().outstanding(), 0u);
  EXPECT_FALSE(Shown(ui->canvas.get()));
}

TEST_F(DailyRewardsTest, TheDeviceClockNeedsNoNetwork) {
  // An hour is 36,000,000,000 ticks of 100 ns, so this many hours would need about 7.7e19, beyond
  // the 9.2e18 a signed 64-bit count can hold.
  Prefs::SetInt("DebugTime", 2147483647);  // damaged: as ticks it would overflow
  DailyRewardsInterface* ui = Calendar({});
  ASSERT_TRUE(Ready(*ui->dailyRewards));
  EXPECT_TRUE(ui->dailyRewards->isInitialized);
  EXPECT_LT(std::chrono::abs(ui->dailyRewards->now - eng::DateTimeNow()), std::chrono::seconds{1});
  EXPECT_EQ(server.requests(), 0);
  EXPECT_EQ(eng::WebClient::Get().outstanding(), 0u);
  EXPECT_EQ(ui->dailyRewards->debugTime, eng::TimeSpan{0});
  EXPECT_TRUE(log.Contains("DailyRewards: DebugTime of 2147483647 hours is not a test offset; 0 is used",
                           eng::LogLevel::Warning));
}

TEST_F(DailyRewardsTest, CalendarsShareOneFetchAndKeepTheirOwnKeys) {
  DailyRewardsInterface* first = Calendar({Clock(server)});
  DailyRewardsInterface* second = Calendar({Clock(server)}, 2);
  DailyRewardsInterface* duplicate = Calendar({Clock(server)}, 2);
  eng::Ref<DailyRewardsInterface> gone(duplicate);
  fx.engine->Frame(0.02f);
  EXPECT_FALSE(gone) << "a second calendar with the same id destroys itself";
  EXPECT_EQ(DailyRewards::GetInstance(2), second->dailyRewards.get());
  ASSERT_TRUE(Ready(*first->dailyRewards) && Ready(*second->dailyRewards));
  EXPECT_EQ(server.requests(), 1) << "the second waited for the first one's fetch";
  second->buttonClaim->Press();
  // Calendar 2 adds _2 to its keys while the first uses them bare, so this claim leaves the first
  // one's day 1 open.
  EXPECT_EQ(Prefs::GetInt("LastReward_2"), 1);
  EXPECT_TRUE(Prefs::HasKey("LastRewardTime_2"));
  EXPECT_TRUE(Prefs::HasKey("DebugTime_2"));
  EXPECT_FALSE(Prefs::HasKey("LastReward"));
  EXPECT_EQ(first->dailyRewards->availableReward, 1);
}

TEST_F(DailyRewardsTest, ACalendarGoneMidFetchLetsTheNextOneFetchAgain) {
  server.Answer(Mode::Silent);
  DailyRewardsInterface* ui = Calendar({Clock(server)});
  fx.engine->RunFrames(3, 0.02f);
  EXPECT_EQ(CloudClockBuilder::currentState, CloudClockState::Initializing);
  // The fetch ends with its calendar: the state must go back to NotInitialized, or the next
  // calendar would wait for a fetch that nobody finishes.
  eng::Engine::Get().Destroy(&ui->gameObject());
  fx.engine->Frame(0.02f);
  EXPECT_EQ(CloudClockBuilder::currentState, CloudClockState::NotInitialized);
  server.Answer(Mode::Time);
  DailyRewardsInterface* next = Calendar({Clock(server)});
  ASSERT_TRUE(Ready(*next->dailyRewards));
  EXPECT_TRUE(next->dailyRewards->isInitialized);
}

}  // namespace

namespace {

TEST_F(DailyRewardsTest, TheWindowOpensInItsOwnSceneOnly) {
  // The scene builds its own calendar, so the test server's clock has to be handed over before the
  // scene loads.
  CloudClockBuilder::SetCommandLineClocks({Clock(server)});
  ASSERT_TRUE(fx.engine->LoadFirstScene("DailyRewards"));
  fx.engine->Frame(0.02f);  // the calendar asks the clock
  eng::SceneManager::LoadScene("UiLab");
  DailyRewards* dr = DailyRewards::GetInstance(0);
  ASSERT_TRUE(dr);
  auto* ui = dr->GetComponent<DailyRewardsInterface>();
  ASSERT_TRUE(Ready(*dr));
  fx.engine->RunFrames(5, 0.02f);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "UiLab");
  EXPECT_FALSE(Shown(ui->canvas.get())) << "ready while another scene shows";
  // Loading the scene again builds another calendar with id 0, which destroys itself; the first
  // one has lived through both scene changes and now opens its window.
  eng::SceneManager::LoadScene("DailyRewards");
  fx.engine->RunFrames(3, 0.02f);
  EXPECT_EQ(DailyRewards::GetInstance(0), dr) << "the scene's new copy gave way";
  EXPECT_TRUE(Shown(ui->canvas.get()));
}

}  // namespace
