// The level controller's run: the start countdown, the level timer, the check after every
// reached objective or loss, the outcome with its panels and sounds, and the panel buttons.
#include <cmath>
#include <cstdio>

#include "ads/BrenxAdsManager.hpp"
#include "ads/Kivo_AdsManager.hpp"
#include "gameplay/GameControllerText.hpp"
#include "gameplay/Kivo_GameController.hpp"
#include "gameplay/LoadingBar.hpp"
#include "menus/Helper.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "services/MyReviewManager.hpp"
#include "state/GameManager.hpp"
#include "state/SaveData.hpp"
#include "track/RankManager.hpp"
#include "track/VehicleStats.hpp"

namespace {
// The text element of the named object under `panel`, inactive ones included.
eng::Text* ChildText(const eng::Ref<eng::GameObject>& panel, const std::string& name) {
  if (!panel) return nullptr;
  eng::GameObject* g = Helper::FindChild(panel.get(), name);
  return g ? g->GetComponent<eng::Text>() : nullptr;
}

// Walks all components of the engine, so it suits rare calls, not every frame. Returns null when
// no living component of the type exists.
template <class T>
T* FirstComponent() {
  for (eng::Component* c : eng::Engine::Get().AllComponents())
    if (auto* t = dynamic_cast<T*>(c); t && t->alive()) return t;
  return nullptr;
}

// The order matches the text keys in SetGameOverReason; index 0 is what GameTimer passes when the
// time runs out.
const char* ReasonName(int reasonIndex) {
  switch (reasonIndex) {
    case 0: return "time out";
    case 1: return "fell off the track";
    case 2: return "destroyed";
    default: return "unknown reason";
  }
}
}  // namespace

// ---- countdown ----

void Kivo_GameController::StartCountDown(std::function<void()> OnComplete) {
  StartCoroutine(CountDownRoutine(std::move(OnComplete)));
}

// The callback is taken by value because the coroutine outlives the call that started it. It runs
// after the four steps, one second each.
eng::Routine Kivo_GameController::CountDownRoutine(std::function<void()> onComplete) {
  const std::pair<const char*, const std::string*> steps[] = {
      {"3", &SFX_Elements.three}, {"2", &SFX_Elements.two}, {"1", &SFX_Elements.one}, {"GO", &SFX_Elements.go}};
  for (auto& [text, clip] : steps) {
    if (eng::Text* t = Game_Elements.countdownText.get()) {
      t->text = text;
      // Every step starts from nothing and grows to full size in 0.3 s, well before the next text
      // replaces it.
      t->transform().SetLocalScale({0, 0, 0});
      eng::Tween::Scale(t->transform(), {1, 1, 1}, 0.3f).SetEase(eng::Ease::Linear).SetIgnoreTimeScale();
    }
    PlayOneShot(*clip);
    co_await eng::WaitForSeconds(1);
  }
  if (Game_Elements.countdownText) Game_Elements.countdownText->text.clear();
  if (onComplete) onComplete();
}

// ---- level timer ----

void Kivo_GameController::GameTimer() {
  if (TimerPaused) return;
  GameManager& gm = GameManager::Instance();
  // Each call takes one second off, so the call rate sets the speed of the clock. It stands still
  // once no objective is left, which keeps a finished level from timing out during the outcome.
  if (LevelTime >= 0 && gm.GameStatus != "Loose" && gm.Objectives >= 1) LevelTime -= 1;
  int s = int(LevelTime);
  // 95 seconds become 1 minute and 35 seconds.
  seconds = s % 60;
  minutes = s / 60;
  time = gameplay::TimerText(minutes, seconds);
  if (Game_Elements.Timer_txt) Game_Elements.Timer_txt->text = time;
  // The last 15 seconds turn the text red and switch the warning sound on, unless no objective is
  // left.
  if (LevelTime > 0 && LevelTime <= 15) {
    if (Game_Elements.Timer_txt) Game_Elements.Timer_txt->color = {1, 0, 0, 1};
    Show(SFX_Elements.CountDown, true);
    if (gm.Objectives <= 0) Show(SFX_Elements.CountDown, false);
  } else if (LevelTime == 0 && gm.GameStatus != "Loose" && gm.Objectives >= 1) {
    // The test for exactly zero relies on LevelTime starting as a whole number, so that steps of
    // one reach it.
    Show(SFX_Elements.CountDown, false);
    gm.GameLoose(0);
  }
}

// ---- level check ----

void Kivo_GameController::OnLevelCheck(int reasonIndex) {
  // Takes one of three ways: objectives left and no loss opens the next finish point, no
  // objectives left wins, and a loss with objectives left fails the level. The win is tested
  // before the loss, so at zero objectives the status becomes "Complete" whatever it was.
  GameManager& gm = GameManager::Instance();
  // The outcome runs once per level: a finish touched again, or a fall or crash after the
  // level was decided, must not pay or fail a second time.
  if (outcomeStarted_) {
    eng::Log::Warning("Level check after the level was decided: ignored");
    return;
  }
  Level_Data* career = LevelEntry(Levels);
  bool hasObjectives = career && !career->Objectives.empty();
  if (gm.Objectives >= 1 && gm.GameStatus != "Loose") {
    if (hasObjectives) ActivateFinishPoint();
    else eng::Log::Warning("No Objectives have been defined in the inspector !");
    return;
  }
  if (gm.Objectives == 0) {
    if (hasObjectives) ActivateFinishPoint();
    else eng::Log::Warning("No Objectives have been defined in the inspector !");
    gm.GameStatus = "Complete";
    DisableAudio();
    // The jingle plays at once and quietly, the voice a second later at full volume; the two share
    // one audio source.
    PlayAudioClip(SFX_Elements.LevelCompleteSFX, 0, 0.1f);
    const auto& voices = SFX_Elements.LevelCompleteVoiceOvers;
    if (!voices.empty()) PlayAudioClip(voices[size_t(eng::Random::Range(0, int(voices.size())))], 1, 1);
    outcomeStarted_ = true;
    StartCoroutine(OnLevelStatus());
    return;
  }
  if (gm.GameStatus == "Loose") {
    // Drops a boost still waiting for its video, so that a late RewardedVideoAdRewardedEvent
    // returns early and does not bring the driving controls back over the failed level.
    boost = false;
    // Kept for ReportOutcome, which runs only after the delay in OnLevelStatus.
    lossReason_ = reasonIndex;
    DisableAudio();
    if (ReasonBased) SetGameOverReason(reasonIndex);
    ShowAds();
    PlayAudioClip(SFX_Elements.LevelFailedSFX, 0, 0.1f);
    const auto& voices = SFX_Elements.LevelFailedVoiceOvers;
    if (!voices.empty()) PlayAudioClip(voices[size_t(eng::Random::Range(0, int(voices.size())))], 1, 1);
    // Set before the coroutine starts, so every later check stops at the guard above.
    outcomeStarted_ = true;
    StartCoroutine(OnLevelStatus());
  }
}

void Kivo_GameController::DisableAudio() {
  for (auto& g : SFX_Elements.BGMusicLoops) Show(g, false);
}

void Kivo_GameController::PlayOneShot(const std::string& clip) {
  if (clip.empty() || !FX_AudioSource) return;
  if (auto* fx = FX_AudioSource->GetComponent<eng::AudioSource>()) fx->PlayOneShot(clip);
}

void Kivo_GameController::PlayAudioClip(const std::string& clip, float delay, float volume) {
  StartCoroutine(PlayAudioClipRoutine(clip, delay, volume));
}

// The clip name is copied into the coroutine, since the caller's string may be gone when the delay
// ends.
eng::Routine Kivo_GameController::PlayAudioClipRoutine(std::string clip, float delay, float volume) {
  co_await eng::WaitForSecondsRealtime(delay);
  eng::Log::Info("Playing voice over");
  if (!FX_AudioSource || clip.empty()) co_return;
  if (auto* fx = FX_AudioSource->GetComponent<eng::AudioSource>()) {
    // The volume stays on the shared source afterwards, so it also affects clips played later
    // through PlayOneShot.
    fx->SetVolume(volume);
    fx->PlayOneShot(clip);
  }
}

void Kivo_GameController::SetGameOverReason(int reasonIndex) {
  // An index without an entry in States is logged and leaves the reason display untouched.
  if (States.empty() || reasonIndex < 0 || reasonIndex >= int(States.size())) {
    eng::Log::Error("Game over reason for index " + std::to_string(reasonIndex) + " does not exist !");
    return;
  }
  const GameOver& state = States[size_t(reasonIndex)];
  Show(Game_Elements.ReasonObject, true);
  if (Game_Elements.GameOverLogo) Game_Elements.GameOverLogo->sprite = state.Icon;
  // Every reason reads in the player's language; the authored text is the fallback.
  static const char* const keys[] = {"level_failed/time_out_reason_text", "level_failed/fell_down_reason_text",
                                     "level_failed/destroyed_reason_text"};
  // There are only three translation keys, so a fourth or later entry of States shows its authored
  // text directly.
  if (Game_Elements.GameOverText)
    Game_Elements.GameOverText->text =
        reasonIndex < 3 ? eng::Localization::GetText(keys[reasonIndex], state.Reason) : state.Reason;
}

void Kivo_GameController::ShowAds() {
  if (BrenxAdsManager::instance) BrenxAdsManager::instance->showInterstitialAd();
}

// ---- outcome ----

eng::Routine Kivo_GameController::OnLevelStatus() {
  // Runs the decided outcome: silence the car and the timers, wait, fill the panel that fits the
  // mode, then almost stop time. A free mode win normally leaves early, because there the game
  // moves on by itself instead of waiting at a panel.
  GameManager& gm = GameManager::Instance();
  // Must come before GiveRewards, which schedules NextLevel in free mode; cancelling later would
  // drop that call too.
  CancelInvoke();
  gm.PauseTimer();
  Show(SFX_Elements.CountDown, false);
  if (player)
    for (eng::AudioSource* a : player->GetComponentsInChildren<eng::AudioSource>(true)) a->SetEnabled(false);

  // Result and mode are read before the wait, so a change of status during the delay cannot switch
  // the branch taken.
  bool lost = gm.GameStatus == "Loose";
  GameMode mode = gm.currentGameMode;
  co_await eng::WaitForSeconds(lost ? GameLooseDelay : mode == GameMode::FREE ? 1.0f : GameWinDelay);

  if (lost) {
    Show(Game_Elements.LevelFailed, true);
    eng::Prefs::SetInt("LCompleted", 0);
    ReportOutcome();
  } else if (currentLevel == PlayableLevels) {
    UpdateLevel();
    Show(Game_Elements.FinalComplete, true);
    // Counts wins of the last playable level since the last loss, as a loss sets it back to 0. The
    // review is asked for from the second win on.
    int wins = eng::Prefs::GetInt("LCompleted", 0) + 1;
    eng::Prefs::SetInt("LCompleted", wins);
    if (wins >= 2)
      if (auto* review = FirstComponent<MyReviewManager>()) review->ShowTheReview();
    ReportOutcome();
  } else {
    float t = PlayerRaceTime();
    eng::Log::Info("Level Best Time = " + gameplay::FloatText(t));
    switch (mode) {
      case GameMode::CAREER: {
        UpdateLevel();
        StoreBestTime(SaveData::Instance->careerLevelBestTime, t);
        Show(Game_Elements.careerLevelComplete, true);
        if (eng::Text* best = ChildText(Game_Elements.careerLevelComplete, "LevelBestTimeValue"))
          best->text = gameplay::ResultTimeText(t);
        if (Level_Data* level = LevelEntry(Levels); level && level->GiveReward) GiveRewards();
        FirstGamePlay = false;
        ReportOutcome();
        break;
      }
      case GameMode::MULTIPLAYER: {
        StoreBestTime(SaveData::Instance->multiplayerLevelBestTime, t);
        eng::Ref<eng::GameObject> panel = Game_Elements.multiplayerLevelComplete;
        Show(panel, true);
        // Rank 0 means the player has no VehicleStats; it counts as not winning, so it neither
        // pays nor raises progress.
        int r = PlayerRank();
        if (eng::Text* title = ChildText(panel, "Title")) title->text = gameplay::RankTitle(r);
        auto button = [&](const char* name) {
          return panel ? eng::Ref<eng::GameObject>(Helper::FindChild(panel.get(), name)) : eng::Ref<eng::GameObject>();
        };
        Level_Data* race = LevelEntry(multiplayerLevels);
        if (race && race->GiveReward && r == 1) {
          UpdateLevel();
          GiveRewards();
          // On the first gameplay both buttons stay as the panel has them.
          if (!FirstGamePlay) {
            Show(button("NextBtn"), true);
            Show(button("RetryBtn"), false);
          }
        } else if (!FirstGamePlay) {
          Show(button("RetryBtn"), true);
          Show(button("NextBtn"), false);
        }
        // Cleared only now, because the choice of buttons above still depends on it.
        FirstGamePlay = false;
        FillRaceRows(panel);
        ReportOutcome();
        break;
      }
      case GameMode::FREE: {
        UpdateLevel();
        if (Level_Data* level = LevelEntry(Levels); level && level->GiveReward) GiveRewards();
        FirstGamePlay = false;
        ReportOutcome();
        // Skips the slowdown below, so game time keeps its pace until the next level loads.
        co_return;
      }
      case GameMode::TIME_TRIAL: {
        // A won time trial has no panel of its own in the level flow; this small one gives the
        // player the time and a way on (retry, next, menu) instead of a frozen screen.
        Show(Game_Elements.timeTrialComplete, true);
        if (eng::Text* best = ChildText(Game_Elements.timeTrialComplete, "LevelBestTimeValue"))
          best->text = gameplay::ResultTimeText(t);
        ReportOutcome();
        break;
      }
    }
  }
  // Close to a standstill but not zero: one second of game time now takes 10,000 real seconds.
  // Anything that must still move on the panel has to use real time.
  eng::Time::SetTimeScale(0.0001f);
  ShowAds();
  boost = false;
  if (eng::AIDriver::botRequested) {
    // The bot has played its level: leave once the results have been on screen a moment.
    co_await eng::WaitForSecondsRealtime(1.5f);
    eng::Application::Quit();
  }
}

// Level n sits at index n - 1, and 0 means no time yet. For level 3 a list of one entry grows to
// three and index 2 takes the time; after that 42 replaces 45, but 50 does not.
void Kivo_GameController::StoreBestTime(const SharedList<float>& times, float t) {
  if (!times || currentLevel < 1) return;
  if (int(times->size()) < currentLevel) times->resize(size_t(currentLevel), 0.0f);
  float& best = (*times)[size_t(currentLevel - 1)];
  if (best <= 0 || best > t) best = t;
}

// Call it after the rewards, or coinsPaid_ would miss them. Coins from a later doubling are not in
// the line.
void Kivo_GameController::ReportOutcome() {
  GameManager& gm = GameManager::Instance();
  bool won = gm.GameStatus == "Complete";
  std::string line = "outcome: " + eng::EnumName(gm.currentGameMode) + " level " + std::to_string(currentLevel) +
                     (won ? " won" : std::string(" lost (") + ReasonName(lossReason_) + ")") + ", time " +
                     gameplay::ResultTimeText(PlayerRaceTime()) + ", stars " + std::to_string(starsCatched) +
                     ", coins paid " + std::to_string(coinsPaid_);
  std::printf("%s\n", line.c_str());
  // Flushed so that a program reading the output through a pipe gets the line at once.
  std::fflush(stdout);
  eng::Log::Info(line);
}

float Kivo_GameController::PlayerRaceTime() const {
  auto* stats = player ? player->GetComponent<VehicleStats>() : nullptr;
  return stats ? stats->levelElapsedTime : 0.0f;
}

// Ranks count from 1; 0 stands for a missing player or missing stats.
int Kivo_GameController::PlayerRank() const {
  auto* stats = player ? player->GetComponent<VehicleStats>() : nullptr;
  return stats ? stats->rank : 0;
}

// Rows are matched by rank, not by list order: the racer ranked 2 fills ResultRow_2. A racer whose
// rank has no row on the panel is skipped.
void Kivo_GameController::FillRaceRows(const eng::Ref<eng::GameObject>& panel) {
  RankManager* ranking = RankManager::Instance.get();
  if (!ranking || !panel) return;
  for (VehicleStats* racer : ranking->GetRacerVehicles()) {
    if (!racer) continue;
    eng::GameObject* row = Helper::FindChild(panel.get(), "ResultRow_" + std::to_string(racer->rank));
    if (!row) continue;
    auto set = [&](const char* name, const std::string& text) {
      if (eng::GameObject* g = Helper::FindChild(row, name))
        if (auto* t = g->GetComponent<eng::Text>()) t->text = text;
    };
    set("PositionText", std::to_string(racer->rank));
    set("NameText", racer->racerName);
    set("TimeText", gameplay::ResultTimeText(racer->levelElapsedTime));
  }
}

// ---- buttons ----

void Kivo_GameController::PauseGame() {
  ShowAds();
  // ResumeGame has to undo both this and the audio pause; it sets the scale to 1, not to an
  // earlier value.
  eng::Time::SetTimeScale(0);
  eng::AudioListener::SetPause(true);
}

void Kivo_GameController::ResumeGame() {
  eng::Time::SetTimeScale(1);
  eng::AudioListener::SetPause(false);
}

void Kivo_GameController::RetryLevel() {
  // The first gameplay restarts at once without a video. Otherwise this method only stores its
  // request and shows the video; it does not reload the scene itself.
  if (FirstGamePlay) {
    RetryRewardedVideo();
    return;
  }
  boost = false;
  eng::Prefs::SetInt("RewardedVideo", 6);
  if (BrenxAdsManager::instance) BrenxAdsManager::instance->showRewardedVideoAd();
}

void Kivo_GameController::RetryRewardedVideo() {
  eng::Prefs::SetInt("RewardedVideo", 1);
  Show(Game_Elements.LoadingScreen, true);
  LoadScene(eng::SceneManager::GetActiveScene().buildIndex);
}

void Kivo_GameController::NextLevel() {
  // There is no level after the last playable one, so the call does nothing there.
  if (currentLevel == PlayableLevels) return;
  GameManager& gm = GameManager::Instance();
  gm.CurrentLevel += 1;
  if (gm.currentGameMode == GameMode::FREE) gm.randomizeVehicleInFreeMode = true;
  Show(Game_Elements.LoadingScreen, true);
  // Multiplayer returns to the level selection; the other modes load the scene that NextScene
  // names.
  if (gm.currentGameMode == GameMode::MULTIPLAYER) {
    Kivo_AdsManager::ShowBanner(0, "LevelSelection");
    LoadScene(eng::SceneManager::BuildIndexOf("LevelSelection"));
  } else {
    LoadScene(eng::SceneManager::BuildIndexOf(eng::EnumName(NextScene)));
  }
}

void Kivo_GameController::MainMenu() {
  FirstGamePlay = false;
  Show(Game_Elements.LoadingScreen, true);
  LoadScene(eng::SceneManager::BuildIndexOf(eng::EnumName(PreviousScene)));
}

void Kivo_GameController::LoadScene(int buildIndex) {
  // One load at a time: a second press of a panel button while the next scene is read changes nothing.
  if (loading_ && !loading_->isDone) return;
  // Held in a member both for the guard above and for the loading bar, which follows its progress.
  loading_ = eng::SceneManager::LoadSceneAsync(buildIndex);
  // Without a loading screen the load still goes on, only with no bar.
  if (!loading_ || !Game_Elements.LoadingScreen) return;
  if (auto* bar = Game_Elements.LoadingScreen->GetComponentInChildren<LoadingBar>(true)) bar->Track(loading_);
}

// The market scheme is handled by the store app on Android, which opens the page of the package
// named by id.
void Kivo_GameController::RateUs() {
  eng::Application::OpenURL("market://details?id=" + eng::Application::identifier());
}
