// The consent scene: it answers "no" by itself after half a second, each answer initialises the
// ads (one ad action), and the splash follows 5 seconds after the first answer.
#include "startup/ConsentScript.hpp"

#include "menus/SceneTestSupport.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/ui/UiDriver.hpp"

namespace {

class Consent : public menutest::MenuTest {
 protected:
  void SetUp() override { Open("Consent"); }
  static int AdActions() { return eng::Prefs::GetInt("Ad_Action", 0); }
  static bool DialogShown() { return Shown("Dialog"); }
};

TEST_F(Consent, AnEarlyYesStillLeavesTheAutomaticNoAndTheSplashFollowsTheFirstAnswer) {
  Seconds(0.2);
  ASSERT_TRUE(eng::UiDriver::Click("Canvas/Consent/Dialog/Panel/Accept"));
  EXPECT_EQ(eng::Prefs::GetInt("IsFirsttime", 0), 1);
  EXPECT_EQ(AdActions(), 1);
  EXPECT_FALSE(DialogShown());
  Seconds(0.35);  // past 0.5 s since the scene opened
  EXPECT_EQ(AdActions(), 2) << "the automatic No() initialises the ads again";
  Seconds(4.5);  // 5.05 s since opening: 4.82 s after the answer
  EXPECT_EQ(Scene(), "Consent");
  Seconds(0.25);  // 5.3 s: the first answer's 5 s are over, the automatic one's are not
  EXPECT_EQ(Scene(), "SplashScreen");
}

TEST_F(Consent, WithoutAnAnswerItDeclinesAtHalfASecond) {
  Seconds(0.45);
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(AdActions(), 0);
  Seconds(0.1);
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(AdActions(), 1);
  EXPECT_FALSE(eng::Prefs::HasKey("IsFirsttime"));
  Seconds(4.9);
  EXPECT_EQ(Scene(), "Consent") << "the splash comes 5 s after the answer at 0.5 s";
  Seconds(0.15);
  EXPECT_EQ(Scene(), "SplashScreen");
}

}  // namespace
