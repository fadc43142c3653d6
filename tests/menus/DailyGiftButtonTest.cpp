// The main menu's daily gift button: hidden until the calendar's time base is ready, then
// reopening the calendar (by pointer or keys), with the calendar's badge counting a gift that waits.
#include "menus/DailyGiftButton.hpp"

#include "menus/SceneTestSupport.hpp"
#include "platform/engine/DateTime.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "services/CloudClockBuilder.hpp"
#include "services/DailyRewards.hpp"
#include "services/DailyRewardsInterface.hpp"
#include "services/notificationHandler.hpp"

namespace {

// Opens the main menu with no clock answering, then sets the calendar's clock fields by hand, so
// the gift button and its badge can be checked on both sides of that moment. OpenMenu has to run
// before ClockReady and CalendarShown, since it fills the calendar pointer they use. One test
// walks through the button with keys alone; the parameterized one stores a past claim, opens the
// menu and compares the badge with the expected state. The destructor clears static state that
// would otherwise reach the next test.
class DailyGift : public menutest::MenuTest {
 protected:
  ~DailyGift() override {
    CloudClockBuilder::Reset();
    notificationHandler::Instance = nullptr;
  }
  // The main menu on a later visit; headless without --world-clock its calendar finds no clock.
  void OpenMenu() {
    // Set before the scene loads, because with this flag true the menu starts a level instead of
    // showing itself.
    Kivo_GameController::FirstGamePlay = false;
    eng::Prefs::SetInt("FIRST_TIME", 1);
    Open("MainMenu");
    Seconds(1);
    calendar = DailyRewards::GetInstance(0);
    ASSERT_TRUE(calendar);
  }
  // The clock answers at last: the calendar's time base is ready at `now`.
  void ClockReady(eng::DateTime now) {
    calendar->isErrorConnect = false;
    calendar->now = now;
    calendar->isInitialized = true;
  }
  bool CalendarShown() const {
    auto* window = calendar->GetComponent<DailyRewardsInterface>();
    // A missing window or canvas counts as closed, so the checks fail with a message rather than
    // crash.
    return window && window->canvas && window->canvas->activeInHierarchy();
  }
  static bool BadgeShown() { return Find("MenuCanvas/DailyGift/GiftBtn/Badge") != nullptr; }
  DailyRewards* calendar = nullptr;
};

TEST_F(DailyGift, HiddenWithoutAClockThenKeysReopenTheCalendarAndBackClosesIt) {
  eng::Input::ReleaseAll();
  eng::Application::SetHasBackKey(true);
  OpenMenu();
  EXPECT_FALSE(Shown("GiftBtn")) << "no clock answered: no calendar to open";
  ClockReady(eng::DateTimeNow());
  Frames(2);
  ASSERT_TRUE(Shown("GiftBtn"));
  // A ready clock brings up the button but does not open the calendar by itself on this visit.
  EXPECT_FALSE(CalendarShown());
  eng::UiDriver::PressKey(eng::Key::Tab);
  eng::UiDriver::PressKey(eng::Key::Tab);
  eng::Selectable* selected = eng::UiSystem::Get()->selected();
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->gameObject().name, "GiftBtn") << "keys reach it next after the profile beside it";
  eng::UiDriver::PressKey(eng::Key::Return);
  EXPECT_TRUE(CalendarShown());
  eng::UiDriver::PressKey(eng::Key::Escape);
  EXPECT_FALSE(CalendarShown()) << "the back key closes the calendar";
  EXPECT_FALSE(Shown("ExitDialog")) << "and goes no further";
}

struct BadgeCase {
  const char* name;
  double claimedHoursAgo;  // below 0: never claimed
  bool badge;
};
const BadgeCase kBadges[] = {
    {"NeverClaimed", -1, true},
    {"ClaimedAnHourAgo", 1, false},
    {"ClaimedADayAgo", 25, true},
};

class DailyGiftBadge : public DailyGift, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(DailyGiftBadge, ShowsWhileADaysGiftWaits) {
  eng::DateTime now = eng::DateTimeNow();
  // The claim must be in the prefs before the menu opens. The same `now` later goes to ClockReady,
  // so the gap is exactly 1 or 25 hours however long opening takes.
  if (GetParam().claimedHoursAgo >= 0) {
    eng::Prefs::SetInt("LastReward", 1);
    eng::Prefs::SetString("LastRewardTime", eng::ToRoundTripText(now - eng::Hours(GetParam().claimedHoursAgo)));
  }
  OpenMenu();
  ClockReady(now);
  Frames(3);
  ASSERT_TRUE(Shown("GiftBtn"));
  EXPECT_EQ(BadgeShown(), GetParam().badge);
  if (GetParam().badge) {
    EXPECT_EQ(Component<eng::Text>("MenuCanvas/DailyGift/GiftBtn/Badge/Count")->text, "1");
    ASSERT_TRUE(eng::UiDriver::Click("MenuCanvas/DailyGift/GiftBtn"));
    ASSERT_TRUE(CalendarShown());
    // No frame runs between this press and the next check, so the claim itself has to take the
    // badge down.
    calendar->GetComponent<DailyRewardsInterface>()->buttonClaim->Press();
    EXPECT_FALSE(BadgeShown()) << "claimed: nothing waits";
  }
}
INSTANTIATE_TEST_SUITE_P(DailyGift, DailyGiftBadge, ::testing::ValuesIn(kBadges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
