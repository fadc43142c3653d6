#include "gameplay/TextPlate.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/render/TextLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "support/TestEngine.hpp"

namespace {

// The driving screen's instruction on its plate: the plate holds every instruction of every
// level in the longest-written languages on one line with its padding round it, wraps a text
// too long for the screen, follows each new text and hides while there is none.
TEST(TextPlate, TheInstructionsPlateFitsItsTextInEveryLanguageAndHidesWhenEmpty) {
  test::EngineFixture f;
  struct KeepLanguage {  // the language outlives the engine: later tests read English
    std::string was = eng::Localization::language();
    ~KeepLanguage() { eng::Localization::SetLanguage(was); }
  } keep;
  eng::GameObject* hud = eng::Layout::Instantiate("templates/gameplay/Hud.json", {}, eng::Quat::Identity(), nullptr);
  ASSERT_TRUE(hud);
  eng::Transform* plateObject = hud->transform().Find("InstructionPlate");
  ASSERT_TRUE(plateObject);
  auto* fit = plateObject->gameObject().GetComponent<TextPlate>();
  ASSERT_TRUE(fit && fit->text);
  eng::Text& text = *fit->text;
  auto* image = plateObject->gameObject().GetComponent<eng::Image>();
  const eng::RectTransform& plateRect = *plateObject->gameObject().GetComponent<eng::RectTransform>();
  const eng::RectTransform& innerRect = *text.GetComponent<eng::RectTransform>();
  eng::Rect plate, inner;
  auto show = [&](const std::string& s) {
    text.text = s;
    eng::UiDriver::Frame();
    eng::UiDriver::Frame();  // laid out after the plate followed the text
    plate = plateRect.rect();
    inner = innerRect.rect();
  };

  for (const char* language : {"English", "German", "Arabic", "Russian"}) {
    ASSERT_TRUE(eng::Localization::SetLanguage(language));
    for (const char* key : {"objective/level_1_1", "objective/level_2_1", "objective/level_2_2", "objective/level_3_1"}) {
      SCOPED_TRACE(std::string(language) + " " + key);
      show(eng::Localization::GetText(key, ""));
      ASSERT_FALSE(text.text.empty());
      float width = eng::MeasureText(text.text, float(text.fontSize), text.bold).width;
      EXPECT_TRUE(image->enabled());
      EXPECT_FALSE(text.wrap) << "one line";
      EXPECT_GE(inner.width, width);
      EXPECT_LT(inner.width, width + 2);
      EXPECT_GT(plate.width, inner.width + 40) << "padding on both sides";
      EXPECT_LT(plate.width, 1000);
      EXPECT_GT(inner.x, plate.x);
      EXPECT_LT(inner.xMax(), plate.xMax());
      EXPECT_GT(inner.y, plate.y);
      EXPECT_LT(inner.yMax(), plate.yMax());
    }
  }

  float oneLine = plate.height;
  show("Drive through every gate of the canyon before the clock runs out, then jump the river at full boost");
  EXPECT_TRUE(text.wrap);
  EXPECT_FLOAT_EQ(inner.width, fit->maxWidth);
  EXPECT_GT(plate.height, oneLine + 20) << "a second line";

  show("");
  EXPECT_FALSE(image->enabled()) << "no plate without a text";
  show("Go!");
  EXPECT_TRUE(image->enabled());
}

}  // namespace
