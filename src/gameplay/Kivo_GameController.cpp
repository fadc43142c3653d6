// The level controller's set-up: which level, its panels, objectives and items, the car and the
// level timer; and the registration of the component with its records.
#include "gameplay/Kivo_GameController.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "ads/Kivo_AdsManager.hpp"
#include "menus/ScreenFader.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/FollowCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/VehicleSceneManager.hpp"
#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

// Cleared by NotFirstGameplay or by a command-line option that picks mode, level or car. While it
// is true, Start hides the driving controls and SpecifyCurrentLevel replaces the menus' choice.
bool Kivo_GameController::FirstGamePlay = true;
eng::Ref<eng::Transform> Kivo_GameController::lastSpawnPoint;

namespace {
// A missing canvas, or one without a canvas group, is left alone without a message.
void SetCanvasOpacity(const eng::Ref<eng::GameObject>& canvas, float alpha) {
  if (!canvas) return;
  if (auto* group = canvas->GetComponent<eng::CanvasGroup>()) group->alpha = alpha;
}
}  // namespace

// ActivateLevel and SpawnPlayer take their entry from this list. The mode is read anew on each
// call, so SpecifyCurrentLevel, which may change it, has to run before them.
std::vector<Level_Data>& Kivo_GameController::ActiveLevels() {
  return GameManager::Instance().currentGameMode == GameMode::MULTIPLAYER ? multiplayerLevels : Levels;
}

// Level numbers start at 1 and indexes at 0. With 6 levels, number 9 is clamped to 6 and gives
// index 5; number 0 becomes 1 and gives index 0. The pointer leads into the vector itself, so it
// is good only until the list is resized.
Level_Data* Kivo_GameController::LevelEntry(std::vector<Level_Data>& list) {
  // Must come before the clamp: with an empty list the upper bound 0 would lie below the lower
  // bound 1, which std::clamp does not allow.
  if (list.empty()) return nullptr;
  int n = std::clamp(currentLevel, 1, int(list.size()));
  if (n != currentLevel) {
    // A level number the list does not have (0, or career progress past the last authored
    // level): play the nearest one rather than read outside the list.
    eng::Log::Warning("Level " + std::to_string(currentLevel) + " does not exist in a list of " +
                      std::to_string(list.size()) + " levels; playing level " + std::to_string(n));
    // Written back so that later calls with the same list find a valid number and do not warn
    // again.
    currentLevel = n;
  }
  return &list[size_t(n - 1)];
}

// Resets the game status, the time scale and the audio pause, which an earlier run may have left
// changed, before Init builds the level. The voice-over has to follow Init, because Init finds the
// FX_AudioSource that plays it.
void Kivo_GameController::Start() {
  if (ScreenFader::Instance) ScreenFader::Instance->FadeOut(1, nullptr, true);
  if (FirstGamePlay) {
    Show(PauseBtn, false);
    Show(ResetBtn, false);
    // Opacity 0 makes the controls invisible while the canvas object itself stays active.
    SetCanvasOpacity(ControlsCanvas, 0);
    Show(BoostLockBtn, true);
    Show(StartButton, true);
  }
  eng::Time::SetTargetFrameRate(300);
  GameManager::Instance().GameStatus.clear();
  eng::Time::SetTimeScale(1);
  eng::AudioListener::SetPause(false);
  Init();
  const auto& voices = SFX_Elements.LevelStartVoiceOverSFX;
  // The emptiness test comes first because an empty list has no valid index to draw.
  if (!voices.empty() && FX_AudioSource)
    if (auto* fx = FX_AudioSource->GetComponent<eng::AudioSource>())
      fx->PlayOneShot(voices[size_t(eng::Random::Range(0, int(voices.size())))]);
  Kivo_AdsManager::ShowBanner(3, "Gameplay");
}

// The order of the last five calls matters. SpecifyCurrentLevel settles the number and mode that
// the others read, InitializeLevel hides the panels and finish points, ActivateLevel shows the
// level and sets LevelTime, SpawnPlayer puts the car into it, and LevelSpecificDecisions opens the
// first objective and starts the timer last.
void Kivo_GameController::Init() {
  GameManager& gm = GameManager::Instance();
  // Runs once for the GameManager: the flag keeps a later scene load from replacing the SaveData
  // object in use with a new one.
  if (!gm.Initialized) {
    SaveData::Instance = std::make_shared<SaveData>();
    Kivo_SaveLoad::LoadProgress();
    gm.Initialized = true;
  }
  AudioSource_Parent = eng::GameObject::Find("SFXController");
  if (AudioSource_Parent) {
    eng::Transform& parent = AudioSource_Parent->transform();
    // The source is created under SFXController and takes over its position and rotation.
    eng::GameObject* fx = eng::GameObject::Create("FX_AudioSource", &parent);
    fx->transform().SetPositionAndRotation(parent.position(), parent.rotation());
    fx->AddComponent<eng::AudioSource>()->priority = 128;
  } else {
    eng::Log::Warning("No SFXController in the scene: the level plays without its sounds");
  }
  // Looked up by name rather than taken from `fx`, so it is set on both branches. If no such
  // object exists the reference stays empty, and Start then skips the voice-over.
  FX_AudioSource = eng::GameObject::Find("FX_AudioSource");
  if (FirstGamePlay) Kivo_SaveLoad::LoadProgress();
  SpecifyCurrentLevel();
  InitializeLevel();
  ActivateLevel();
  SpawnPlayer();
  LevelSpecificDecisions();
}

// After the first gameplay the level, mode and environment in GameManager stand as chosen. On the
// first, CAREER and SUNNY are forced, and the stored "FirstTime" value decides the level.
void Kivo_GameController::SpecifyCurrentLevel() {
  GameManager& gm = GameManager::Instance();
  currentLevel = gm.CurrentLevel;
  if (FirstGamePlay) {
    // A missing or zero "FirstTime" means that no gameplay has been recorded yet: StartLevel and
    // car 17 are used and 1 is stored. On later start-ups the saved career level is used and the
    // chosen car is left as it is.
    if (eng::Prefs::GetInt("FirstTime", 0) != 0) {
      currentLevel = SaveData::Instance->CareerModeLevel;
    } else {
      currentLevel = StartLevel;
      gm.CurrentPlayer = 17;
      eng::Prefs::SetInt("FirstTime", 1);
    }
    eng::Log::Info("First Gameplay Levelc=" + std::to_string(currentLevel));
    gm.currentGameMode = GameMode::CAREER;
    gm.currentSelectedEnvironment = EnvironmentEnum::SUNNY;
  }
  eng::Log::Info("Current Level ============== " + std::to_string(currentLevel));
}

// Brings the scene to a known state before the level is shown: result and menu panels closed,
// finish points hidden, items in place. Authoring mistakes are logged and do not stop the set-up.
void Kivo_GameController::InitializeLevel() {
  eng::Time::SetTimeScale(1);
  const Game_Dialogues& d = Game_Elements;
  // The list holds addresses, so the loop works on the panels' own references instead of copies.
  for (const auto* panel : {&d.freeModeRewardIndicator, &d.careerLevelComplete, &d.FinalComplete, &d.LevelFailed,
                            &d.GameExit, &d.LoadingScreen, &d.PauseMenu, &d.HelpScreen})
    Show(*panel, false);
  Show(d.timeTrialComplete, false);
  if (GameManager::Instance().currentGameMode == GameMode::MULTIPLAYER) Show(d.multiplayerOpponentScreen, true);
  Level_Data* level = LevelEntry(Levels);
  if (!level) {
    eng::Log::Error("No levels have been defined in the inspector !");
    // Only this step ends here; Init goes on, and each later step does its own test for a missing
    // level.
    return;
  }
  if (level->Objectives.empty()) {
    eng::Log::Error("No Objectives have been defined in the inspector !");
  } else {
    for (size_t i = 0; i < level->Objectives.size(); ++i) {
      const Objectives_Info& o = level->Objectives[i];
      // All finish points start hidden, whatever the scene says, because ActivateFinishPoint opens
      // them one at a time.
      Show(o.FinishPoint, false);
      if (o.Instruction.empty())
        eng::Log::Warning("Please write insctruction for Level->" + std::to_string(GameManager::Instance().CurrentLevel) +
                          " Objective->" + std::to_string(i + 1) + " in the inspector !");
    }
  }
  // Done before ActivateLevel switches the level object on, so that items are not seen jumping to
  // their places.
  for (const ItemSpawner& item : level->Items) SetItemPosition(item.Item.get(), item.SpawnPoint.get());
  if (level->GiveReward && level->RewardLevels.empty()) eng::Log::Warning("No Rewards have been defined in the inspector !");
}

void Kivo_GameController::SetItemPosition(eng::GameObject* item, eng::Transform* spawnPoint) {
  // If either the item or its spawn point is missing, the item stays where the scene has it.
  if (item && spawnPoint) item->transform().SetPositionAndRotation(spawnPoint->position(), spawnPoint->rotation());
}

// Without a level it logs and returns, leaving LevelTime and the objective count in GameManager as
// they were.
void Kivo_GameController::ActivateLevel() {
  Level_Data* level = LevelEntry(ActiveLevels());
  if (!level) {
    eng::Log::Error("No " + eng::EnumName(GameManager::Instance().currentGameMode) +
                    " levels in the gameplay scene: there is nothing to play");
    return;
  }
  Show(level->LevelObject, true);
  GameManager::Instance().Objectives = int(level->Objectives.size());
  // The time limit in seconds: 2 minutes and 30 seconds give 150. It is set for levels without a
  // timer too; isTimeBased decides whether the timer runs.
  LevelTime = float(level->Minutes * 60 + level->Seconds);
}

// Builds the chosen car at the level's spawn point. Whatever goes wrong up to that point is thrown
// and ends in the one catch below, which logs it and returns, so the engine start, registration
// and bot are skipped while Init carries on without a car.
void Kivo_GameController::SpawnPlayer() {
  Level_Data* level = LevelEntry(ActiveLevels());
  GameManager& gm = GameManager::Instance();
  try {
    if (!level || !level->playerSpawnPoint) throw std::runtime_error("the level has no player spawn point");
    int index = gm.CurrentPlayer;
    // The random pick changes only the local index; the player's own choice in GameManager is
    // kept.
    if (gm.currentGameMode == GameMode::FREE && gm.randomizeVehicleInFreeMode)
      index = eng::Random::Range(0, int(allPlayers.size()));
    // Also catches an empty car list, where index 0 already equals the size. It has to stand
    // before the list is indexed.
    if (index < 0 || index >= int(allPlayers.size()))
      throw std::out_of_range("car " + std::to_string(index) + " is not in a list of " +
                              std::to_string(allPlayers.size()) + " cars");
    eng::Transform& at = *level->playerSpawnPoint;
    eng::GameObject* car = eng::Layout::Instantiate(allPlayers[size_t(index)], at.position(), at.rotation());
    if (!car) throw std::runtime_error("the car template " + allPlayers[size_t(index)] + " cannot be built");
    car->tag = "Player";
    // Assigned only once the car exists, so a failed attempt leaves `player` untouched.
    player = car;
  } catch (const std::exception& e) {
    eng::Log::Info(std::string("Player not Instantiated: ") + e.what());
    return;
  }
  // A car template without a vehicle controller is accepted: it still appears, but no engine is
  // started and nothing is registered.
  auto* vehicle = player->GetComponent<eng::VehicleController>();
  if (vehicle && !vehicle->engineRunning) vehicle->StartEngine();
  if (vehicle)
    if (eng::VehicleSceneManager* m = eng::VehicleSceneManager::Instance()) m->RegisterPlayerVehicle(vehicle);
  // The car's own speedometer is the HUD's speed read-out; it stays off on cars in the showroom.
  if (eng::Transform* speedometer = player->transform().Find("Speedometer")) speedometer->gameObject().SetActive(true);
  // Comes last so that the bot is attached when the player's car exists and has been registered.
  if (eng::AIDriver::botRequested) eng::AIDriver::AttachBot();
}

// Opens the first objective and decides whether the level runs against the clock.
void Kivo_GameController::LevelSpecificDecisions() {
  // This first call also does any clamping of currentLevel, so the second one returns the same
  // entry without another warning and can be dereferenced.
  if (!LevelEntry(Levels)) return;
  Level_Data& level = *LevelEntry(Levels);
  if (!level.Objectives.empty()) ActivateFinishPoint();
  // Sets the flag in the level entry itself, so a time trial runs the timer even on a level not
  // authored as time-based.
  if (GameManager::Instance().currentGameMode == GameMode::TIME_TRIAL) level.isTimeBased = true;
  isTimerEnabled = level.isTimeBased;
  Show(Game_Elements.Timer, isTimerEnabled);
  // The first call comes without delay and then one follows each second. The string has to match
  // the name under which GameTimer is registered at the end.
  if (isTimerEnabled) InvokeRepeating("GameTimer", 0, 1);
}

// FinishCount is the number of objectives opened so far, since ShowInstruction raises it. With
// three objectives, the first call opens point 0 (count 1), the second swaps 0 for 1 (count 2),
// the third swaps 1 for 2 (count 3), and the fourth only hides point 2.
void Kivo_GameController::ActivateFinishPoint() {
  Level_Data* level = LevelEntry(Levels);
  if (!level) return;
  auto& objectives = level->Objectives;
  int k = FinishCount;
  int count = int(objectives.size());
  if (k == 0) {
    if (count > 0) Show(objectives[0].FinishPoint, true);
    ShowInstruction();
  } else if (k >= count) {
    // Holds only when k equals count; a larger k would point past the end of the list.
    if (k - 1 < count) Show(objectives[size_t(k - 1)].FinishPoint, false);
  } else {
    Show(objectives[size_t(k - 1)].FinishPoint, false);
    Show(objectives[size_t(k)].FinishPoint, true);
    ShowInstruction();
  }
}

// Writes the current objective's instruction and also moves FinishCount on, so each successful
// call, including one from a scene event, advances the level by one objective.
void Kivo_GameController::ShowInstruction() {
  Level_Data* level = LevelEntry(Levels);
  // Once all objectives have been opened, further calls change neither the text nor FinishCount.
  if (!level || FinishCount >= int(level->Objectives.size())) return;
  // An instruction may be written as a phrase key, so that it reads in the player's language.
  const std::string& instruction = level->Objectives[size_t(FinishCount)].Instruction;
  if (Game_Elements.InstructionText)
    Game_Elements.InstructionText->text =
        eng::Localization::HasKey(instruction) ? eng::Localization::GetText(instruction, instruction) : instruction;
  // Stands outside the text test, so objectives advance even in a scene without an instruction
  // text.
  ++FinishCount;
}

// Registered as an operation so that the scene can call it; after the first gameplay it leaves the
// listed objects alone.
void Kivo_GameController::CheckFirstGamePlay() {
  if (!FirstGamePlay) return;
  for (auto& g : ObjectsToTurnOff) Show(g, false);
}

// From here on, the next set-up takes level and mode from GameManager instead of the
// first-gameplay defaults.
void Kivo_GameController::NotFirstGameplay() { FirstGamePlay = false; }

void Kivo_GameController::OnEnable() {
  // The callback captures the bare `this`, so the returned id is kept for OnDisable to end the
  // subscription before the controller goes away.
  rewardListener_ = eng::MediationSdk().Events(eng::AdFormat::Rewarded).rewardReceived.Subscribe(
      [this](const std::string& unit, const eng::AdReward& reward, const eng::AdInfo& info) {
        RewardedVideoAdRewardedEvent(unit, reward, info);
      });
  // The bot on the player's car puts it back as the reset button does: to the last checkpoint
  // passed, never past a gate it has not taken.
  eng::AIDriver::playerReset = [self = eng::Ref<Kivo_GameController>(this)] {
    // The hook is class-wide and can outlive this controller. It therefore holds a reference that
    // can be tested, and reports false when there is no controller left to do the reset.
    if (!self) return false;
    self->ResetPlayerCar();
    return true;
  };
}

void Kivo_GameController::OnDisable() {
  // The id is needed to unsubscribe, so it is cleared only afterwards.
  eng::MediationSdk().Events(eng::AdFormat::Rewarded).rewardReceived.Unsubscribe(rewardListener_);
  rewardListener_ = 0;
}

// ---- registration ----

void ItemSpawner::Reflect(eng::RecordBuilder<ItemSpawner>& t) {
  t.field("Item", &ItemSpawner::Item).field("SpawnPoint", &ItemSpawner::SpawnPoint);
}

// Level_Data keeps these records in play order: ActivateFinishPoint and ShowInstruction go through
// them by index.
void Objectives_Info::Reflect(eng::RecordBuilder<Objectives_Info>& t) {
  t.field("FinishPoint", &Objectives_Info::FinishPoint).field("Instruction", &Objectives_Info::Instruction);
}

void Reward_Info::Reflect(eng::RecordBuilder<Reward_Info>& t) {
  t.field("RewardType", &Reward_Info::RewardType).field("RewardAmount", &Reward_Info::RewardAmount);
}

void Reward_Data::Reflect(eng::RecordBuilder<Reward_Data>& t) {
  t.field("MinTime", &Reward_Data::MinTime).field("MaxTime", &Reward_Data::MaxTime);
  t.field("RewardInfo", &Reward_Data::RewardInfo);
}

void Level_Data::Reflect(eng::RecordBuilder<Level_Data>& t) {
  t.field("LevelObject", &Level_Data::LevelObject).field("playerSpawnPoint", &Level_Data::playerSpawnPoint);
  t.field("Items", &Level_Data::Items).field("Objectives", &Level_Data::Objectives);
  // Minutes and Seconds are added up into LevelTime by ActivateLevel. isTimeBased is the authored
  // default, which LevelSpecificDecisions overrides in a time trial.
  t.field("isTimeBased", &Level_Data::isTimeBased).field("Minutes", &Level_Data::Minutes);
  t.field("Seconds", &Level_Data::Seconds).field("GiveReward", &Level_Data::GiveReward);
  t.field("coinsReward", &Level_Data::coinsReward).field("coinsBonus", &Level_Data::coinsBonus);
  t.field("RewardLevels", &Level_Data::RewardLevels);
}

void GameOver::Reflect(eng::RecordBuilder<GameOver>& t) {
  t.field("Icon", &GameOver::Icon).field("Reason", &GameOver::Reason);
}

void Game_Dialogues::Reflect(eng::RecordBuilder<Game_Dialogues>& t) {
  using D = Game_Dialogues;
  t.field("multiplayerOpponentScreen", &D::multiplayerOpponentScreen);
  t.field("careerLevelComplete", &D::careerLevelComplete).field("multiplayerLevelComplete", &D::multiplayerLevelComplete);
  t.field("FinalComplete", &D::FinalComplete).field("LevelFailed", &D::LevelFailed);
  t.field("ReasonObject", &D::ReasonObject).field("GameOverLogo", &D::GameOverLogo);
  t.field("GameOverText", &D::GameOverText).field("GameExit", &D::GameExit);
  t.field("PauseMenu", &D::PauseMenu).field("HelpScreen", &D::HelpScreen);
  t.field("LoadingScreen", &D::LoadingScreen).field("Timer", &D::Timer).field("Timer_txt", &D::Timer_txt);
  t.field("InstructionText", &D::InstructionText).field("countdownText", &D::countdownText);
  t.field("freeModeRewardIndicator", &D::freeModeRewardIndicator).field("timeTrialComplete", &D::timeTrialComplete);
}

// The four countdown sounds are single clips, while the voice-overs are lists; Start draws its
// clip from one of them at random.
void SFX_Objects::Reflect(eng::RecordBuilder<SFX_Objects>& t) {
  using S = SFX_Objects;
  t.field("LevelStartVoiceOverSFX", &S::LevelStartVoiceOverSFX).field("BGMusicLoops", &S::BGMusicLoops);
  t.field("LevelCompleteSFX", &S::LevelCompleteSFX).field("LevelCompleteVoiceOvers", &S::LevelCompleteVoiceOvers);
  t.field("LevelFailedSFX", &S::LevelFailedSFX).field("LevelFailedVoiceOvers", &S::LevelFailedVoiceOvers);
  t.field("CountDown", &S::CountDown).field("three", &S::three).field("two", &S::two);
  t.field("one", &S::one).field("go", &S::go);
}

// Registers the configuration fields and the operations that can be called by name. Running state
// such as currentLevel, FinishCount and player is left out on purpose of set-up: Init and the run
// fill it in.
ENG_COMPONENT(Kivo_GameController) {
  using C = Kivo_GameController;
  t.field("PreviousScene", &C::PreviousScene).field("NextScene", &C::NextScene);
  t.field("Game_Elements", &C::Game_Elements).field("SFX_Elements", &C::SFX_Elements);
  t.field("allPlayers", &C::allPlayers).field("PlayableLevels", &C::PlayableLevels);
  t.field("Levels", &C::Levels).field("multiplayerLevels", &C::multiplayerLevels);
  t.field("ReasonBased", &C::ReasonBased).field("States", &C::States);
  t.field("GameWinDelay", &C::GameWinDelay).field("GameLooseDelay", &C::GameLooseDelay);
  t.field("StartLevel", &C::StartLevel).field("ObjectsToTurnOff", &C::ObjectsToTurnOff);
  t.field("ControlsCanvas", &C::ControlsCanvas).field("StartButton", &C::StartButton);
  t.field("PauseBtn", &C::PauseBtn).field("ResetBtn", &C::ResetBtn);
  t.field("BoostLockBtn", &C::BoostLockBtn).field("BoostBtn", &C::BoostBtn);
  t.op("ShowInstruction", &C::ShowInstruction);
  t.op("CheckFirstGamePlay", &C::CheckFirstGamePlay);
  t.op("NotFirstGameplay", &C::NotFirstGameplay);
  // StartCountDown is overloaded, so the cast is needed to pick the version without arguments; the
  // bare member address would be ambiguous.
  t.op("StartCountDown", static_cast<void (C::*)()>(&C::StartCountDown));
  // LevelSpecificDecisions starts the timer by this name, so both strings have to change together.
  t.op("GameTimer", &C::GameTimer);
  t.op("OnLevelCheck", &C::OnLevelCheck);
  t.op("PauseGame", &C::PauseGame);
  t.op("ResumeGame", &C::ResumeGame);
  t.op("RetryLevel", &C::RetryLevel);
  t.op("RetryRewardedVideo", &C::RetryRewardedVideo);
  t.op("NextLevel", &C::NextLevel);
  t.op("MainMenu", &C::MainMenu);
  t.op("RateUs", &C::RateUs);
  t.op("OnStarCatched", &C::OnStarCatched);
  t.op("GiveDoubleRewardForCurrentLevel", &C::GiveDoubleRewardForCurrentLevel);
  t.op("ResetPlayerCar", &C::ResetPlayerCar);
  t.op("RepositionPlayer", &C::RepositionPlayer);
  t.op("BoostCar", &C::BoostCar);
  t.op("BoostCarToggle", &C::BoostCarToggle);
  t.op("WVUnlockBoost", &C::WVUnlockBoost);
}
