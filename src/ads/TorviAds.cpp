/*
 * Passes ad requests on to BrenxAdsManager when one exists, and does nothing when none does.
 * Interstitial and banner requests first check the RemoveAds flag of the save data; rewarded
 * videos do not. The registered component is shared through a static reference, set by whichever
 * of `Awake` and `Instance` runs first. Finished rewarded videos come back through a static event,
 * so subscribers need no component.
 */
#include "ads/TorviAds.hpp"

#include "ads/BrenxAdsManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/SceneManager.hpp"
#include "state/SaveData.hpp"

eng::Ref<TorviAds> TorviAds::_instance;
eng::Signal<> TorviAds::onRewardedVideoAdCompletedEvent;

namespace {
// Without save data this is false, so ads count as not removed.
bool AdsRemoved() { return SaveData::Instance && SaveData::Instance->RemoveAds; }
}  // namespace

TorviAds* TorviAds::Instance() {
  if (!_instance) {
    // Only a component whose object is active in the hierarchy qualifies.
    for (eng::Component* c : eng::Engine::Get().AllComponents())
      if (auto* t = dynamic_cast<TorviAds*>(c); t && t->gameObject().activeInHierarchy()) {
        _instance = t;
        eng::SceneManager::DontDestroyOnLoad(&t->gameObject());
        break;
      }
  }
  return _instance.get();
}

void TorviAds::Awake() {
  // Nothing is left to do when `Instance` has already registered this component.
  if (!_instance) {
    _instance = this;
    eng::SceneManager::DontDestroyOnLoad(&gameObject());
  } else if (_instance.get() != this) {
    eng::Engine::Get().Destroy(&gameObject());
  }
}

void TorviAds::initialize(bool) {
  if (AdsRemoved()) return;
  int n = eng::Prefs::GetInt("Ad_Action", 0);
  // The count is kept in Prefs: calls finding 0, 1 and 2 store 1, 2 and 3, and the call finding 3
  // resets it and requests the ad.
  if (n < 3) {
    eng::Prefs::SetInt("Ad_Action", n + 1);
    return;
  }
  eng::Prefs::SetInt("Ad_Action", 0);
  eng::Log::Info("|------------------- Show Interstitial Ad ---------------------|");
  if (BrenxAdsManager* m = BrenxAdsManager::instance.get()) m->showInterstitialAd();
}

void TorviAds::ShowBanner(int) {
  if (AdsRemoved()) {
    HideBanner();
    eng::Log::Info("|-- Can't show banner because ads are removed from this game --|");
    return;
  }
  if (BrenxAdsManager* m = BrenxAdsManager::instance.get()) m->showBannerAd();
}

// Unlike the index overload, this neither hides a banner nor logs when ads are removed.
void TorviAds::ForwardBanner() {
  if (BrenxAdsManager* m = BrenxAdsManager::instance.get(); m && !AdsRemoved()) m->showBannerAd();
}
void TorviAds::ShowBanner(double, double) { ForwardBanner(); }
void TorviAds::ShowBanner(BannerSize) { ForwardBanner(); }
void TorviAds::ShowBanner(double, double, BannerSize) { ForwardBanner(); }

void TorviAds::HideBanner() {
  if (BrenxAdsManager* m = BrenxAdsManager::instance.get()) m->hideBannerAd();
}

void TorviAds::ShowRewardedVideo(int) {
  if (BrenxAdsManager* m = BrenxAdsManager::instance.get()) m->showRewardedVideoAd();
}

bool TorviAds::IsRewardedVideoAvailable(int) const { return true; }
bool TorviAds::IsInterstitialAvailable(int) const { return true; }
void TorviAds::LoadRewarded(int) {}
void TorviAds::hideAllAds() {}

void TorviAds::onRewardedVideoAdCompleted(std::string) {
  if (!onRewardedVideoAdCompletedEvent.empty()) onRewardedVideoAdCompletedEvent.Raise();
}

ENG_COMPONENT(TorviAds) {
  t.field("moreAppsURL", &TorviAds::moreAppsURL);
  t.op("initialize", &TorviAds::initialize);
  // The cast picks the index overload, since the bare name is ambiguous.
  t.op("ShowBanner", static_cast<void (TorviAds::*)(int)>(&TorviAds::ShowBanner));
  t.op("HideBanner", &TorviAds::HideBanner);
  t.op("ShowRewardedVideo", &TorviAds::ShowRewardedVideo);
  t.op("LoadRewarded", &TorviAds::LoadRewarded);
  t.op("hideAllAds", &TorviAds::hideAllAds);
  t.op("onRewardedVideoAdCompleted", &TorviAds::onRewardedVideoAdCompleted);
}
