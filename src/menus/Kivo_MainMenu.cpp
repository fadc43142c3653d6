/*
 * Start restores time and sound, loads the progress, fills in the profile and then either opens
 * the profile dialog, sends the player into a level or leaves the menu showing. What it does
 * depends on a flag in Kivo_GameController, which lasts for the process, and on a stored
 * preference, which lasts for the installation. After that Update refreshes the coins and the car
 * badge from the shared progress record and watches for the back key. The buttons register an ad
 * action before they leave the screen.
 */
#include "menus/Kivo_MainMenu.hpp"

#include "ads/BrenxAdsManager.hpp"
#include "ads/Kivo_AdsManager.hpp"
#include "ads/TorviAds.hpp"
#include "gameplay/Kivo_GameController.hpp"
#include "menus/MenuScreen.hpp"
#include "menus/ModalPanel.hpp"
#include "menus/PlayerProfileWindow.hpp"
#include "menus/ScreenFader.hpp"
#include "menus/notificationCarsHandler.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/CommandLine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/text/UnicodeText.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

namespace {

// Reads as 0 until the profile dialog has been opened once by Start, and is 1 from then on.
const char* kFirstVisit = "FIRST_TIME";

// For screenshots and tests of the menu itself.
const bool kSkipOption = eng::CommandLine::Add(
    {"--skip-first-gameplay", "", "the main menu shows itself at once instead of sending the run's first arrival into a level",
     [](const std::string&) {
       // With the flag cleared, Start does not load the level; if the first-visit preference is
       // still 0 it opens the profile dialog instead.
       Kivo_GameController::FirstGamePlay = false;
       return std::string();
     }});

void SetActive(eng::GameObject* g, bool active) {
  if (g) g->SetActive(active);
}

}  // namespace

void Kivo_MainMenu::Awake() {
  Kivo_AdsManager::ShowBanner(SequenceID, "Main Menu");
  if (BrenxAdsManager* ads = BrenxAdsManager::instance.get()) ads->LoadInterstitial();
}

void Kivo_MainMenu::Start() {
  if (ScreenFader* fader = ScreenFader::Instance.get()) fader->FadeOut(1);
  // Time scale and audio pause are engine-wide, so a level left while paused could otherwise leave
  // the menu frozen and silent.
  eng::Time::SetTimeScale(1);
  eng::AudioListener::SetPause(false);
  // Has to come before UpdateProfile and the offer button, which read the progress record; the
  // latter does so without a null test.
  menu::LoadProgressOnce();
  SetActive(HelpScreen.get(), false);
  SetActive(ExitDialogue.get(), false);
  UpdateProfile();
  if (specialOfferBtn) {
    const auto& players = SaveData::Instance->players;
    // The offer concerns the car at index 1. It is hidden when that car is open, and also when the
    // list is missing or has fewer than two entries.
    specialOfferBtn->SetActive(players && players->size() > 1 && (*players)[1].Locked);
  }
  // This branch and the next exclude each other through FirstGamePlay. While it is true the player
  // goes to the level and the preference stays untouched, so the profile dialog still waits for a
  // later arrival with the flag cleared.
  if (!Kivo_GameController::FirstGamePlay && eng::Prefs::GetInt(kFirstVisit, 0) == 0) {
    if (profileDialog) profileDialog->gameObject().SetActive(true);
    eng::Prefs::SetInt(kFirstVisit, 1);
    // Flushed at once, so the dialog does not open again even if the process ends abruptly.
    eng::Prefs::Save();
  }
  if (Kivo_GameController::FirstGamePlay) {
    eng::Log::Info("Working");
    eng::SceneManager::LoadScene("GamePlay");
  }
}

void Kivo_MainMenu::Update() {
  // Polling the record each frame means that code which changes the coins need not notify this
  // screen.
  UpdateCoins();
  if (ModalPanel::BackForScreen()) SetActive(ExitDialogue.get(), true);
}

void Kivo_MainMenu::PlayBtn() {
  // Without this, the next arrival at the menu could be sent into a level again.
  Kivo_GameController::FirstGamePlay = false;
  menu::RegisterAdAction();
  eng::SceneManager::LoadScene(eng::EnumName(NextScene));
}

void Kivo_MainMenu::CarSelectionBtn() {
  menu::RegisterAdAction();
  eng::SceneManager::LoadScene(eng::EnumName(Scenes::Cars));
}

void Kivo_MainMenu::ShowRateUs() {
  menu::RegisterAdAction();
  // The market scheme opens the store app at this application's own page on Android.
  eng::Application::OpenURL("market://details?id=" + eng::Application::identifier());
}

void Kivo_MainMenu::MoreFunBtn() {
  menu::RegisterAdAction();
  if (TorviAds* t = TorviAds::Instance()) eng::Application::OpenURL(t->moreAppsURL);
}

void Kivo_MainMenu::Exit() { eng::Application::Quit(); }

// The file is deleted before LoadProgress runs, or the old progress could be read back. A fresh
// record is put in place first, so the load starts from default values. The coin text follows at
// the next Update.
void Kivo_MainMenu::ResetSaveData() {
  SaveData::Instance.reset();
  Kivo_SaveLoad::DeleteProgress();
  SaveData::Instance = std::make_shared<SaveData>();
  Kivo_SaveLoad::LoadProgress();
}

void Kivo_MainMenu::ShowInitAd() { menu::RegisterAdAction(); }

void Kivo_MainMenu::UpdateCoins() {
  if (availableCoins && SaveData::Instance) availableCoins->text = std::to_string(SaveData::Instance->Coins);
  // The badge is refreshed even when there is no coin text or no record.
  if (notificationCarsHandler* badge = notificationCarsHandler::Instance.get()) badge->UpdateNotifications();
}

void Kivo_MainMenu::UpdateProfile() {
  SaveData* save = SaveData::Instance.get();
  if (!save) return;
  // The picture count is passed as the limit for the stored index. A negative result leaves the
  // picture as it is.
  int avatar = avatarIndex_.Read(save->playerAvatarIndex, int(avaterImages.size()));
  if (selectedAvatarFrame && avatar >= 0) selectedAvatarFrame->sprite = avaterImages[size_t(avatar)];
  if (playerName) playerName->text = eng::ToUpper(eng::TrimWhiteSpace(save->playerName));
  if (countryFlag) {
    countryFlag->sprite = GetCountryFlag(languageIndex_.Read(save->language));
    // A language without a flag picture disables the image, so no blank rectangle is drawn; a
    // later language with one enables it again.
    countryFlag->SetEnabled(!countryFlag->sprite.empty());
  }
}

std::string Kivo_MainMenu::GetCountryFlag(Language lan) const {
  // If a language is listed twice, the first entry wins.
  for (const CountryLanguage& l : languages)
    if (l.language == lan) return l.flag;
  return {};
}

ENG_COMPONENT(Kivo_MainMenu) {
  t.field("NextScene", &Kivo_MainMenu::NextScene);
  t.field("avaterImages", &Kivo_MainMenu::avaterImages);
  t.field("selectedAvatarFrame", &Kivo_MainMenu::selectedAvatarFrame);
  t.field("playerName", &Kivo_MainMenu::playerName);
  t.field("languages", &Kivo_MainMenu::languages);
  t.field("countryFlag", &Kivo_MainMenu::countryFlag);
  t.field("profileDialog", &Kivo_MainMenu::profileDialog);
  t.field("specialOfferBtn", &Kivo_MainMenu::specialOfferBtn);
  t.field("availableCoins", &Kivo_MainMenu::availableCoins);
  t.field("HelpScreen", &Kivo_MainMenu::HelpScreen);
  t.field("ExitDialogue", &Kivo_MainMenu::ExitDialogue);
  t.field("SequenceID", &Kivo_MainMenu::SequenceID);
  t.op("PlayBtn", &Kivo_MainMenu::PlayBtn);
  t.op("CarSelectionBtn", &Kivo_MainMenu::CarSelectionBtn);
  t.op("ShowRateUs", &Kivo_MainMenu::ShowRateUs);
  t.op("MoreFunBtn", &Kivo_MainMenu::MoreFunBtn);
  t.op("Exit", &Kivo_MainMenu::Exit);
  t.op("ResetSaveData", &Kivo_MainMenu::ResetSaveData);
  t.op("ShowInitAd", &Kivo_MainMenu::ShowInitAd);
  t.op("UpdateCoins", &Kivo_MainMenu::UpdateCoins);
  t.op("UpdateProfile", &Kivo_MainMenu::UpdateProfile);
}
