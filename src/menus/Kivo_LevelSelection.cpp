/*
 * Start runs Open, which picks the button panel and level count for the current game mode, loads
 * the progress, collects and sorts the buttons and then lays out their locks and times. That order
 * matters, because the layout reads both the progress record and the collected buttons. A pressed
 * button stores its level in GameManager and starts a coroutine that loads the next scene. The
 * load operation is kept in a member, from which Update feeds the fill bar.
 */
#include "menus/Kivo_LevelSelection.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ads/BrenxAdsManager.hpp"
#include "menus/Helper.hpp"
#include "menus/MenuScreen.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/l10n/Localization.hpp"
#include "state/GameManager.hpp"
#include "state/SaveData.hpp"

namespace {

// The button's order key: its name as a decimal integer.
bool OrderKey(const eng::Button& b, int& key) {
  const std::string& n = b.gameObject().name;
  // The whole name has to be digits: "12" gives 12, while "12a" and "Level 3" are refused.
  auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), key);
  return ec == std::errc() && end == n.data() + n.size();
}

}  // namespace

std::string Kivo_LevelSelection::FormatBestTime(float seconds) {
  // Zero, negative and non-finite times all give 00:00. A time of 125.7 s is cut to 125 and reads
  // 02:05; 3725 s also reads 02:05, since the hour is left out.
  long whole = std::isfinite(seconds) && seconds > 0 ? long(seconds) : 0;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld", whole / 60 % 60, whole % 60);
  return buf;
}

void Kivo_LevelSelection::Start() { StartCoroutine(Open()); }

eng::Routine Kivo_LevelSelection::Open() {
  menu::RevealScreen();
  // The wait is in real time, so a time scale of zero left by the scene before cannot hold it up.
  co_await eng::WaitForSecondsRealtime(0.1f);
  if (FillBar) FillBar->SetFillAmount(0);
  menu::ResumeWorld();
  Show(LoadingScreen, false);

  // The mode decides the panel, the visible scroller and PlayableLevels. In a mode with no branch
  // here, LevelsPanel and PlayableLevels keep their authored values.
  GameManager& gm = GameManager::Instance();
  // A time trial is a career level against the clock: it offers the career's levels.
  if (gm.currentGameMode == GameMode::CAREER || gm.currentGameMode == GameMode::TIME_TRIAL) {
    PlayableLevels = careerModePlayableLevels;
    // Helper::UnlockAllLevels raises the progress to this total, so it has to be set before the
    // unlock button is used.
    GameManager::totalCareerModeLevelsCount = careerModePlayableLevels;
    LevelsPanel = careerModeLevelsPanel;
    Show(careerModeLevelsScroller, true);
    Show(multiplayerModeLevelsScroller, false);
    if (gm.currentGameMode == GameMode::CAREER) eng::Log::Info("carrier mode");
  } else if (gm.currentGameMode == GameMode::MULTIPLAYER) {
    eng::Log::Info(" multi player");
    PlayableLevels = multiplayerModePlayableLevels;
    GameManager::totalMutiplayerModeLevelsCount = multiplayerModePlayableLevels;
    LevelsPanel = multiplayerModeLevelsPanel;
    Show(multiplayerModeLevelsScroller, true);
    Show(careerModeLevelsScroller, false);
  }
  // The coin text and LayOutLevels use SaveData::Instance without testing it, so the progress is
  // loaded before them.
  menu::LoadProgressOnce();
  if (availableCoins) availableCoins->text = std::to_string(SaveData::Instance->Coins);
  CollectButtons();
  LayOutLevels();
  if (eng::Prefs::GetInt(Helper::UnlockAllLevels_str) == 1) Show(UnlockAllLevelsBtn, false);
  if (BrenxAdsManager::instance) BrenxAdsManager::instance->showInterstitialAd();
}

// Appends to LevelButtons and adds listeners, so it is meant to run once per screen; a second run
// would list each button twice and make a press act twice.
void Kivo_LevelSelection::CollectButtons() {
  if (!LevelsPanel) {
    eng::Log::Error("Kivo_LevelSelection: no levels panel for this mode");
    return;
  }
  std::vector<std::pair<int, eng::Button*>> keyed;
  for (eng::Button* b : LevelsPanel->GetComponentsInChildren<eng::Button>()) {
    int key = 0;
    if (!OrderKey(*b, key)) {
      eng::Log::Error("Kivo_LevelSelection: level button '" + b->gameObject().name +
                      "' is not named by a number; it is left out");
      continue;
    }
    keyed.emplace_back(key, b);
  }
  // Keys compare as numbers, so 10 comes after 2. The stable sort keeps buttons with equal keys in
  // the order in which they were found.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [key, button] : keyed) LevelButtons.emplace_back(button);
  for (size_t p = 0; p < LevelButtons.size(); ++p) {
    // The level is the position in the sorted list and not the key: buttons named 1, 2 and 4 play
    // levels 1, 2 and 3.
    int level = int(p) + 1;
    LevelButtons[p]->onClick.AddListener([this, level] { PlayLevel(level); });
    LevelButtons[p]->onClick.AddListener([this] {
      if (ButtonClick) ButtonClick->Play();
    });
  }
}

// Writes the complete state of one button, so it can be called again to reverse an earlier call. A
// closed button gets an empty number and an empty time. `bestTimes` may be null.
void Kivo_LevelSelection::SetLevelOpen(size_t position, bool open, const std::vector<float>* bestTimes) {
  eng::Button* button = LevelButtons[position].get();
  if (!button) return;
  button->interactable = open;
  std::string number, best;
  if (open) {
    number = std::to_string(position + 1);
    // A list shorter than the buttons shows no time for the levels it lacks.
    float seconds = bestTimes && position < bestTimes->size() ? (*bestTimes)[position] : 0;
    best = eng::Localization::GetText("level_best_time", "BEST: {0}", {FormatBestTime(seconds)});
  }
  eng::Transform& t = button->transform();
  // The number goes into the first child, if that has a text; the time and the lock are found by
  // name at any depth.
  if (!t.children().empty())
    if (auto* label = t.children().front()->gameObject().GetComponent<eng::Text>()) label->text = number;
  if (eng::GameObject* bestTime = Helper::FindChild(&button->gameObject(), "BestTime"))
    if (auto* text = bestTime->GetComponent<eng::Text>()) text->text = best;
  if (eng::GameObject* lock = Helper::FindChild(&button->gameObject(), "Lock")) lock->SetActive(!open);
}

void Kivo_LevelSelection::LayOutLevels() {
  const SaveData* save = SaveData::Instance.get();
  GameMode mode = GameManager::Instance().currentGameMode;
  // A time trial shows the career's best times.
  const SharedList<float>& list = mode == GameMode::MULTIPLAYER ? save->multiplayerLevelBestTime : save->careerLevelBestTime;
  const std::vector<float>* bestTimes = list.get();
  if (Locked) {
    // Everything is closed first and the earned levels are opened after that, so in a mode not
    // listed below all buttons stay closed.
    for (size_t p = 0; p < LevelButtons.size(); ++p) SetLevelOpen(p, false, bestTimes);
    // Time trials open as far as the career has come.
    if (mode == GameMode::CAREER || mode == GameMode::MULTIPLAYER || mode == GameMode::TIME_TRIAL) {
      // Progress is the highest open level, counted from 1. Progress 3 opens positions 0 to 2;
      // progress 9 with 6 playable levels opens 6.
      int progress = mode == GameMode::MULTIPLAYER ? save->MultiplayerModeLevel : save->CareerModeLevel;
      for (size_t p = 0; p < LevelButtons.size(); ++p)
        if (int(p) < progress && int(p) < PlayableLevels) SetLevelOpen(p, true, bestTimes);
    }
  } else {
    // With Locked off the progress is not consulted: the first PlayableLevels buttons are open.
    for (size_t p = 0; p < LevelButtons.size(); ++p) SetLevelOpen(p, int(p) < PlayableLevels, bestTimes);
  }
}

void Kivo_LevelSelection::PlayLevel(int level) {
  // Stored before the load starts, so that the choice is in place when the next scene comes up.
  GameManager::Instance().CurrentLevel = level;
  Show(LoadingScreen, true);
  StartCoroutine(LoadLevel());
}

eng::Routine Kivo_LevelSelection::LoadLevel() {
  if (LoadingSequence) {
    menu::RegisterAdAction();
    co_await eng::WaitForSeconds(2);
  }
  // Update reads this member to show the progress of the load while the coroutine waits.
  async = eng::SceneManager::LoadSceneAsync(eng::EnumName(NextScene));
  if (async) co_await async;
}

void Kivo_LevelSelection::BackBtn() {
  menu::RegisterAdAction();
  Show(LoadingScreen, true);
  StartCoroutine(GoBack());
}

eng::Routine Kivo_LevelSelection::GoBack() {
  co_await eng::WaitForSeconds(1);
  async = eng::SceneManager::LoadSceneAsync(eng::EnumName(PreviousScene));
  if (async) co_await async;
}

void Kivo_LevelSelection::UnlockAllLevels() {
  menu::RegisterAdAction();
  Helper::UnlockAllLevels();
  // LayOutLevels dereferences the progress record, and Helper::UnlockAllLevels returns without
  // creating one when none is loaded.
  if (SaveData::Instance) LayOutLevels();
}

void Kivo_LevelSelection::ShowInitAd() { menu::RegisterAdAction(); }

void Kivo_LevelSelection::Update() {
  // The key leaves at once, without the loading screen and the one-second wait of BackBtn.
  if (menu::BackKeyHeld()) eng::SceneManager::LoadScene(eng::EnumName(PreviousScene));
  menu::ShowLoadProgress(async, FillBar.get());
}

// LevelButtons and async are not registered, because they are filled at run time.
ENG_COMPONENT(Kivo_LevelSelection) {
  t.field("PreviousScene", &Kivo_LevelSelection::PreviousScene);
  t.field("NextScene", &Kivo_LevelSelection::NextScene);
  t.field("Locked", &Kivo_LevelSelection::Locked);
  t.field("careerModePlayableLevels", &Kivo_LevelSelection::careerModePlayableLevels);
  t.field("multiplayerModePlayableLevels", &Kivo_LevelSelection::multiplayerModePlayableLevels);
  t.field("PlayableLevels", &Kivo_LevelSelection::PlayableLevels);
  t.field("UnlockAllLevelsBtn", &Kivo_LevelSelection::UnlockAllLevelsBtn);
  t.field("LoadingScreen", &Kivo_LevelSelection::LoadingScreen);
  t.field("careerModeLevelsScroller", &Kivo_LevelSelection::careerModeLevelsScroller);
  t.field("multiplayerModeLevelsScroller", &Kivo_LevelSelection::multiplayerModeLevelsScroller);
  t.field("careerModeLevelsPanel", &Kivo_LevelSelection::careerModeLevelsPanel);
  t.field("multiplayerModeLevelsPanel", &Kivo_LevelSelection::multiplayerModeLevelsPanel);
  t.field("LevelsPanel", &Kivo_LevelSelection::LevelsPanel);
  t.field("FillBar", &Kivo_LevelSelection::FillBar);
  t.field("availableCoins", &Kivo_LevelSelection::availableCoins);
  t.field("ButtonClick", &Kivo_LevelSelection::ButtonClick);
  t.field("LoadingSequence", &Kivo_LevelSelection::LoadingSequence);
  t.op("PlayLevel", &Kivo_LevelSelection::PlayLevel);
  t.op("BackBtn", &Kivo_LevelSelection::BackBtn);
  t.op("UnlockAllLevels", &Kivo_LevelSelection::UnlockAllLevels);
  t.op("ShowInitAd", &Kivo_LevelSelection::ShowInitAd);
}
