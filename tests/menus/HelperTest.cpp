// The shared screen helpers: message timing, child lookup, the angle, the countdown text and
// the unlock-all operations.
#include "menus/Helper.hpp"

#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"
#include "support/TestEngine.hpp"

namespace {

// Calls the static helpers directly and steps the engine by fixed frames of this length, so
// durations become exact frame counts. CountdownFixture replaces the clock with a constant
// instant, and ProgressFixture installs a small save record and level totals. Both change static
// state that outlives a test and put it back in their destructors. The unlock tests replace the
// record in memory and load it again, so they check what was written to disk.
constexpr float kFrame = 1.0f / 60.0f;

// The line starts hidden, so ShowMessage itself has to activate it.
eng::Text* MessageLine() {
  eng::GameObject* g = eng::GameObject::Create("InfoText");
  auto* t = g->AddComponent<eng::Text>();
  g->SetActive(false);
  return t;
}

class ShowMessageTiming : public ::testing::TestWithParam<float> {};

// In, stay, out: 0.3 s + stay + 0.3 s of scaled time, then the line is hidden.
TEST_P(ShowMessageTiming, FadesInStaysFadesOutAndHides) {
  test::EngineFixture f;
  float stay = GetParam();
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number is not cut down
  // by one: 1.5 s gives 90.5, hence 90 frames.
  int stayFrames = int(stay * 60 + 0.5f);
  eng::Text* t = MessageLine();
  Helper::ShowMessage(t, "Settings Saved Successfully!", {1, 0.92156863f, 0.015686275f, 0}, stay);
  EXPECT_TRUE(t->gameObject().activeSelf());
  EXPECT_EQ(t->text, "Settings Saved Successfully!");
  EXPECT_EQ(t->color.a, 0);  // the colour's own alpha (0 here) is not used: it fades in anyway
  EXPECT_FLOAT_EQ(t->color.g, 0.92156863f);
  // 9 frames are 0.15 s, half of the 0.3 s fade, so alpha is 0.5; 9 more complete it.
  f.engine->RunFrames(9, kFrame);
  EXPECT_NEAR(t->color.a, 0.5f, 1e-3);
  f.engine->RunFrames(9, kFrame);
  EXPECT_EQ(t->color.a, 1);
  // One frame short of the stay, the line must still be fully opaque. For a stay of 1 s that is 59
  // frames.
  f.engine->RunFrames(stayFrames - 1, kFrame);
  EXPECT_EQ(t->color.a, 1);
  f.engine->RunFrames(1, kFrame);  // the stay is over: the fade out begins
  EXPECT_GT(t->color.a, 0.99f);
  // 17 of the 18 fade-out frames leave alpha near 1/18, about 0.06, with the object still active;
  // the next frame hides it.
  f.engine->RunFrames(17, kFrame);
  EXPECT_TRUE(t->gameObject().activeSelf());
  EXPECT_LT(t->color.a, 0.1f);
  f.engine->RunFrames(1, kFrame);
  EXPECT_FALSE(t->gameObject().activeSelf());
  EXPECT_EQ(t->color.a, 0);
}

INSTANTIATE_TEST_SUITE_P(Helper, ShowMessageTiming, ::testing::Values(1.0f, 2.0f, 1.5f));

TEST(Helper, MessageHaltsWhileTheGameIsPaused) {
  test::EngineFixture f;
  eng::Text* t = MessageLine();
  eng::Time::SetTimeScale(0);
  Helper::ShowMessage(t, "Paused", {1, 0, 0, 1});
  // 300 frames are 5 s of unscaled time, far longer than the fade, yet no scaled time has passed.
  f.engine->RunFrames(300, kFrame);
  EXPECT_EQ(t->color.a, 0);
  eng::Time::SetTimeScale(1);
  // Exactly one fade length, so none of the paused time may have been counted. The scale is static
  // and had to be restored in any case.
  f.engine->RunFrames(18, kFrame);
  EXPECT_EQ(t->color.a, 1);
}

TEST(Helper, FindChildSearchesDepthFirstWithTheParentFirst) {
  test::EngineFixture f;
  eng::GameObject* panel = eng::GameObject::Create("Panel");
  eng::GameObject* a = eng::GameObject::Create("A", &panel->transform());
  // Two objects share this name: this one lies deeper but under the child created first, so a
  // depth-first walk meets it before the shallow one.
  eng::GameObject* deep = eng::GameObject::Create("Title", &a->transform());
  eng::GameObject* shallow = eng::GameObject::Create("Title", &panel->transform());
  eng::GameObject* hidden = eng::GameObject::Create("NextBtn", &shallow->transform());
  a->SetActive(false);
  hidden->SetActive(false);
  EXPECT_EQ(Helper::FindChild(panel, "Title"), deep);  // met first, though under an inactive object
  EXPECT_EQ(Helper::FindChild(panel, "NextBtn"), hidden);
  EXPECT_EQ(Helper::FindChild(panel, "Panel"), panel);
  // The match is case-sensitive.
  EXPECT_EQ(Helper::FindChild(panel, "title"), nullptr);
  EXPECT_EQ(Helper::FindChild(nullptr, "Title"), nullptr);
}

TEST(Helper, FindAngleInDgreesInTheXYPlane) {
  // The angle is that of the direction from first to second, counter-clockwise from the x axis.
  // From (3,7) to (3,2) the step is (0,-5), which gives 270.
  struct Case {
    eng::Vec3 second, first;
    float degrees;
  };
  // Different z values must not matter, and two equal points give 0. In the last case the raw
  // angle is a tiny negative number; adding 360 to it in float rounds to exactly 360, which is
  // outside the range, so 0 is expected.
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 0}, 0},         {{0, 1, 5}, {0, 0, -3}, 90}, {{-2, 0, 0}, {0, 0, 0}, 180},
      {{3, 2, 0}, {3, 7, 0}, 270},       {{1, -1, 0}, {0, 0, 0}, 315}, {{0, 0, 0}, {0, 0, 0}, 0},
      {{1, 1e-7f, 0}, {2, 1e-7f, 0}, 180}, {{1, -1e-9f, 0}, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    float a = Helper::FindAngleInDgrees(c.second, c.first);
    EXPECT_NEAR(a, c.degrees, 1e-3) << c.second.x << "," << c.second.y;
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 360);
  }
}

struct CountdownFixture : test::EngineFixture {
  // A constant instant keeps the results independent of the machine's clock.
  Helper::LocalTime now = Helper::LocalTime() + std::chrono::hours(24 * 365 * 50);
  eng::Text* text = eng::GameObject::Create("Timer")->AddComponent<eng::Text>();
  eng::GameObject* host = eng::GameObject::Create("Host");
  int ended = 0;
  CountdownFixture() {
    Helper::SetClock([this] { return now; });
    text->text = "untouched";
  }
  // The clock function captures this fixture, so it must be removed before the fixture is gone.
  ~CountdownFixture() { Helper::SetClock(nullptr); }
  // Each call adds a new Text to the host to run the countdown on, so one test can start several.
  void Start(std::chrono::seconds startOffset, float minutes) {
    Helper::StartRealtimeCountdown(*host->AddComponent<eng::Text>(), now + startOffset, minutes, text, [this] { ++ended; });
  }
};

TEST(Helper, CountdownWritesHoursMinutesSecondsOnceASecondOfRealTime) {
  CountdownFixture f;
  eng::LogCapture log;
  // The fraction of a minute is dropped: 65 x 60 + 10 = 3910 seconds. The first text already shows
  // one second less, 3909, as 1:5:9, without padding zeros.
  f.Start(std::chrono::seconds(10), 65.7f);  // 65 whole minutes, started 10 s from now
  EXPECT_TRUE(log.Contains("3910 total seconds..."));
  EXPECT_EQ(f.text->text, "1:5:9");
  eng::Time::SetTimeScale(0);  // real time: it goes on
  f.engine->RunFrames(60, 1.0f / 60);
  EXPECT_EQ(f.text->text, "1:5:8");
  // From 1:5:8, which is 3908 seconds, 3907 more leave 1. The replaced clock never moves here, so
  // the count comes from the frames' real time.
  f.engine->RunFrames(3907 * 60, 1.0f / 60);
  EXPECT_EQ(f.text->text, "0:0:1");
  EXPECT_EQ(f.ended, 0);
  f.engine->RunFrames(60, 1.0f / 60);
  EXPECT_EQ(f.text->text, "0:0:0");
  // The callback comes one second after the text has reached 0:0:0, not together with it.
  f.engine->RunFrames(60, 1.0f / 60);
  EXPECT_EQ(f.ended, 1);
  eng::Time::SetTimeScale(1);
}

TEST(Helper, CountdownThatHasRunOutEndsAtOnceWithoutText) {
  CountdownFixture f;
  // 0.9 minutes has no whole minute, so the total is 0. No frame runs before the check, so the
  // callback must come from inside the call.
  f.Start(std::chrono::seconds(0), 0.9f);
  EXPECT_EQ(f.ended, 1);
  // 300 - 600 is negative and counts as run out, just like zero.
  f.Start(std::chrono::seconds(-600), 5);
  EXPECT_EQ(f.ended, 2);
  EXPECT_EQ(f.text->text, "untouched");
}

struct ProgressFixture : test::EngineFixture {
  ProgressFixture() {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->players = std::make_shared<std::vector<PlayerSaveableAttributes>>(
        std::vector<PlayerSaveableAttributes>{{"Rally", false}, {"Buggy", true}, {"Truck", true}});
    // The totals are static; these values differ from the ones the destructor restores, so a
    // result of 30 or 12 can only come from here.
    GameManager::totalCareerModeLevelsCount = 30;
    GameManager::totalMutiplayerModeLevelsCount = 12;
  }
  ~ProgressFixture() {
    SaveData::Instance.reset();
    GameManager::totalCareerModeLevelsCount = 100;
    GameManager::totalMutiplayerModeLevelsCount = 15;
  }
  // The record as the next start would read it from the progress file.
  static const SaveData& OnDisk() {
    // A blank record goes in first, so values found afterwards come from the file. This replaces
    // the shared record, and the returned reference holds only until the next replacement.
    SaveData::Instance = std::make_shared<SaveData>();
    Kivo_SaveLoad::LoadProgress();
    return *SaveData::Instance;
  }
  // The flag as the preferences file holds it, not as the store has it in memory.
  static int FlushedInt(const std::string& key) {
    // Opening the store again reads the file, so a flag that was set but not flushed would not be
    // found. Later reads in the same test use the reopened store too.
    eng::Prefs::Open(eng::Paths::Join(eng::Paths::Config(), "prefs.json"));
    return eng::Prefs::GetInt(key);
  }
};

TEST(Helper, UnlockAllLevelsOpensBothModesSavesAndFlags) {
  ProgressFixture f;
  Helper::UnlockAllLevels();
  EXPECT_EQ(SaveData::Instance->CareerModeLevel, 30);
  EXPECT_EQ(SaveData::Instance->MultiplayerModeLevel, 12);
  eng::LogCapture log;
  const SaveData& saved = f.OnDisk();
  // A file rejected on loading would have its progress reset, so this separates that failure from
  // wrong level numbers.
  EXPECT_FALSE(log.Contains("Save file modification detected, Resetting your progress !"));
  EXPECT_EQ(saved.CareerModeLevel, 30);
  EXPECT_EQ(saved.MultiplayerModeLevel, 12);
  EXPECT_EQ(f.FlushedInt("UnlockAllLevels"), 1);
}

// A career played through (its last level won opens the one after it) is not taken back to its
// last level by an unlock.
TEST(Helper, UnlockAllLevelsNeverLowersTheProgress) {
  ProgressFixture f;
  // 31 is one above the total of 30 and must stay, while multiplayer at 2 is raised to 12.
  SaveData::Instance->CareerModeLevel = 31;
  SaveData::Instance->MultiplayerModeLevel = 2;
  Helper::UnlockAllLevels();
  const SaveData& saved = f.OnDisk();
  EXPECT_EQ(saved.CareerModeLevel, 31);
  EXPECT_EQ(saved.MultiplayerModeLevel, 12);
}

TEST(Helper, UnlockAllPlayersWritesTwentyKeysHoweverManyCars) {
  ProgressFixture f;
  Helper::UnlockAllPlayers();
  const SaveData& saved = f.OnDisk();
  ASSERT_EQ(saved.players->size(), 3u);
  for (auto& p : *saved.players) EXPECT_FALSE(p.Locked) << p.Name;
  EXPECT_EQ(f.FlushedInt(Helper::UnlockAllPlayer_str), 1);
  // The keys run from 0 to 19 although the record has only three cars, and the check after the
  // loop fixes the upper end.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(eng::Prefs::GetInt("unlockcar" + std::to_string(i)), 1) << i;
  EXPECT_FALSE(eng::Prefs::HasKey("unlockcar20"));
  SaveData::Instance->players.reset();  // a record without a car list
  // The preferences are emptied so that the key can only come from the second call, which has no
  // car list to go through.
  eng::Prefs::DeleteAll();
  Helper::UnlockAllPlayers();
  EXPECT_EQ(eng::Prefs::GetInt("unlockcar19"), 1);
}

}  // namespace
