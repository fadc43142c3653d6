#pragma once
// The level controller of the gameplay scene, on the object tagged "GameController". The scene
// holds every level at once, each an inactive object tree; the controller activates the chosen
// one, creates the chosen car at its spawn point, runs the level from the countdown to the win
// or loss, pays the reward and raises the progress, and puts the car back on the track.
//
// The class is one component split over several files by concern:
//   Kivo_GameController.cpp     set-up: level choice, panels, objectives, items, car, timer
//   GameControllerRun.cpp       the run: countdown, timer, level check, outcome, panel buttons
//   GameControllerRewards.cpp   stars, coins and progress
//   GameControllerRecovery.cpp  car reset and boost
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/MediationSdk.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Transform.hpp"
#include "state/ILevelController.hpp"
#include "state/SharedEnums.hpp"

namespace eng {
class Text;
class Image;
struct AsyncOperation;
}  // namespace eng

// An object moved into place when the level starts.
struct ItemSpawner {
  eng::Ref<eng::GameObject> Item;
  eng::Ref<eng::Transform> SpawnPoint;
  static void Reflect(eng::RecordBuilder<ItemSpawner>& t);
};

// One objective: a finish point to reach (optional) and the instruction shown while it is open.
struct Objectives_Info {
  eng::Ref<eng::GameObject> FinishPoint;
  std::string Instruction;
  static void Reflect(eng::RecordBuilder<Objectives_Info>& t);
};

struct Reward_Info {
  RewardTypes RewardType = RewardTypes::Coins;
  int RewardAmount = 0;
  static void Reflect(eng::RecordBuilder<Reward_Info>& t);
};

// A reward tier; only tested for presence at set-up.
struct Reward_Data {
  int MinTime = 0;
  int MaxTime = 0;
  std::vector<Reward_Info> RewardInfo;
  static void Reflect(eng::RecordBuilder<Reward_Data>& t);
};

// One level; its index in a level list is the level number minus 1.
struct Level_Data {
  eng::Ref<eng::GameObject> LevelObject;
  eng::Ref<eng::Transform> playerSpawnPoint;
  std::vector<ItemSpawner> Items;
  std::vector<Objectives_Info> Objectives;
  bool isTimeBased = false;
  int Minutes = 0;
  int Seconds = 0;
  bool GiveReward = false;
  int coinsReward = 0;  // per caught star in career mode; the prize of a race
  int coinsBonus = 0;   // read by nothing
  std::vector<Reward_Data> RewardLevels;
  static void Reflect(eng::RecordBuilder<Level_Data>& t);
};

// One game-over reason, by reason index: 0 time out, 1 fell off the track, 2 destroyed.
struct GameOver {
  std::string Icon;  // picture under assets/
  std::string Reason;
  static void Reflect(eng::RecordBuilder<GameOver>& t);
};

// The panels and texts of the gameplay screen.
struct Game_Dialogues {
  eng::Ref<eng::GameObject> multiplayerOpponentScreen;
  eng::Ref<eng::GameObject> careerLevelComplete;  // "RewardValue", "TotalCoinsValue", "LevelBestTimeValue"
  // "Title", "NextBtn", "RetryBtn", "RewardValue", "TotalCoinsValue", "ResultRow_" + rank
  eng::Ref<eng::GameObject> multiplayerLevelComplete;
  eng::Ref<eng::GameObject> FinalComplete;
  eng::Ref<eng::GameObject> LevelFailed;
  eng::Ref<eng::GameObject> ReasonObject;
  eng::Ref<eng::Image> GameOverLogo;
  eng::Ref<eng::Text> GameOverText;
  eng::Ref<eng::GameObject> GameExit;
  eng::Ref<eng::GameObject> PauseMenu;
  eng::Ref<eng::GameObject> HelpScreen;
  eng::Ref<eng::GameObject> LoadingScreen;
  eng::Ref<eng::GameObject> Timer;
  eng::Ref<eng::Text> Timer_txt;
  eng::Ref<eng::Text> InstructionText;
  eng::Ref<eng::Text> countdownText;
  eng::Ref<eng::GameObject> freeModeRewardIndicator;
  // A won time trial's finish panel ("LevelBestTimeValue"); without one such a win shows nothing.
  eng::Ref<eng::GameObject> timeTrialComplete;
  static void Reflect(eng::RecordBuilder<Game_Dialogues>& t);
};

// The sounds of the gameplay screen; clips are sound files under assets/.
struct SFX_Objects {
  std::vector<std::string> LevelStartVoiceOverSFX;
  std::vector<eng::Ref<eng::GameObject>> BGMusicLoops;
  std::string LevelCompleteSFX;
  std::vector<std::string> LevelCompleteVoiceOvers;
  std::string LevelFailedSFX;
  std::vector<std::string> LevelFailedVoiceOvers;
  eng::Ref<eng::GameObject> CountDown;  // switched on in the last 15 s of a time-based level
  std::string three, two, one, go;
  static void Reflect(eng::RecordBuilder<SFX_Objects>& t);
};

class Kivo_GameController : public eng::Component, public ILevelController {
 public:
  // ---- configuration ----
  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::GamePlay;
  Game_Dialogues Game_Elements;
  SFX_Objects SFX_Elements;
  // Car templates (files under assets/); the chosen car is allPlayers[GameManager.CurrentPlayer].
  std::vector<std::string> allPlayers;
  int PlayableLevels = 6;
  std::vector<Level_Data> Levels;             // career, also free drive and time trial
  std::vector<Level_Data> multiplayerLevels;  // races
  bool ReasonBased = false;
  std::vector<GameOver> States;
  float GameWinDelay = 0;
  float GameLooseDelay = 0;
  int StartLevel = 1;
  std::vector<eng::Ref<eng::GameObject>> ObjectsToTurnOff;
  eng::Ref<eng::GameObject> ControlsCanvas;  // carries the canvas group whose opacity is set
  eng::Ref<eng::GameObject> StartButton, PauseBtn, ResetBtn, BoostLockBtn, BoostBtn;

  // ---- running state ----
  int currentLevel = 0;
  int FinishCount = 0;
  bool isTimerEnabled = false;
  bool TimerPaused = false;
  float LevelTime = 0;
  int minutes = 0;
  int seconds = 0;
  std::string time;
  int starsCatched = 0;
  eng::Ref<eng::GameObject> player;
  bool boost = false;
  eng::Ref<eng::GameObject> AudioSource_Parent;
  eng::Ref<eng::GameObject> FX_AudioSource;

  // ---- class-wide, kept across scene loads ----
  static bool FirstGamePlay;                     // the gameplay scene is the first since start-up
  static eng::Ref<eng::Transform> lastSpawnPoint;  // the last checkpoint passed

  int StarsCatched() const { return starsCatched; }

  // ---- set-up ----
  void ShowInstruction();
  void CheckFirstGamePlay();
  void NotFirstGameplay();

  // ---- run and outcome ----
  // "3", "2", "1", "GO" a second apart on scaled time, then `OnComplete`.
  void StartCountDown(std::function<void()> OnComplete);
  void StartCountDown() { StartCountDown(nullptr); }
  void GameTimer();
  void OnLevelCheck(int reasonIndex) override;
  void SetTimerPaused(bool paused) override { TimerPaused = paused; }
  void PauseGame();
  void ResumeGame();
  void RetryLevel();
  void RetryRewardedVideo();
  void NextLevel();
  void MainMenu();
  void RateUs();

  // ---- rewards and progression ----
  void OnStarCatched();
  void GiveRewards();
  void GiveDoubleRewardForCurrentLevel();
  void UpdateLevel();

  // ---- car recovery and boost ----
  void ResetPlayerCar();
  void RepositionPlayer();
  void BoostCar(bool boost);
  void BoostCarToggle();
  void WVUnlockBoost();
  void RewardedVideoAdRewardedEvent(const std::string& adUnitId, const eng::AdReward& reward, const eng::AdInfo& adInfo);

  // The level list of the mode: multiplayerLevels in MULTIPLAYER, Levels otherwise.
  std::vector<Level_Data>& ActiveLevels();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // set-up
  void Init();
  void SpecifyCurrentLevel();
  void InitializeLevel();
  void ActivateLevel();
  void SpawnPlayer();
  void LevelSpecificDecisions();
  void ActivateFinishPoint();
  static void SetItemPosition(eng::GameObject* item, eng::Transform* spawnPoint);
  // The entry of `currentLevel` in `list`; null (after clamping `currentLevel` once, with a
  // warning) only when the list is empty.
  Level_Data* LevelEntry(std::vector<Level_Data>& list);

  // run and outcome
  eng::Routine CountDownRoutine(std::function<void()> onComplete);
  void DisableAudio();
  void PlayAudioClip(const std::string& clip, float delay, float volume = 1.0f);
  eng::Routine PlayAudioClipRoutine(std::string clip, float delay, float volume);
  void SetGameOverReason(int reasonIndex);
  void ShowAds();
  eng::Routine OnLevelStatus();
  void PlayOneShot(const std::string& clip);
  // The player car's race clock and race position, from its racer statistics.
  float PlayerRaceTime() const;
  int PlayerRank() const;
  // One row per racer of the race's ranking, when the scene has one.
  void FillRaceRows(const eng::Ref<eng::GameObject>& panel);
  // Keeps the smaller time for the current level; a stored 0 or less counts as none.
  void StoreBestTime(const std::shared_ptr<std::vector<float>>& times, float t);
  // One line on standard output and in the log: mode, level, outcome, time, stars, coins.
  void ReportOutcome();
  // Loads a scene asynchronously behind the loading overlay, whose bar follows it.
  void LoadScene(int buildIndex);

  // rewards
  int RewardOfMode();

  // recovery
  // Puts the car at rest on `at` and has the camera catch up at once.
  void PlaceCar(eng::Transform& at);

  int rewardListener_ = 0;
  bool outcomeStarted_ = false;  // the outcome routine runs once per level
  std::shared_ptr<eng::AsyncOperation> loading_;
  int lossReason_ = -1;
  int coinsPaid_ = 0;
};
