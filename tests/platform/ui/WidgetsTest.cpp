// Toggles, toggle groups, sliders and text input worked through the event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/InputField.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace {

using namespace uitest;

// Three boxes 90 wide and 100 apart share one group, and T0 starts on, so every test begins with
// exactly one toggle on. The listeners hold a pointer to the fixture, so it must stay where it was
// built while toggles can still raise.
struct ToggleFixture : UiFixture {
  eng::ToggleGroup* group = nullptr;
  eng::Toggle* toggles[3] = {};
  std::vector<std::string> events;  // "name=on" in the order raised
  ToggleFixture() {
    eng::GameObject* canvas = MakeCanvas("Canvas");
    group = canvas->AddComponent<eng::ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      std::string name = "T" + std::to_string(i);
      eng::GameObject* g = MakeBox(canvas, name, float(i) * 100, 0, 90, 90);
      eng::GameObject* check = MakeBox(g, "Check", 10, 10, 70, 70);
      auto* t = g->AddComponent<eng::Toggle>();
      t->graphic = check->GetComponent<eng::Image>();
      t->group = group;
      t->isOn = i == 0;
      t->SetEnabled(false);  // enabled again below, so it joins the group as a layout-built toggle does
      t->SetEnabled(true);
      // The listener goes on last, after the starting state is set and the toggle has rejoined, so
      // nothing raised by the set-up lands in events. The name is captured by copy because the
      // loop's string is gone after each pass.
      t->onValueChanged.AddListener([this, name](const eng::Arg& a) {
        events.push_back(name + "=" + (std::get<bool>(a.value) ? "on" : "off"));
      });
      toggles[i] = t;
    }
  }
};

// The whole list is compared, so a second event for either toggle fails as surely as the wrong
// order. The check pictures are read as well, since they have to follow isOn.
TEST(UiToggle, TurningOneOnTurnsTheOthersOffFirst) {
  ToggleFixture f;
  EXPECT_TRUE(eng::UiDriver::Click("Canvas/T2"));
  EXPECT_EQ(f.events, (std::vector<std::string>{"T0=off", "T2=on"}));
  EXPECT_FALSE(f.toggles[0]->isOn);
  EXPECT_TRUE(f.toggles[2]->isOn);
  EXPECT_FALSE(f.toggles[0]->graphic->enabled());
  EXPECT_TRUE(f.toggles[2]->graphic->enabled());
}

// The list is not cleared between the two clicks: the single entry at the end shows that the
// refused click raised nothing and the allowed one raised once.
TEST(UiToggle, TheOnlyOneOnStaysOnUnlessTheGroupAllowsSwitchingOff) {
  ToggleFixture f;
  eng::UiDriver::Click("Canvas/T0");
  EXPECT_TRUE(f.toggles[0]->isOn);
  EXPECT_TRUE(f.events.empty());
  f.group->allowSwitchOff = true;
  eng::UiDriver::Click("Canvas/T0");
  EXPECT_FALSE(f.group->AnyTogglesOn());
  EXPECT_EQ(f.events, (std::vector<std::string>{"T0=off"}));
}

// Two states change here, T1 to on and T0 to off through the group, and neither may reach a
// listener.
TEST(UiToggle, SetWithoutNotifyRaisesNothing) {
  ToggleFixture f;
  f.toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(f.events.empty());
  EXPECT_FALSE(f.toggles[0]->isOn);  // the group still holds
}

// A slider 400 wide that records each value it raises. The fill lies inside it and takes no
// raycasts, so a press over the fill still goes to the slider.
struct SliderFixture : UiFixture {
  eng::Slider* slider = nullptr;
  eng::RectTransform* fill = nullptr;
  std::vector<float> values;
  SliderFixture() {
    eng::GameObject* canvas = MakeCanvas("Canvas");
    eng::GameObject* g = MakeBox(canvas, "Volume", 100, 100, 400, 40);
    eng::GameObject* fillObject = eng::GameObject::Create("Fill", &g->transform());
    fill = fillObject->AddComponent<eng::RectTransform>();
    // With no size of its own the fill depends on its anchors for its extent, which is why the
    // drag test reads anchorMax.x.
    fill->sizeDelta = {0, 0};
    fillObject->AddComponent<eng::Image>()->raycastTarget = false;
    slider = g->AddComponent<eng::Slider>();
    slider->fillRect = fill;
    slider->onValueChanged.AddListener([this](const eng::Arg& a) { values.push_back(std::get<float>(a.value)); });
  }
};

// Drag points are fractions of the box, and the range is left at its default, so a quarter of the
// way across reads as 0.25 and three quarters as 0.75.
TEST(UiSlider, PressAndDragSetTheValueThroughTheEventSystem) {
  SliderFixture f;
  EXPECT_TRUE(eng::UiDriver::Drag("Canvas/Volume", {0.25f, 0.5f}, {0.75f, 0.5f}, 4));
  ASSERT_FALSE(f.values.empty());
  EXPECT_FLOAT_EQ(f.values.front(), 0.25f);  // the press itself
  EXPECT_FLOAT_EQ(f.slider->value, 0.75f);
  // Strictly rising: a drag step that raised the same value again, or went back, would fail. The
  // assertion above keeps front() off an empty list.
  for (size_t i = 1; i < f.values.size(); ++i) EXPECT_GT(f.values[i], f.values[i - 1]);
  EXPECT_FLOAT_EQ(f.fill->anchorMax.x, 0.75f);
  // Past the end clamps.
  eng::UiDriver::Drag("Canvas/Volume", {0.5f, 0.5f}, {3.0f, 0.5f}, 2);
  EXPECT_FLOAT_EQ(f.slider->value, 1);
}

// The click lands in the middle, and half of the range 0 to 10 is 5. The final list holds just 5
// and 10, so the blocked drag raised nothing, while SetValue raised the clamped value and not 99.
TEST(UiSlider, WholeNumbersRangeAndInteractable) {
  SliderFixture f;
  f.slider->minValue = 0;
  f.slider->maxValue = 10;
  f.slider->wholeNumbers = true;
  eng::UiDriver::Click("Canvas/Volume");
  EXPECT_FLOAT_EQ(f.slider->value, 5);
  // This shuts out the pointer only; SetValue from code still works below.
  f.slider->interactable = false;
  eng::UiDriver::Drag("Canvas/Volume", {0.5f, 0.5f}, {0.9f, 0.5f}, 2);
  EXPECT_FLOAT_EQ(f.slider->value, 5);
  f.slider->SetValue(99);
  EXPECT_FLOAT_EQ(f.slider->value, 10);
  EXPECT_EQ(f.values, (std::vector<float>{5, 10}));
}

// An input field with its label, a record of each change and each finished edit, and a button
// beside it to click away to.
struct FieldFixture : UiFixture {
  eng::InputField* field = nullptr;
  eng::Text* shown = nullptr;
  std::vector<std::string> changes, ends;
  FieldFixture() {
    eng::GameObject* canvas = MakeCanvas("Canvas");
    eng::GameObject* g = MakeBox(canvas, "Name", 100, 100, 400, 60);
    eng::GameObject* label = eng::GameObject::Create("Text", &g->transform());
    label->AddComponent<eng::RectTransform>()->Stretch();
    shown = label->AddComponent<eng::Text>();
    // The label is stretched over the whole field, so it must let clicks through for the field to
    // gain focus.
    shown->raycastTarget = false;
    field = g->AddComponent<eng::InputField>();
    field->textComponent = shown;
    field->onValueChanged.AddListener([this](const eng::Arg& a) { changes.push_back(std::get<std::string>(a.value)); });
    field->onEndEdit.AddListener([this](const eng::Arg& a) { ends.push_back(std::get<std::string>(a.value)); });
    MakeButton(canvas, "Elsewhere", 600, 100, 100, 60, nullptr);
  }
  // The edit ends when the engine goes: the lists are gone by then.
  ~FieldFixture() { field->onEndEdit.RemoveAllListeners(); }
};

// Text typed before the click is dropped and leaves no entry in changes either. Each Type call
// counts as one change however many letters it brings: "Ana" is one entry, the "s" another, the
// Backspace a third. Return adds no change, only the one end with the final text.
TEST(UiInputField, TypingNeedsFocusAndEndsOnReturn) {
  FieldFixture f;
  eng::UiDriver::Type("lost");
  EXPECT_EQ(f.field->text, "");
  eng::UiDriver::Click("Canvas/Name");
  EXPECT_TRUE(f.field->isFocused());
  eng::UiDriver::Type("Ana");
  eng::UiDriver::Type("s");
  EXPECT_EQ(f.field->text, "Anas");
  EXPECT_EQ(f.shown->text, "Anas");
  eng::UiDriver::PressKey(eng::Key::Backspace);
  eng::UiDriver::PressKey(eng::Key::Return);
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.changes, (std::vector<std::string>{"Ana", "Anas", "Ana"}));
  EXPECT_EQ(f.ends, (std::vector<std::string>{"Ana"}));
}

// Losing focus to another control finishes the edit just as Return does, and hands over the text
// typed so far.
TEST(UiInputField, ClickingElsewhereEndsTheEdit) {
  FieldFixture f;
  eng::UiDriver::Click("Canvas/Name");
  eng::UiDriver::Type("x");
  eng::UiDriver::Click("Canvas/Elsewhere");
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.ends, (std::vector<std::string>{"x"}));
}

struct TextCase {
  const char* name;
  // Goes into characterLimit, where 0 means no limit: the cases with 0 expect nothing cut for
  // length.
  int limit;
  std::string typed;
  std::string expected;
};

// Test listings name the case, not its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Strings are UTF-8 bytes, but the limit counts code points: in the paste case 8 bytes make 4 code
// points, and a limit of 3 keeps the first 6 bytes. The emoji and its skin tone are two code
// points, so a limit of 2 keeps both and drops the "!". The literals around \xff are split because
// a hex escape would otherwise take the following b as another digit.
const TextCase kTextCases[] = {
    {"ArabicKeptInLogicalOrder", 0, "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85"},
    {"CombiningMarksKept", 0, "e\xcc\x81t\xc3\xa9", "e\xcc\x81t\xc3\xa9"},
    {"PasteCutAtTheLimitInCodePoints", 3, "\xd9\x85\xd8\xad\xd9\x85\xd8\xaf", "\xd9\x85\xd8\xad\xd9\x85"},
    {"ControlsAndLineBreaksDropped", 0, "a\tb\nc\x01", "abc"},
    {"IllFormedBecomesReplacement", 0, "a\xff" "b", "a\xef\xbf\xbd" "b"},
    {"EmojiWithSkinTone", 2, "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd!", "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"},
};

class UiInputText : public ::testing::TestWithParam<TextCase> {};

// Each case gets a fresh field, so text starts empty, and the limit is in place before anything is
// typed.
TEST_P(UiInputText, TakesAnyUnicode) {
  FieldFixture f;
  f.field->characterLimit = GetParam().limit;
  eng::UiDriver::Click("Canvas/Name");
  eng::UiDriver::Type(GetParam().typed);
  EXPECT_EQ(f.field->text, GetParam().expected);
}

// The case name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ui, UiInputText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text is three code points, and one Left goes from 3 to 1, past the mark and its e together.
// Typing b there moves the caret to 2, so Delete then takes what follows: both code points of the
// accented e.
TEST(UiInputField, CaretStepsOverCombiningMarks) {
  FieldFixture f;
  eng::UiDriver::Click("Canvas/Name");
  eng::UiDriver::Type("ae\xcc\x81");  // a, e, combining acute
  eng::UiDriver::PressKey(eng::Key::Left);
  EXPECT_EQ(f.field->caretPosition(), 1);  // before the e, not between it and its mark
  eng::UiDriver::Type("b");
  EXPECT_EQ(f.field->text, "abe\xcc\x81");
  eng::UiDriver::PressKey(eng::Key::Delete);  // the e goes with its mark
  EXPECT_EQ(f.field->text, "ab");
}

}  // namespace
