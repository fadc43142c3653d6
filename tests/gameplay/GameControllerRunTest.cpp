// The level run: the level timer, the check after objectives and losses, the outcome with its
// panels, times, best times, coins and progress, and the panel buttons.
#include "gameplay/GameControllerText.hpp"
#include "gameplay/GameplayTestSupport.hpp"
#include "platform/appservices/ServiceHost.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/engine/SceneManager.hpp"
#include "services/MyReviewManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "track/RankManager.hpp"

namespace gameplaytest {
namespace {

// Result times are cut to whole seconds, not rounded, and a time below zero reads as zero. Their
// minutes wrap at the hour: 3700 s is 61 min 40 s and shows "01 : 40", while the timer text lets
// its minutes grow to three digits.
TEST(GameplayTexts, TimerResultTimesAndRankTitles) {
  EXPECT_EQ(gameplay::TimerText(0, 59), "00:59");
  EXPECT_EQ(gameplay::TimerText(125, 7), "125:07");
  const std::pair<float, const char*> results[] = {
      {75.9f, "01 : 15"}, {3700.0f, "01 : 40"}, {0.0f, "00 : 00"}, {59.99f, "00 : 59"}, {-3.0f, "00 : 00"}};
  for (auto& [t, text] : results) EXPECT_EQ(gameplay::ResultTimeText(t), text) << t;
  const std::pair<int, const char*> ranks[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {21, "21th"}};
  for (auto& [r, text] : ranks) EXPECT_EQ(gameplay::RankTitle(r), text) << r;
}

using RunTest = GameplayTest;

// A one-minute timer driven by hand: call n leaves 60 - n seconds. Call 44 shows 16, call 45 shows
// 15 and turns the text red, and call 60 loses the level.
TEST_F(RunTest, TheTimerCountsDownTurnsRedAndLosesTheLevelOnTheSixtiethCall) {
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1, 1, [&](Kivo_GameController& k) {
    k.Levels[0].isTimeBased = true;
    k.Levels[0].Minutes = 1;
    k.SFX_Elements.CountDown = Make("CountDown", nullptr, false);
  });
  // Without this, the scheduled calls would add to those made by hand once frames run, and the
  // call numbers below would no longer match the time left.
  c.CancelInvoke();  // the calls come by hand from here on
  EXPECT_EQ(c.Game_Elements.Timer_txt->text, "00:59") << "the first call comes at arming";
  for (int call = 2; call <= 44; ++call) c.GameTimer();
  EXPECT_EQ(c.Game_Elements.Timer_txt->text, "00:16");
  EXPECT_FALSE(Shown(c.SFX_Elements.CountDown));
  EXPECT_EQ(c.Game_Elements.Timer_txt->color.g, 1);
  c.GameTimer();
  EXPECT_EQ(c.Game_Elements.Timer_txt->text, "00:15");
  EXPECT_EQ(c.Game_Elements.Timer_txt->color.g, 0) << "red in the last 15 s";
  EXPECT_TRUE(Shown(c.SFX_Elements.CountDown));
  c.SetTimerPaused(true);
  // This call takes no time off, so it is left out of the numbering: the next one that counts is
  // call 46.
  c.GameTimer();
  EXPECT_EQ(c.LevelTime, 15) << "paused: the time stands";
  c.SetTimerPaused(false);
  for (int call = 46; call <= 59; ++call) c.GameTimer();
  EXPECT_TRUE(gm.GameStatus.empty());
  c.GameTimer();
  EXPECT_EQ(gm.GameStatus, "Loose");
  EXPECT_FALSE(Shown(c.SFX_Elements.CountDown));
  Run(2);
  EXPECT_TRUE(Shown(c.Game_Elements.LevelFailed));
  EXPECT_EQ(LinesStartingWith("outcome: CAREER level 1 lost (time out), time "), 1);
}

TEST_F(RunTest, TheTimerStopsOnceTheLastObjectiveIsDone) {
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1, 1, [](Kivo_GameController& k) {
    k.Levels[0].isTimeBased = true;
    k.Levels[0].Seconds = 20;
  });
  float left = c.LevelTime;
  // Set directly, which opens the gap between the objective being done and the outcome. A timer
  // call in that gap must not take time off, or a finished level could still be lost on time.
  gm.Objectives = 0;  // the last objective done, before the level check has run
  c.GameTimer();
  EXPECT_EQ(c.LevelTime, left);
  gm.TaskComplete();
  EXPECT_FALSE(c.IsInvoking("GameTimer")) << "the outcome cancels the timer";
  Run(120);
  EXPECT_EQ(c.LevelTime, left);
}

// Follows one win through the record, the panel, the file and the log. Three stars at 50 each pay
// 150, which takes 1000 coins to 1150. Best times are indexed from 0, so level 1 is at [0].
TEST_F(RunTest, ACareerWinPaysTheStarsRaisesTheProgressAndShowsTheTimeCountingUp) {
  gm.CurrentLevel = 1;
  SaveData::Instance->Coins = 1000;
  Kivo_GameController& c = StartController(3, 1, [](Kivo_GameController& k) {
    k.Levels[0].GiveReward = true;
    k.Levels[0].coinsReward = 50;
  });
  StopClockAt(c, 75.9f);
  for (int i = 0; i < 3; ++i) c.OnStarCatched();
  EXPECT_EQ(c.StarsCatched(), 3);
  gm.TaskComplete();
  Run(2);
  EXPECT_EQ(gm.GameStatus, "Complete");
  EXPECT_TRUE(Shown(c.Game_Elements.careerLevelComplete));
  EXPECT_EQ(SaveData::Instance->Coins, 1150);
  EXPECT_EQ(SaveData::Instance->CareerModeLevel, 2);
  EXPECT_NEAR((*SaveData::Instance->careerLevelBestTime)[0], 75.9f, 0.02f);
  EXPECT_EQ(TextOf(c.Game_Elements.careerLevelComplete, "LevelBestTimeValue"), "01 : 15");
  EXPECT_NEAR(eng::Time::timeScale(), 0.0001f, 1e-6f);
  EXPECT_FALSE(Kivo_GameController::FirstGamePlay);
  // After the win, game time runs at 0.0001 of its speed, so these 120 frames move it on by only
  // 0.0002 s. The count-up can end here only if it does not run on game time.
  Run(120);
  EXPECT_EQ(TextOf(c.Game_Elements.careerLevelComplete, "RewardValue"), "150");
  EXPECT_EQ(TextOf(c.Game_Elements.careerLevelComplete, "TotalCoinsValue"), "1150");
  // The file has the coins too: a fresh record loaded from it agrees.
  SaveData::Instance = std::make_shared<SaveData>();
  Kivo_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance->Coins, 1150);
  EXPECT_EQ(SaveData::Instance->CareerModeLevel, 2);
  EXPECT_TRUE(log.Contains("outcome: CAREER level 1 won, time 01 : 15, stars 3, coins paid 150"));
}

// One row, in seconds: the time on record, the time of this run, and the time that must be on
// record afterwards.
struct BestTime {
  float stored, run, kept;
};
class BestTimeTest : public GameplayTest, public ::testing::WithParamInterface<BestTime> {};

TEST_P(BestTimeTest, OnlyASmallerTimeReplacesTheStoredOne) {
  const BestTime t = GetParam();
  SaveData::Instance->careerLevelBestTime = std::make_shared<std::vector<float>>(3, 0.0f);
  (*SaveData::Instance->careerLevelBestTime)[1] = t.stored;
  SaveData::Instance->CareerModeLevel = 5;
  gm.CurrentLevel = 2;
  Kivo_GameController& c = StartController(3);
  StopClockAt(c, t.run);
  gm.TaskComplete();
  Run(2);
  EXPECT_FLOAT_EQ((*SaveData::Instance->careerLevelBestTime)[1], t.kept);
  EXPECT_EQ(SaveData::Instance->CareerModeLevel, 5) << "an earlier level won leaves the progress";
}

// Stored values of 0 and -1 both stand for no time yet, so 42 replaces them although it is larger.
// 30 is better and stays; 50 is worse and gives way. The names add 1 to the stored value because a
// gtest name cannot hold a minus sign: -1 becomes Stored0.
INSTANTIATE_TEST_SUITE_P(Gameplay, BestTimeTest,
                         ::testing::Values(BestTime{0, 42, 42}, BestTime{-1, 42, 42}, BestTime{30, 42, 30},
                                           BestTime{50, 42, 42}),
                         [](const auto& info) { return "Stored" + std::to_string(int(info.param.stored) + 1); });

// A win is final from the call of TaskComplete, not from the moment its panel opens. One loss and
// a second finish come inside the half-second win delay, and another loss comes after it. A second
// payment would show as 80 coins instead of 40.
TEST_F(RunTest, ALossAfterTheWinChangesNothingAndTheOutcomeRunsOnce) {
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(3, 1, [](Kivo_GameController& k) {
    k.Levels[0].GiveReward = true;
    k.Levels[0].coinsReward = 40;
    k.GameWinDelay = 0.5f;
  });
  c.OnStarCatched();
  gm.TaskComplete();
  gm.GameLoose(1);      // rolled into a fail volume past the finish
  gm.TaskComplete();    // and touched a finish again
  Run(60);
  gm.GameLoose(2);
  Run(10);
  EXPECT_EQ(gm.GameStatus, "Complete");
  EXPECT_TRUE(Shown(c.Game_Elements.careerLevelComplete));
  EXPECT_FALSE(Shown(c.Game_Elements.LevelFailed));
  EXPECT_EQ(SaveData::Instance->Coins, 40) << "paid once";
  EXPECT_EQ(LinesStartingWith("outcome: "), 1);
  EXPECT_TRUE(log.Contains("Game loose after the level was completed: ignored", eng::LogLevel::Warning));
}

// A time trial win pays no coins and leaves the career progress alone, although level 1 is the
// highest open level and a career win there would raise it to 2.
TEST_F(RunTest, AWonTimeTrialShowsItsTimeAndAWayOn) {
  gm.currentGameMode = GameMode::TIME_TRIAL;
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(2, 1, [](Kivo_GameController& k) { k.Levels[0].Minutes = 1; });
  StopClockAt(c, 31.5f);
  gm.TaskComplete();
  Run(2);
  EXPECT_TRUE(Shown(c.Game_Elements.timeTrialComplete));
  EXPECT_EQ(TextOf(c.Game_Elements.timeTrialComplete, "LevelBestTimeValue"), "00 : 31");
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  EXPECT_EQ(SaveData::Instance->CareerModeLevel, 1);
  EXPECT_NEAR(eng::Time::timeScale(), 0.0001f, 1e-6f);
}

TEST_F(RunTest, TheLastLevelWonTwiceInARowAsksForTheReviewAndALossResetsTheCount) {
  eng::ServiceHost& host = eng::ServiceHost::Get();
  int before = host.review().requests();
  Make("Review")->AddComponent<MyReviewManager>();
  gm.CurrentLevel = 2;
  // Each win plays the last of two levels on a new controller. The old one is destroyed and a
  // frame is run, so that it is gone before the next controller starts and the next TaskComplete
  // arrives.
  auto win = [&] {
    Kivo_GameController& c = StartController(2);
    gm.TaskComplete();
    Run(30);
    EXPECT_TRUE(Shown(c.Game_Elements.FinalComplete));
    fx.engine->Destroy(&c.gameObject());  // the next play is a new scene's controller
    Run(1);
  };
  win();
  EXPECT_EQ(eng::Prefs::GetInt("LCompleted"), 1);
  // Over the three wins the count goes to 1, back to 0 here, then to 1 and 2, and only at 2 is the
  // review asked for.
  eng::Prefs::SetInt("LCompleted", 0);  // a loss in between
  win();
  EXPECT_EQ(host.review().requests(), before) << "not yet: the loss reset the count";
  win();
  EXPECT_EQ(eng::Prefs::GetInt("LCompleted"), 2);
  Run(60);
  EXPECT_EQ(host.review().requests(), before + 1);
  // Level 2 was won three times, but the highest open level is 1; a win raises the progress only
  // when the two are the same.
  EXPECT_EQ(SaveData::Instance->CareerModeLevel, 1) << "progress rises only from the highest open level";
}

// The reason number indexes States from 0, so 1 picks "Fell". That text is a key: the panel shows
// the localized phrase for it.
TEST_F(RunTest, ALossShowsTheLocalizedReasonAndResetsTheWinCount) {
  eng::Prefs::SetInt("LCompleted", 1);
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1, 1, [&](Kivo_GameController& k) {
    k.ReasonBased = true;
    k.States = {{"pictures/icons/close.png", "Out of time"}, {"pictures/icons/arrow_down.png", "Fell"}};
    k.Game_Elements.ReasonObject = Make("Reason", nullptr, false);
    k.Game_Elements.GameOverText = MakeText("Text", k.Game_Elements.ReasonObject.get());
  });
  gm.GameLoose(1);
  Run(2);
  EXPECT_TRUE(Shown(c.Game_Elements.ReasonObject));
  EXPECT_EQ(c.Game_Elements.GameOverText->text, "You fell off the track!");
  EXPECT_EQ(eng::Prefs::GetInt("LCompleted"), 0);
  EXPECT_FALSE(c.boost);
}

// States has only index 0, so reason 2 is out of range. It must be caught before the list is read,
// with an error in the log and no reason area.
TEST_F(RunTest, AReasonWithoutAStateIsLoggedAndTheReasonAreaStaysHidden) {
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1, 1, [&](Kivo_GameController& k) {
    k.ReasonBased = true;
    k.States = {{"", "Out of time"}};
    k.Game_Elements.ReasonObject = Make("Reason", nullptr, false);
  });
  gm.GameLoose(2);
  Run(2);
  EXPECT_FALSE(Shown(c.Game_Elements.ReasonObject));
  EXPECT_TRUE(log.Contains("Game over reason for index 2 does not exist !", eng::LogLevel::Error));
}

// Here a star pays 100 although no coinsReward is set, so 3 stars give 300. At 60 frames a second,
// the first 70 frames pass the wait before the outcome, and 130 more pass the two seconds before
// the next level.
TEST_F(RunTest, FreeModePaysAHundredAStarAndGoesOnByItself) {
  gm.currentGameMode = GameMode::FREE;
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(3, 1, [](Kivo_GameController& k) { k.Levels[0].GiveReward = true; });
  for (int i = 0; i < 3; ++i) c.OnStarCatched();
  gm.TaskComplete();
  Run(70);  // the one second free mode waits
  EXPECT_EQ(SaveData::Instance->Coins, 300);
  EXPECT_TRUE(Shown(c.Game_Elements.freeModeRewardIndicator));
  EXPECT_EQ(TextOf(c.Game_Elements.freeModeRewardIndicator, "Text"), "+300");
  EXPECT_EQ(gm.CurrentLevel, 1);
  EXPECT_EQ(eng::Time::timeScale(), 1) << "free mode has no closing step";
  Run(130);
  EXPECT_EQ(gm.CurrentLevel, 2) << "the next level two seconds later";
  EXPECT_TRUE(log.Contains("outcome: FREE level 1 won, time 00 : 01, stars 3, coins paid 300"));
  EXPECT_TRUE(gm.randomizeVehicleInFreeMode);
}

// Four stars at 50 pay 200, so 10 coins become 210. The double reward pays the same 200 once more,
// which gives 410, and the panel must end on 400 and 410 rather than on the targets its count-up
// started with.
TEST_F(RunTest, TheDoubleRewardPaysTheCareerRewardAgainAndShowsItDoubled) {
  gm.CurrentLevel = 1;
  SaveData::Instance->Coins = 10;
  Kivo_GameController& c = StartController(3, 1, [](Kivo_GameController& k) {
    k.Levels[0].GiveReward = true;
    k.Levels[0].coinsReward = 50;
  });
  for (int i = 0; i < 4; ++i) c.OnStarCatched();
  gm.TaskComplete();
  Run(3);
  EXPECT_EQ(SaveData::Instance->Coins, 210);
  c.GiveDoubleRewardForCurrentLevel();  // while the count-up still runs
  Run(120);
  EXPECT_EQ(SaveData::Instance->Coins, 410);
  EXPECT_EQ(TextOf(c.Game_Elements.careerLevelComplete, "RewardValue"), "400");
  EXPECT_EQ(TextOf(c.Game_Elements.careerLevelComplete, "TotalCoinsValue"), "410");
}

// Finishing completes the race in second place too, but pays no prize, raises no progress and
// opens no way on. Two races are listed, so the hidden Next button comes from the rank and not
// from this being the last race.
TEST_F(RunTest, ARaceWonInSecondPlacePaysNothingAndOffersTheRetry) {
  gm.currentGameMode = GameMode::MULTIPLAYER;
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(2, 1, [&](Kivo_GameController& k) {
    k.multiplayerLevels.push_back(MakeLevel("Race1", 1));
    k.multiplayerLevels.push_back(MakeLevel("Race2", 1));
    k.multiplayerLevels[0].GiveReward = true;
    k.multiplayerLevels[0].coinsReward = 500;
  });
  c.player->GetComponent<VehicleStats>()->rank = 2;
  gm.TaskComplete();
  Run(2);
  const auto& panel = c.Game_Elements.multiplayerLevelComplete;
  EXPECT_TRUE(Shown(panel));
  EXPECT_EQ(TextOf(panel, "Title"), "2nd");
  EXPECT_TRUE(panel->transform().Find("RetryBtn")->gameObject().activeSelf());
  EXPECT_FALSE(panel->transform().Find("NextBtn")->gameObject().activeSelf());
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  EXPECT_EQ(SaveData::Instance->MultiplayerModeLevel, 1);
}

// The race prize is paid whole, 500 with no star caught, unlike the career reward, which is paid
// per star.
TEST_F(RunTest, ARaceWonInFirstPlacePaysThePrizeAndListsTheRacers) {
  gm.currentGameMode = GameMode::MULTIPLAYER;
  gm.CurrentLevel = 1;
  Make("Ranking")->AddComponent<RankManager>();
  Kivo_GameController& c = StartController(2, 1, [&](Kivo_GameController& k) {
    k.multiplayerLevels.push_back(MakeLevel("Race1", 1));
    k.multiplayerLevels[0].GiveReward = true;
    k.multiplayerLevels[0].coinsReward = 500;
    // The names matter: the results are found by row and cell name, and row N takes the racer of
    // rank N.
    for (int i = 1; i <= 2; ++i) {
      eng::GameObject* row = Make("ResultRow_" + std::to_string(i), &k.Game_Elements.multiplayerLevelComplete->transform());
      for (const char* cell : {"PositionText", "NameText", "TimeText"}) MakeText(cell, row);
    }
  });
  eng::GameObject* rival = Make("Rival");
  auto* rivalStats = rival->AddComponent<VehicleStats>();
  Run(80);  // the rank manager collects the racers
  auto* mine = c.player->GetComponent<VehicleStats>();
  mine->racerName = "Sam";
  mine->levelElapsedTime = 61;
  mine->rank = 1;
  rivalStats->racerName = "Alex";
  rivalStats->levelElapsedTime = 64;
  rivalStats->rank = 2;
  // The ranks and times above are set by hand. The manager has to stop first, or its next update
  // could replace them before the outcome reads them.
  RankManager::Instance->StopUpdatingRanks();
  gm.TaskComplete();
  Run(2);
  const auto& panel = c.Game_Elements.multiplayerLevelComplete;
  EXPECT_EQ(TextOf(panel, "Title"), "1st");
  EXPECT_EQ(SaveData::Instance->Coins, 500);
  EXPECT_EQ(SaveData::Instance->MultiplayerModeLevel, 2);
  EXPECT_TRUE(panel->transform().Find("NextBtn")->gameObject().activeSelf());
  EXPECT_EQ(TextOf(panel, "ResultRow_1/NameText"), "Sam");
  EXPECT_EQ(TextOf(panel, "ResultRow_1/TimeText"), "01 : 01");
  EXPECT_EQ(TextOf(panel, "ResultRow_2/NameText"), "Alex");
  EXPECT_EQ(TextOf(panel, "ResultRow_2/PositionText"), "2");
}

TEST_F(RunTest, TheLevelSoundsPlayThroughTheControllersOwnSource) {
  eng::NullAudioBackend* audio = eng::NullAudioBackend::Active();
  ASSERT_TRUE(audio);
  // Has to exist before the controller starts, which puts its own audio source under this object.
  Make("SFXController");
  eng::GameObject* music = Make("Music");
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1, 1, [&](Kivo_GameController& k) {
    SFX_Objects& s = k.SFX_Elements;
    s.LevelStartVoiceOverSFX = {"audio/voice/level_start_1.wav"};
    s.BGMusicLoops = {music};
    s.LevelCompleteSFX = "audio/sfx/level_complete.wav";
    s.LevelCompleteVoiceOvers = {"audio/voice/level_complete_2.wav"};
    s.three = "audio/voice/three.wav";
  });
  ASSERT_TRUE(c.FX_AudioSource);
  EXPECT_EQ(c.FX_AudioSource->transform().parent()->gameObject().name, "SFXController");
  auto playedAt = [&](const std::string& clip) {
    for (const auto& p : audio->played())
      if (p.voice.clip == clip) return p.at;
    return -1.0;
  };
  EXPECT_GE(playedAt("audio/voice/level_start_1.wav"), 0) << "a start voice as the level begins";
  c.StartCountDown();
  EXPECT_GE(playedAt("audio/voice/three.wav"), 0);
  gm.TaskComplete();
  EXPECT_FALSE(music->activeSelf()) << "the music stops at the end";
  // 90 frames are 1.5 s of real time, enough for the jingle and the voice a second later. On game
  // time, nearly stopped after a win, the voice would not come within them.
  Run(90);
  double jingle = playedAt("audio/sfx/level_complete.wav"), voice = playedAt("audio/voice/level_complete_2.wav");
  ASSERT_GE(jingle, 0);
  ASSERT_GE(voice, 0);
  EXPECT_NEAR(voice - jingle, 1, 0.05) << "the voice a second of real time after the jingle";
  for (const auto& p : audio->played())
    if (p.voice.clip == "audio/sfx/level_complete.wav") EXPECT_NEAR(p.voice.volume, 0.1f, 1e-4f) << "the jingle is soft";
}

// Pausing works on two separate switches, the time scale and the audio listener. Resuming has to
// undo both, or the game would run on without sound or stand still with it.
TEST_F(RunTest, PauseStopsTimeAndSoundAndResumeBringsThemBack) {
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1);
  c.PauseGame();
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_TRUE(eng::AudioListener::pause());
  c.ResumeGame();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(eng::AudioListener::pause());
}

// Each figure lasts one second of game time: "3" from the start, "2" after 1 s, "GO" after 3 s,
// and an empty text with the callback after 4 s. Without the pause, 63 and 120 frames make 183,
// just past 3 s, and 60 more make 243, just past 4 s.
TEST_F(RunTest, TheCountdownStepsOnGameTimeAndStandsStillWhilePaused) {
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1);
  bool done = false;
  c.StartCountDown([&] { done = true; });
  eng::Text& text = *c.Game_Elements.countdownText;
  EXPECT_EQ(text.text, "3");
  Run(63);
  EXPECT_EQ(text.text, "2");
  c.PauseGame();
  // If paused frames counted, the total would be 263 here and the countdown would already be over.
  Run(200);
  EXPECT_EQ(text.text, "2");
  c.ResumeGame();
  Run(120);
  EXPECT_EQ(text.text, "GO");
  EXPECT_FALSE(done);
  Run(60);
  EXPECT_TRUE(text.text.empty());
  EXPECT_TRUE(done);
}

// Levels count from 1, so level 3 of 3 is the last. NextLevel must then leave both the number and
// the loading screen alone, as there is no level to load.
TEST_F(RunTest, NextLevelRaisesTheLevelNumberAndDoesNothingOnTheLastLevel) {
  gm.CurrentLevel = 3;
  Kivo_GameController& last = StartController(3);
  last.NextLevel();
  EXPECT_EQ(gm.CurrentLevel, 3);
  EXPECT_FALSE(Shown(last.Game_Elements.LoadingScreen));
  gm.CurrentLevel = 1;
  Kivo_GameController& first = StartController(3);
  first.NextLevel();
  EXPECT_EQ(gm.CurrentLevel, 2);
  EXPECT_TRUE(Shown(first.Game_Elements.LoadingScreen));
}

}  // namespace
}  // namespace gameplaytest
