// FixArabicText: when it shapes a text (after its delay on each activation, at once, never, or
// once at start) and what it leaves alone in other languages.
#include "startup/FixArabicText.hpp"

#include "menus/SceneTestSupport.hpp"
#include "platform/l10n/LocalizedText.hpp"
#include "platform/text/ArabicShaper.hpp"
#include "platform/ui/Text.hpp"

namespace {

// Mixes Arabic letters with digits, so the shaper has both to deal with.
const std::string kArabic = "مرحبا 12";

class FixArabic : public menutest::MenuTest {
 protected:
  // The language is set before any element is made, because a shaper with a negative delay reads
  // it during activation.
  FixArabic() {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->language = Language::Arabic;
  }
  // An inactive text element (localized, when asked, as layouts do: the phrase before the
  // shaper) with the shaper set up by `setup`, then activated.
  FixArabicText* Make(const std::function<void(FixArabicText&)>& setup, bool localized = false) {
    eng::GameObject* g = eng::GameObject::Create("Label");
    // Kept inactive while components and settings are added; otherwise activation would run with
    // the default delay instead of the one `setup` chooses.
    g->SetActive(false);
    text = g->AddComponent<eng::Text>();
    text->text = kArabic;
    text->alignment = eng::TextAnchor::MiddleLeft;
    // The key names no phrase; the localized tests expect the element's original text back on a
    // refresh.
    if (localized) g->AddComponent<eng::LocalizedText>()->key = "no/such/key";
    FixArabicText* fix = g->AddComponent<FixArabicText>();
    setup(*fix);
    g->SetActive(true);
    return fix;
  }
  // Compares with the shaper's own output, so the tests cover when shaping happens, not how
  // letters are joined.
  bool Shaped() const { return text->text == eng::ShapeArabic(kArabic, true, true); }
  eng::Text* text = nullptr;
};

struct TimingCase {
  const char* name;
  bool fixAtStart;
  float delay;
  // Zero checks for unshaped text right after activation, before any frame has run.
  double unshapedUntil;  // seconds after activation; -1: shaped at once
  bool shapedAtEnd;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

const TimingCase kTimings[] = {
    {"AfterItsDelay", false, 0.5f, 0.45, true},
    {"AtOnceWithANegativeDelay", false, -1, -1, true},
    {"NeverWithDelayZero", false, 0, 2, false},
    {"OnceAtStartAfterAFrameAndAWhile", true, 0.5f, 0, true},
};

// Each row runs as its own test, with a fresh engine and element.
class FixArabicTimes : public FixArabic, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(FixArabicTimes, ShapesWhenItsSettingsSay) {
  const TimingCase& c = GetParam();
  Make([&](FixArabicText& f) {
    f.fixAtStart = c.fixAtStart;
    f.delayFixTime = c.delay;
  });
  if (c.unshapedUntil < 0) EXPECT_TRUE(Shaped());
  else {
    EXPECT_EQ(text->text, kArabic);
    Seconds(c.unshapedUntil);
    EXPECT_EQ(text->text, kArabic);
  }
  // Carries each row past its deadline: 0.45 + 0.2 = 0.65 s is beyond the 0.5 s delay, while the
  // start case must be shaped within 0.2 s despite the same delay. With delay zero the text is
  // still unshaped after 2.2 s.
  Seconds(0.2);
  EXPECT_EQ(Shaped(), c.shapedAtEnd);
  // Holds for the row that never shapes too, so alignment does not depend on shaping.
  EXPECT_EQ(text->alignment, eng::TextAnchor::MiddleRight) << "Arabic reads from the right";
}

INSTANTIATE_TEST_SUITE_P(FixArabic, FixArabicTimes, ::testing::ValuesIn(kTimings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FixArabic, ShapesAgainOnEveryActivationFromTheLocalizedPhrase) {
  FixArabicText* fix = Make([](FixArabicText& f) { f.delayFixTime = -1; }, true);
  fix->gameObject().SetActive(false);
  text->text = "stale";
  fix->gameObject().SetActive(true);
  EXPECT_TRUE(Shaped()) << "the phrase was fetched again before shaping";
}

TEST_F(FixArabic, InAnotherLanguageItOnlyRefreshesTheLocalizedText) {
  SaveData::Instance->language = Language::English;
  // Delay zero rules out automatic shaping, leaving the direct call below as the cause of the
  // change.
  FixArabicText* fix = Make([](FixArabicText& f) { f.delayFixTime = 0; }, true);
  text->text = "stale";
  fix->FixArabic();
  EXPECT_EQ(text->text, kArabic);
  EXPECT_EQ(text->alignment, eng::TextAnchor::MiddleLeft);
}

}  // namespace
