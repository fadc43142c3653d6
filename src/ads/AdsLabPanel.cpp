/*
 * Turns the lab's buttons into calls on the ads managers, and reports each request through Say to
 * the log and the status text. Managers that do not exist are skipped, so a press then leaves only
 * its line. AdsLabScript reads the count of ad actions kept here.
 */
#include "ads/AdsLabPanel.hpp"

#include "ads/BrenxAdsManager.hpp"
#include "ads/Kivo_AdsManager.hpp"
#include "ads/TorviAds.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Registry.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

void AdsLabPanel::Say(const std::string& line) {
  eng::Log::Info("AdsLab: " + line);
  if (eng::Text* t = status.get()) t->text = line;
}

void AdsLabPanel::BannerBtn() {
  Say("banner requested");
  Kivo_AdsManager::ShowBanner(1, "AdsLab");
}

void AdsLabPanel::InterstitialBtn() {
  Say("interstitial requested");
  if (BrenxAdsManager* m = BrenxAdsManager::instance.get()) m->showInterstitialAd();
}

void AdsLabPanel::RewardedBtn() {
  Say("rewarded video requested for code " + std::to_string(rewardCode));
  // Must be stored before the video shows: BrenxAdsManager reads this preference when the reward
  // arrives, to choose who receives it.
  eng::Prefs::SetInt("RewardedVideo", rewardCode);
  Kivo_AdsManager::ShowRewardedVideo(rewardCode, "Rewarded Video");
}

void AdsLabPanel::AppOpenBtn() {
  Say("app-open ad requested");
  if (BrenxAdsManager* m = BrenxAdsManager::instance.get()) m->ShowAdIfReady();
}

void AdsLabPanel::PacerActionBtn() {
  // Counted before the call, so an interstitial displayed from within it is already credited to
  // this press.
  ++actions;
  if (TorviAds* t = TorviAds::Instance()) t->initialize(true);
  Say("ad action " + std::to_string(actions) + ", Ad_Action now " + std::to_string(eng::Prefs::GetInt("Ad_Action")));
}

void AdsLabPanel::RemoveAdsBtn() {
  if (!SaveData::Instance) return;
  SaveData::Instance->RemoveAds = !SaveData::Instance->RemoveAds;
  Kivo_SaveLoad::SaveProgress();
  // The flag has been flipped and saved by now, so this runs only on the way to ads being off.
  if (SaveData::Instance->RemoveAds) Kivo_AdsManager::RemoveAdvertisements();
  Say(SaveData::Instance->RemoveAds ? "ads removed" : "ads back");
}

ENG_COMPONENT(AdsLabPanel) {
  t.field("rewardCode", &AdsLabPanel::rewardCode);
  t.field("status", &AdsLabPanel::status);
  t.op("BannerBtn", &AdsLabPanel::BannerBtn);
  t.op("InterstitialBtn", &AdsLabPanel::InterstitialBtn);
  t.op("RewardedBtn", &AdsLabPanel::RewardedBtn);
  t.op("AppOpenBtn", &AdsLabPanel::AppOpenBtn);
  t.op("PacerActionBtn", &AdsLabPanel::PacerActionBtn);
  t.op("RemoveAdsBtn", &AdsLabPanel::RemoveAdsBtn);
}
