// The rewarded-video offers on the ad stand-ins: dialogs re-examined on game time, timed panels
// counting down on real time behind a world at 0.0001, and their rewards and ways out.
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdsTestSupport.hpp"
#include "ads/CoinsRewardOfferwall.hpp"
#include "ads/DoubleCoinsOfferwall.hpp"
#include "ads/Kivo_AdsManager.hpp"
#include "ads/Kivo_OfferWall.hpp"
#include "ads/ReviveOfferWall.hpp"
#include "ads/SpecialRewardOfferWall.hpp"
#include "ads/TorviAds.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "state/ILevelController.hpp"
#include "state/Kivo_SaveLoad.hpp"

namespace {

// Stands in for the level controller: keeps the reason of each level check.
class OffersTestController : public eng::Component, public ILevelController {
 public:
  // Stays empty while the level goes on. A revive offer that runs out leaves exactly one entry, 1,
  // so comparing the whole list also catches a level reported lost twice.
  std::vector<int> checks;
  void OnLevelCheck(int reasonIndex) override { checks.push_back(reasonIndex); }
  void SetTimerPaused(bool) override {}
};

// A receiver of the special offer's by-name message.
class OffersTestUnlock : public eng::Component {
 public:
  int unlocks = 0;
  void Unlock() { ++unlocks; }
};

}  // namespace

// These registrations stand at global scope, so the anonymous namespace is closed before them and
// opened again after. The string "Unlock" is the name the special offer's test puts in
// messageMethodName, and the two must stay equal.
ENG_COMPONENT(OffersTestController) {}
ENG_COMPONENT(OffersTestUnlock) { t.op("Unlock", &OffersTestUnlock::Unlock); }

namespace {

using eng::AdFormat;

class OffersTest : public adstest::AdsTest {
 protected:
  OffersTest() {
    Configure("rewarded.closeDelay=0");
    // The scale is static state that timed panels drop to 0.0001. Setting it here gives each test
    // a known start, which the later checks for a return to 1 rely on.
    eng::Time::SetTimeScale(1);
  }
  // The manager and the legacy interface, with a rewarded video loaded.
  void SetUpAds(bool videoLoads = true) {
    manager = &AddManager();
    eng::GameObject::Create("TorviAds")->AddComponent<TorviAds>();
    Run(0.5);
    // Passing videoLoads as false turns the check round: the test then requires that no video
    // became ready, so a "no video" case cannot pass by accident with one loaded.
    ASSERT_EQ(sdk.IsReady(AdFormat::Rewarded, "rewarded-unit"), videoLoads);
  }

  // Plain pointers into the scene, filled by AddDialogOffer, for the parts whose state the tests
  // read back. The struct owns none of them.
  struct Dialog {
    eng::GameObject* dialog;
    eng::Button* button;
    eng::Text* message;
  };
  // An offer object with its dialog, watch button and message line.
  template <class Offer>
  Offer& AddDialogOffer(Dialog& parts) {
    eng::GameObject* root = eng::GameObject::Create("Offer");
    auto* offer = root->AddComponent<Offer>();
    // The dialog is a child of the offer's object, not the object itself. Hiding it therefore
    // leaves the offer active, and the offer can examine matters again and bring the dialog back.
    parts.dialog = eng::GameObject::Create("Dialog", &root->transform());
    parts.button = eng::GameObject::Create("WatchBtn", &parts.dialog->transform())->AddComponent<eng::Button>();
    eng::GameObject* info = eng::GameObject::Create("Info", &root->transform());
    parts.message = eng::GameObject::Create("Message", &info->transform())->AddComponent<eng::Text>();
    offer->OfferWallDialog = parts.dialog;
    offer->watchAdButton = parts.button;
    // The offer is handed the Info object, not the Text. Its messages arrive in the Text on the
    // child below, which is the one that parts.message points to.
    offer->infoText = info;
    return *offer;
  }

  struct Panel {
    eng::GameObject* root;
    eng::GameObject* wall;
    eng::Image* bar;
    eng::Text* number;
  };
  // A timed offer on its own object, with the panel, bar and number as children.
  template <class Offer>
  Offer& AddTimedOffer(Panel& parts, bool active = true) {
    parts.root = eng::GameObject::Create("TimedOffer");
    if (!active) parts.root->SetActive(false);
    auto* offer = parts.root->AddComponent<Offer>();
    parts.wall = eng::GameObject::Create("Panel", &parts.root->transform());
    // Hidden from the start, so a panel found active later was opened by the offer itself or by a
    // ShowOfferWall call.
    parts.wall->SetActive(false);
    parts.bar = eng::GameObject::Create("Bar", &parts.wall->transform())->AddComponent<eng::Image>();
    parts.number = eng::GameObject::Create("Number", &parts.wall->transform())->AddComponent<eng::Text>();
    offer->OfferWall = parts.wall;
    offer->timerProgressBar = parts.bar;
    offer->timerCountDown = parts.number;
    return *offer;
  }

  OffersTestController& AddController() {
    eng::GameObject* g = eng::GameObject::Create("Controller");
    g->tag = "GameController";
    return *g->AddComponent<OffersTestController>();
  }

  // Plays the offer's video to its end.
  template <class Offer>
  void Watch(Offer& offer) {
    // A video must already be loaded, so a second Watch in one test needs some running time after
    // the first for the reload. An ASSERT that fails here leaves only this helper, not the test
    // that called it.
    ASSERT_TRUE(sdk.IsReady(AdFormat::Rewarded, "rewarded-unit"));
    offer.ShowRewardedVideo();
    ASSERT_TRUE(sdk.fullScreenShowing());
    // Long enough for the video to play, close and pay, so callers can check rewards straight
    // after Watch returns.
    Run(1.3);
  }

  // Reads the progress file instead of SaveData, which proves that a reward was written and not
  // just added in memory. The result is -1 both when there is no file and when it has no "Coins"
  // entry.
  int SavedCoins() {
    auto text = eng::ReadFile(Kivo_SaveLoad::GetSavePath());
    if (!text) return -1;
    return nlohmann::json::parse(*text).value("Coins", -1);
  }

  BrenxAdsManager* manager = nullptr;
};

// ---- dialogs ----------------------------------------------------------------------------------

// With showOneTime clear the dialog is back within 0.1 s of game time after each reward and every
// video pays again; with it set the dialog stays away once the player has asked for a video.
class CoinsDialogTest : public OffersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CoinsDialogTest, PaysEveryVideoAndComesBackUnlessShownOneTime) {
  const bool oneTime = GetParam();
  SetUpAds();
  SaveData::Instance->Coins = 50;
  Dialog d;
  auto& offer = AddDialogOffer<CoinsRewardOfferwall>(d);
  offer.showOneTime = oneTime;
  int completions = 0;
  offer.onComplete.AddListener([&] { ++completions; });
  // A single frame of 0.016 s is far shorter than the 0.1 s between examinations, so the dialog
  // can be up only if the first examination happens without waiting.
  eng::Engine::Get().RunFrames(1, 0.016f);
  EXPECT_TRUE(d.dialog->activeSelf()) << "shown by the first examination, at once";
  EXPECT_TRUE(d.button->interactable);

  Watch(offer);
  // Each offer leaves its own code in this preference: 1 for the generic offer, 2 for coins, 3 for
  // double coins, 4 for revive and 5 for the special offer.
  EXPECT_EQ(eng::Prefs::GetInt("RewardedVideo"), 2);
  // The video adds 1000 to the 50 set above; the second one below makes it 2050.
  EXPECT_EQ(SaveData::Instance->Coins, 1050);
  EXPECT_EQ(SavedCoins(), 1050) << "written to the progress file";
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(d.message->text, "Congrats! You have got 1000 Coins.");
  // Green marks a paid reward. The test without a loaded video expects red in the same text.
  EXPECT_EQ(d.message->color.r, 0);
  EXPECT_EQ(d.message->color.g, 1);
  Run(0.1, 0.02f);
  EXPECT_EQ(d.dialog->activeSelf(), !oneTime);
  // Many more examinations pass in this second, so a one-time dialog that was merely late in
  // returning would show up here.
  Run(1);
  EXPECT_EQ(d.dialog->activeSelf(), !oneTime);
  if (oneTime) return;
  Watch(offer);
  EXPECT_EQ(SaveData::Instance->Coins, 2050) << "every further video pays again";
  EXPECT_EQ(SavedCoins(), 2050);
  EXPECT_EQ(completions, 2);
}

INSTANTIATE_TEST_SUITE_P(ShowOneTime, CoinsDialogTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OneTime" : "EveryTime"; });

TEST_F(OffersTest, DialogsStandStillWhileTheGameIsPaused) {
  SetUpAds();
  Dialog d;
  AddDialogOffer<CoinsRewardOfferwall>(d);
  Run(0.1);
  ASSERT_TRUE(d.dialog->activeSelf());
  d.dialog->SetActive(false);  // as a reward hides it
  // At scale 0 no game time passes, so a whole second of running, ten times the usual interval,
  // must not bring the dialog back. Restoring the scale lets it return within 0.1 s.
  eng::Time::SetTimeScale(0);
  Run(1);
  EXPECT_FALSE(d.dialog->activeSelf()) << "the examinations follow game time";
  eng::Time::SetTimeScale(1);
  Run(0.1, 0.02f);
  EXPECT_TRUE(d.dialog->activeSelf());
}

TEST_F(OffersTest, TheSpecialOfferRunsItsListenersAndMessageButPaysNoCoins) {
  SetUpAds();
  SaveData::Instance->Coins = 10;
  Dialog d;
  auto& offer = AddDialogOffer<SpecialRewardOfferWall>(d);
  auto* unlock = eng::GameObject::Create("Showroom")->AddComponent<OffersTestUnlock>();
  // The reward goes out two ways, through onComplete and as a message sent by name to this object.
  // Each has its own counter, so losing one or doubling the other is noticed.
  offer.objectToSendMessage = &unlock->gameObject();
  offer.messageMethodName = "Unlock";
  int completions = 0;
  offer.onComplete.AddListener([&] { ++completions; });
  Run(0.2);
  Watch(offer);
  EXPECT_EQ(eng::Prefs::GetInt("RewardedVideo"), 5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(unlock->unlocks, 1);
  EXPECT_EQ(SaveData::Instance->Coins, 10);
  EXPECT_EQ(d.message->text, "") << "no message of its own";
}

TEST_F(OffersTest, AWatchPressWithoutAVideoSaysSo) {
  // Set before the manager exists, so that its very first load already fails to fill.
  Configure("rewarded.fill=0");
  SetUpAds(false);
  Dialog d;
  auto& offer = AddDialogOffer<CoinsRewardOfferwall>(d);
  Run(0.2);
  offer.ShowRewardedVideo();
  EXPECT_EQ(d.message->text, "No video is ready yet. Please try again soon.");
  EXPECT_EQ(d.message->color.r, 1);
  EXPECT_EQ(d.message->color.g, 0);
}

// ---- timed panels -----------------------------------------------------------------------------

TEST_F(OffersTest, DoubleCoinsOpensOnceByItselfAndCountsDownOnRealTimeBehindAStandingWorld) {
  SetUpAds();
  Panel p;
  auto& offer = AddTimedOffer<DoubleCoinsOfferwall>(p);
  eng::Engine::Get().RunFrames(2, 0.05f);
  ASSERT_TRUE(p.wall->activeSelf()) << "opens as soon as it starts";
  EXPECT_TRUE(offer.available);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0001f);
  // Starts with the number shown on opening, and the loop appends only changes. Five seconds of
  // countdown thus give six entries, "5" down to "0", however many frames each number stays up.
  std::vector<std::string> numbers{p.number->text};
  double opened = eng::Time::realtimeSinceStartup();
  // The limit of 6 real seconds ends the loop if the panel never closes, so the test fails at the
  // checks below instead of hanging.
  while (p.root->activeSelf() && eng::Time::realtimeSinceStartup() - opened < 6) {
    eng::Engine::Get().RunFrames(1, 0.05f);
    if (numbers.back() != p.number->text) numbers.push_back(p.number->text);
    // Asked again after the frame, because the frame that closes the panel also puts the scale
    // back to 1.
    if (p.root->activeSelf()) {
      EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0001f);
    }
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  // The tolerance is just over one frame of 0.05 s, as the end can only be noticed on a frame.
  EXPECT_NEAR(eng::Time::realtimeSinceStartup() - opened, 5, 0.06);
  EXPECT_FALSE(p.root->activeSelf()) << "its own object closes";
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(p.bar->fillAmount, 0);
  // Five real seconds at 0.0001 add about 0.0005 s of game time. At normal speed the countdown
  // alone would have carried the clock past 1.5.
  EXPECT_LT(eng::Time::time(), 1.5) << "the world stood nearly still";
}

TEST_F(OffersTest, DoubleCoinsPaysThroughItsListenersAndNeverOpensAgain) {
  SetUpAds();
  Panel p;
  auto& offer = AddTimedOffer<DoubleCoinsOfferwall>(p);
  int doubled = 0;
  offer.OnRewardedVideoComplete.AddListener([&] { ++doubled; });
  Run(1);
  ASSERT_TRUE(p.wall->activeSelf());
  std::string frozen = p.number->text;
  offer.ShowRewardedVideo();
  EXPECT_EQ(eng::Prefs::GetInt("RewardedVideo"), 3);
  // Half a second falls inside the video, and the 0.8 s that follows completes the same 1.3 s that
  // Watch allows. Watch is not used here because the number must be read midway.
  Run(0.5);
  EXPECT_EQ(p.number->text, frozen) << "the countdown stands while the video plays";
  Run(0.8);
  EXPECT_EQ(doubled, 1);
  EXPECT_FALSE(p.wall->activeSelf());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  Run(8);
  EXPECT_FALSE(p.wall->activeSelf()) << "it opens once";
  EXPECT_EQ(doubled, 1);
}

TEST_F(OffersTest, ReviveWaitsForItsCallersAndPutsTheLevelBackOnAReward) {
  SetUpAds();
  auto& controller = AddController();
  Panel p;
  auto& offer = AddTimedOffer<ReviveOfferWall>(p);
  int revived = 0;
  offer.OnRewardedVideoComplete.AddListener([&] { ++revived; });
  Run(3);
  EXPECT_FALSE(p.wall->activeSelf()) << "it does not open by itself";
  ASSERT_TRUE(offer.IsRewardedVideoAvailable());
  ASSERT_TRUE(offer.ShowOfferWall());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0001f);
  Watch(offer);
  EXPECT_EQ(eng::Prefs::GetInt("RewardedVideo"), 4);
  EXPECT_EQ(revived, 1);
  EXPECT_FALSE(p.wall->activeSelf());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  // Seven seconds outlast the five of the countdown. Had the reward left it running, it would have
  // reported a lost level by now.
  Run(7);
  EXPECT_TRUE(controller.checks.empty()) << "the level goes on";
  EXPECT_TRUE(p.root->activeSelf());
  EXPECT_EQ(GameManager::Instance().GameStatus, "");
}

// Revive pays only for a video watched to the end; otherwise its time runs out and the level is
// lost as a fall, also when no video can be shown at all. Never stuck at 0.0001.
struct UnpaidRevive {
  const char* name;
  const char* ads;
  bool closeEarly;  // a video plays for 1.5 s and the player closes it
  // GoogleTest finds this by argument-dependent lookup and prints a failing case by its name
  // instead of as raw bytes.
  friend void PrintTo(const UnpaidRevive& c, std::ostream* os) { *os << c.name; }
};

class UnpaidReviveTest : public OffersTest, public ::testing::WithParamInterface<UnpaidRevive> {};

TEST_P(UnpaidReviveTest, LosesTheLevelWhenItsTimeRunsOut) {
  const UnpaidRevive& c = GetParam();
  Configure(c.ads);
  manager = &AddManager();
  eng::GameObject::Create("TorviAds")->AddComponent<TorviAds>();
  auto& controller = AddController();
  Panel p;
  auto& offer = AddTimedOffer<ReviveOfferWall>(p);
  int revived = 0;
  offer.OnRewardedVideoComplete.AddListener([&] { ++revived; });
  Run(0.5);
  ASSERT_TRUE(offer.ShowOfferWall());
  // Uses up one of the five seconds before the press, so the end must come four seconds later. A
  // countdown that started afresh would take five.
  Run(1);
  // With no video loaded this press shows nothing and the countdown simply runs on. In the other
  // case it freezes the number until the video is closed.
  offer.ShowRewardedVideo();
  double countdownTime = 1;  // real seconds of the lifetime used
  if (c.closeEarly) {
    ASSERT_TRUE(sdk.fullScreenShowing());
    std::string frozen = p.number->text;
    Run(1.5);
    EXPECT_EQ(p.number->text, frozen) << "frozen while the video plays";
    sdk.CloseFullScreen();
  }
  // Measured from after the video, so the 1.5 s it played are not counted against the remaining
  // time.
  double from = eng::Time::realtimeSinceStartup();
  while (p.root->activeSelf() && eng::Time::realtimeSinceStartup() - from < 10) {
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0001f);
    eng::Engine::Get().RunFrames(1, 0.05f);
  }
  // For both cases this is 5 - 1 = 4 seconds, with about two frames of 0.05 s as slack.
  EXPECT_NEAR(eng::Time::realtimeSinceStartup() - from, 5 - countdownTime, 0.11)
      << "the countdown goes on from where it stood";
  EXPECT_FALSE(p.root->activeSelf());
  // Exactly one check with reason 1, the fall; a second report would make the list longer and
  // fail.
  EXPECT_EQ(controller.checks, std::vector<int>{1});
  EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(revived, 0);
}

INSTANTIATE_TEST_SUITE_P(Videos, UnpaidReviveTest,
                         ::testing::Values(UnpaidRevive{"NoVideoLoads", "rewarded.fill=0", false},
                                           UnpaidRevive{"ClosedBeforeItsEnd", "rewarded.duration=3", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel as the scenes place it, worked by pointer and by the confirm key.
TEST_F(OffersTest, TheRevivePanelTemplateIsWorkedByPointerAndKeys) {
  SetUpAds();
  AddController();
  eng::GameObject* root = eng::Layout::Instantiate("templates/offers/ReviveOffer.json", {}, eng::Quat::Identity());
  ASSERT_NE(root, nullptr);
  auto* offer = root->GetComponent<ReviveOfferWall>();
  int revived = 0;
  offer->OnRewardedVideoComplete.AddListener([&] { ++revived; });
  Run(0.1);
  ASSERT_TRUE(offer->ShowOfferWall());
  eng::UiDriver::Frame();
  EXPECT_TRUE(eng::UiDriver::Click("ReviveOffer/Panel/Card/WatchBtn"));
  EXPECT_TRUE(sdk.fullScreenShowing());
  Run(1.3);
  EXPECT_EQ(revived, 1);
  // Finding nothing means the panel is hidden, not destroyed: the same offer opens it again
  // further down.
  EXPECT_FALSE(eng::GameObject::Find("ReviveOffer/Panel"));

  Run(1);  // the next video loads
  ASSERT_TRUE(offer->ShowOfferWall());
  eng::UiDriver::PressKey(eng::Key::Return);  // the watch button is selected when the panel opens
  EXPECT_TRUE(sdk.fullScreenShowing());
  Run(1.3);
  EXPECT_EQ(revived, 2);

  ASSERT_TRUE(offer->ShowOfferWall());
  eng::UiDriver::Frame();
  EXPECT_TRUE(eng::UiDriver::Click("ReviveOffer/Panel/Card/NoThanksBtn"));
  // Declining ends the offer at once, with the same "Loose" status as a countdown that runs out,
  // but without waiting for it.
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
}

TEST_F(OffersTest, TheGenericOfferSwitchesFacadeBannersOffForTheProcess) {
  SetUpAds();
  auto* wall = eng::GameObject::Create("GenericPanel");
  auto* offer = eng::GameObject::Create("Generic")->AddComponent<Kivo_OfferWall>();
  offer->OfferWall = wall;
  Run(0.1);
  EXPECT_FALSE(wall->activeSelf()) << "hidden at start";
  // Opened by hand, since the offer hid it at start and the test needs to see whether the video
  // alone closes it.
  wall->SetActive(true);
  offer->ShowRewardedVideo();
  EXPECT_EQ(eng::Prefs::GetInt("RewardedVideo"), 1);
  Run(1.3);
  EXPECT_TRUE(wall->activeSelf()) << "code 1 has no receiver in the manager";
  // Called directly because the finished video did not reach the offer. This call sets the session
  // flag and hides the panel.
  offer->RewardedVideoCompleted();
  EXPECT_TRUE(GameManager::Instance().SessionAd);
  EXPECT_FALSE(wall->activeSelf());
  // Empties the log so that the last check sees only what ShowBanner writes, which must be nothing
  // at all once SessionAd is set.
  log.Clear();
  Kivo_AdsManager::ShowBanner(3, "Gameplay");
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
