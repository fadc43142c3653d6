/*
 * Looks up the legacy interface on each call and drops the request with a warning when there is
 * none. Banner requests must also pass two checks, the session flag that Kivo_OfferWall sets and
 * RemoveAds in the progress record. Rewarded videos skip both, so offers keep working for players
 * without banners.
 */
#include "ads/Kivo_AdsManager.hpp"

#include "ads/TorviAds.hpp"
#include "platform/engine/Log.hpp"
#include "state/GameManager.hpp"
#include "state/SaveData.hpp"

namespace {

// The legacy interface, or null after the warning.
TorviAds* Torvi() {
  TorviAds* t = TorviAds::Instance();
  if (!t) eng::Log::Warning("Torvi Ads Instance Not Found !");
  return t;
}

std::string Where(int sequenceID, const std::string& sceneName) {
  return "----------> Sequence ID : " + std::to_string(sequenceID) + " | Scene : " + sceneName;
}

}  // namespace

void Kivo_AdsManager::InitializeAds() {
  if (TorviAds* t = Torvi()) t->initialize(false);
}

void Kivo_AdsManager::ShowBanner(int sequenceID, const std::string& SceneName) {
  TorviAds* t = Torvi();
  if (!t || GameManager::Instance().SessionAd) return;
  // With no progress record loaded, RemoveAds counts as unset and the banner is requested.
  if (SaveData::Instance && SaveData::Instance->RemoveAds) return;
  eng::Log::Info("Show Banner Called " + Where(sequenceID, SceneName));
  t->ShowBanner(sequenceID);
}

void Kivo_AdsManager::ShowRewardedVideo(int sequenceID, const std::string& SceneName) {
  if (TorviAds* t = Torvi()) {
    eng::Log::Info("Show Ad Called " + Where(sequenceID, SceneName));
    t->ShowRewardedVideo(sequenceID);
  }
}

void Kivo_AdsManager::HideBanner() {
  if (Torvi()) eng::Log::Info("Hide Banner Called ---------->");
}

void Kivo_AdsManager::RemoveAdvertisements() {
  if (TorviAds* t = Torvi()) {
    // This is the legacy interface's own HideBanner, not the facade's method of the same name.
    t->HideBanner();
    t->hideAllAds();
  }
}
