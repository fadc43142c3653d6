/*
 * Plays a list of timed button presses against the simulated ads and judges the outcome. Awake
 * applies the simulation settings and checks the steps, Start subscribes to the SDK's events and
 * launches the Play coroutine, and Play ends in Summarise, which logs pass or fail and quits the
 * application. The event handlers fill loads_, bannerImpressions_ and interstitialAction_ while
 * Play runs, and Summarise only reads them.
 */
#include "ads/AdsLabScript.hpp"

#include <cmath>
#include <cstdio>

#include "ads/BrenxAdsManager.hpp"
#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/UiDriver.hpp"
#include "state/SaveData.hpp"

using eng::AdFormat;
using eng::Log;

namespace {
// The names a step's `until` may use. A new one needs a branch in Holds as well, because Holds
// answers true for a name it does not know and the step would not wait at all.
const char* const kConditions[] = {"", "fullScreenClosed", "interstitialReady", "rewardedReady", "bannerLoaded"};
}  // namespace

void AdsLabStep::Reflect(eng::RecordBuilder<AdsLabStep>& t) {
  t.field("wait", &AdsLabStep::wait).field("until", &AdsLabStep::until).field("press", &AdsLabStep::press);
}

bool AdsLabScript::Runs() const { return !headlessOnly || eng::Application::isHeadless(); }

// The settings go in at Awake because BrenxAdsManager sets off the SDK from its Start, and the
// first loads should already meet them. A faulty simulation or an unknown condition is only
// logged; the script still runs.
void AdsLabScript::Awake() {
  if (!Runs()) return;
  eng::ServiceHost& host = eng::ServiceHost::Get();
  if (std::string e = host.Configure(simulation); !e.empty()) Log::Error("AdsLabScript: simulation: " + e);
  if (!remoteConfig.empty())
    host.Configure(nlohmann::json({{"remoteConfig.source", eng::Paths::Join(eng::Paths::Assets(), remoteConfig)}}).dump());
  for (size_t i = 0; i < steps.size(); ++i)
    if (std::find(std::begin(kConditions), std::end(kConditions), steps[i].until) == std::end(kConditions))
      Log::Error("AdsLabScript: step " + std::to_string(i + 1) + ": unknown condition '" + steps[i].until + "'");
}

void AdsLabScript::Start() {
  if (!Runs()) return;
  eng::IMediationSdk& sdk = eng::MediationSdk();
  // The handlers stay with the SDK and may be called after this component is gone, so they hold a
  // Ref and test it instead of using `this`.
  eng::Ref<AdsLabScript> self(this);
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    sdk.Events(f).loadFailed.Subscribe([self, f](const std::string&, const eng::AdErrorInfo&) {
      // Failures count only until the format's first success. Later loads, such as the reload
      // after an ad closes, leave the record as it is.
      if (self && self->loads_[f].loaded < 0) self->loads_[f].failures.push_back(eng::Time::time());
    });
    sdk.Events(f).loaded.Subscribe([self, f](const std::string&, const eng::AdInfo&) {
      if (self && self->loads_[f].loaded < 0) self->loads_[f].loaded = eng::Time::time();
    });
  }
  sdk.Events(AdFormat::Banner).revenuePaid.Subscribe([self](const std::string&, const eng::AdInfo&) {
    if (self) ++self->bannerImpressions_;
  });
  sdk.Events(AdFormat::Interstitial).displayed.Subscribe([self](const std::string&, const eng::AdInfo&) {
    // Only the first interstitial is recorded: once the value is 0 or more, later ones do not
    // change it.
    if (self && self->interstitialAction_ < 0 && self->panel) self->interstitialAction_ = self->panel->actions;
  });
  StartCoroutine(Play());
}

bool AdsLabScript::Holds(const std::string& condition) const {
  BrenxAdsManager* m = BrenxAdsManager::instance.get();
  if (condition == "fullScreenClosed") return !eng::ServiceHost::Get().mediation().fullScreenShowing();
  if (condition == "interstitialReady") return m && eng::MediationSdk().IsReady(AdFormat::Interstitial, m->InterstitialAdUnitId);
  if (condition == "rewardedReady") return m && eng::MediationSdk().IsReady(AdFormat::Rewarded, m->RewardedAdUnitId);
  if (condition == "bannerLoaded") return m && m->_isBannerAvailable;
  return true;
}

eng::Routine AdsLabScript::Play() {
  co_await eng::NextFrame{};  // every Start has run: the progress is loaded
  // A lab run tells the same story every time, whatever an earlier run left behind.
  eng::Prefs::SetInt("Ad_Action", 0);
  if (SaveData::Instance) SaveData::Instance->RemoveAds = false;
  Log::Info("AdsLab script: " + std::to_string(steps.size()) + " steps, Ad_Action 0, ads on");
  for (size_t i = 0; i < steps.size(); ++i) {
    // The waits capture plain values only: their closures may be destroyed twice by this compiler.
    const AdsLabStep* step = &steps[i];
    co_await eng::WaitForSecondsRealtime(step->wait);
    // The time limit starts after the step's own wait and runs on real time, so a stopped game
    // clock cannot hold it up. With wait 0.2 and timeout 5 the press comes after about 5.2 s at
    // the latest.
    double deadline = eng::Time::realtimeSinceStartup() + timeout;
    co_await eng::WaitUntil([this, step, deadline] {
      return Holds(step->until) || eng::Time::realtimeSinceStartup() >= deadline;
    });
    // The wait ends on the condition or on the deadline, so the condition is asked again to tell
    // which. A step that timed out still presses its button.
    if (!Holds(step->until)) Log::Warning("AdsLab script: step " + std::to_string(i + 1) + ": '" + step->until + "' did not come");
    if (step->press.empty()) continue;
    std::optional<eng::Vec2> at = eng::UiDriver::PointOf(step->press);
    if (!at) {
      Log::Warning("AdsLab script: step " + std::to_string(i + 1) + ": no button '" + step->press + "'");
      continue;
    }
    Log::Info("AdsLab script: press " + step->press);
    // Press and release fall in different frames, so the UI sees each as an event of its own, and
    // the last wait lets the release be handled before the next step.
    eng::UiDriver::PointerTo(*at);
    eng::UiDriver::PointerDown();
    co_await eng::NextFrame{};
    eng::UiDriver::PointerUp();
    co_await eng::NextFrame{};
  }
  double deadline = eng::Time::realtimeSinceStartup() + timeout;
  co_await eng::WaitUntil([this, deadline] {
    return Holds("fullScreenClosed") || eng::Time::realtimeSinceStartup() >= deadline;
  });
  co_await eng::NextFrame{};  // the dismissal and its reload come in the next frame
  co_await eng::NextFrame{};
  Summarise();
}

void AdsLabScript::Summarise() {
  // The first three demands: a banner impression, the first interstitial on exactly the fourth ad
  // action, and at least one reward received. The retry checks below can only turn this to false.
  bool pass = bannerImpressions_ > 0 && interstitialAction_ == 4 && receiver && receiver->rewards > 0;
  std::string line = "AdsLab summary: banner " + std::string(bannerImpressions_ > 0 ? "shown" : "not shown") +
                     "; interstitial " +
                     (interstitialAction_ < 0 ? std::string("not shown")
                                              : "shown on ad action " + std::to_string(interstitialAction_)) +
                     "; reward " +
                     (receiver && receiver->rewards > 0 ? "reached AdsLabRewardReceiver" : std::string("not received"));
  int retries = 0;
  const eng::AdsSimulation& sim = eng::ServiceHost::Get().settings();
  for (auto& [format, l] : loads_) {
    if (l.failures.empty()) continue;
    line += "; " + eng::EnumName(format) + " load retried after";
    for (size_t k = 0; k < l.failures.size(); ++k) {
      // The next attempt's answer came a back-off delay and one load's latency later.
      double next = k + 1 < l.failures.size() ? l.failures[k + 1] : l.loaded;
      // Example with a latency of 0.5 s: failures at 1.0 and 3.5 and a success at 8.0 give 3.5 -
      // 1.0 - 0.5 = 2 and 8.0 - 3.5 - 0.5 = 4, which match RetryDelay(1) and RetryDelay(2). If no
      // load ever succeeded, the last delay is -1, which matches no step of the schedule and fails
      // the run.
      double delay = next < 0 ? -1 : next - l.failures[k] - sim.format(format).latency;
      char buf[32];
      std::snprintf(buf, sizeof buf, "%s %.0f s", k ? "," : "", delay);
      line += buf;
      pass = pass && std::abs(delay - BrenxAdsManager::RetryDelay(int(k) + 1)) < 0.15;
      ++retries;
    }
  }
  // A run without a single failed load has not tested the back-off, so it does not pass.
  pass = pass && retries > 0;
  line += pass ? ": PASS" : ": FAIL";
  if (pass) Log::Info(line);
  else Log::Error(line);
  eng::Application::Quit();
}

ENG_COMPONENT(AdsLabScript) {
  t.field("headlessOnly", &AdsLabScript::headlessOnly);
  t.field("simulation", &AdsLabScript::simulation);
  t.field("remoteConfig", &AdsLabScript::remoteConfig);
  t.field("steps", &AdsLabScript::steps);
  t.field("timeout", &AdsLabScript::timeout);
  t.field("panel", &AdsLabScript::panel);
  t.field("receiver", &AdsLabScript::receiver);
}
