// The UI lab scene, loaded headless and worked through the event system as a player would.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "menus/Helper.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiTestSupport.hpp"
#include "support/TestPaths.hpp"

namespace {

using eng::UiDriver;

// Each lab test starts from the UiLab scene after two frames, with the sounds recorded so far
// cleared, so a test counts only the sounds it causes itself.
struct LabFixture : uitest::UiFixture {
  LabFixture() {
    EXPECT_TRUE(engine->LoadFirstScene("UiLab"));
    engine->RunFrames(2, UiDriver::kFrame);
    eng::NullAudioBackend::Active()->ClearRecord();
  }
  // Gives null both when the path finds no object and when the object lacks a T. Inactive objects
  // count as not found, so callers that dereference the result need an active path.
  template <class T>
  T* Get(const std::string& path) {
    eng::GameObject* g = eng::GameObject::Find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
};

TEST(UiLab, ButtonsTogglesSliderInputAndListWorkThroughTheEventSystem) {
  LabFixture f;
  EXPECT_EQ(eng::GameObject::Find("Canvas/Message"), nullptr);  // inactive
  EXPECT_TRUE(UiDriver::Click("Canvas/Menu/PlayBtn"));
  // Find skips inactive objects, so going from null to found shows that the click switched the
  // message on.
  EXPECT_NE(eng::GameObject::Find("Canvas/Message"), nullptr);
  ASSERT_EQ(eng::NullAudioBackend::Active()->played().size(), 1u);
  EXPECT_EQ(eng::NullAudioBackend::Active()->played()[0].voice.clip, "audio/sfx/button_click.wav");

  EXPECT_TRUE(UiDriver::Click("Canvas/Difficulty/Hard"));
  EXPECT_TRUE(f.Get<eng::Toggle>("Canvas/Difficulty/Hard")->isOn);
  EXPECT_FALSE(f.Get<eng::Toggle>("Canvas/Difficulty/Normal")->isOn);

  // The points are fractions of the slider's rect, so letting go at 0.1 of its width should leave
  // a value of 0.1.
  EXPECT_TRUE(UiDriver::Drag("Canvas/Volume", {0.5f, 0.5f}, {0.1f, 0.5f}));
  EXPECT_NEAR(f.Get<eng::Slider>("Canvas/Volume")->value, 0.1f, 1e-3);
  EXPECT_TRUE(UiDriver::Click("Canvas/Menu/HomeBtn"));  // wired to set the volume to 1
  EXPECT_FLOAT_EQ(f.Get<eng::Slider>("Canvas/Volume")->value, 1);

  EXPECT_TRUE(UiDriver::Click("Canvas/NameInput"));
  UiDriver::Type("Layla \xd9\x84\xd9\x8a\xd9\x84\xd9\x89 and a name far too long");
  // The limit counts code points, not bytes: 6 for "Layla ", 4 two-byte letters and 6 for " and a"
  // make 16, stored in 20 bytes.
  EXPECT_EQ(f.Get<eng::InputField>("Canvas/NameInput")->text, "Layla \xd9\x84\xd9\x8a\xd9\x84\xd9\x89 and a");  // 16 code points
  EXPECT_FALSE(eng::GameObject::Find("Canvas/NameInput/Placeholder")->GetComponent<eng::Text>()->enabled());

  // The twelfth row is out of view until the list scrolls.
  auto* list = f.Get<eng::ScrollRect>("Canvas/Levels");
  EXPECT_FALSE(UiDriver::Click("Canvas/Levels/Viewport/Content/Level12"));
  // Dragging up from 0.3 to 0.95 of the height pulls the later rows into view, so the position
  // drops from 1 (top) towards 0 (end).
  EXPECT_TRUE(UiDriver::Drag("Canvas/Levels", {0.5f, 0.3f}, {0.5f, 0.95f}));
  EXPECT_LT(list->verticalNormalizedPosition(), 1);
  EXPECT_TRUE(UiDriver::Click("Canvas/Menu/SettingsBtn"));  // wired to scroll to the end
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0);
  EXPECT_TRUE(UiDriver::Click("Canvas/Levels/Viewport/Content/Level12"));
}

TEST(UiLab, MessagesFadeWithTheirTimings) {
  LabFixture f;
  // Looking up the child through its parent's transform reaches it while inactive, which
  // GameObject::Find does not.
  eng::Transform* found = eng::GameObject::Find("Canvas")->transform().Find("Message");  // inactive
  ASSERT_NE(found, nullptr);
  eng::GameObject* message = &found->gameObject();
  auto* text = message->GetComponent<eng::Text>();
  Helper::ShowMessage(text, "Settings Saved Successfully!", {1, 0.92156863f, 0.015686275f, 1}, 1.5f);
  // Dumped before any frame runs: the message is already active but still fully transparent.
  std::string dump = eng::UiSystem::Get()->Dump();
  EXPECT_NE(dump.find("Canvas/Message active=true text=\"Settings Saved Successfully!\" alpha=0.00"), std::string::npos)
      << dump;
  f.engine->RunFrames(18, UiDriver::kFrame);
  EXPECT_NE(eng::UiSystem::Get()->Dump().find("Canvas/Message active=true text=\"Settings Saved Successfully!\" alpha=1.00"),
            std::string::npos);
  // At 60 frames a second, 90 frames are the 1.5 seconds passed above; the 18 more leave time to
  // fade out, after which the object is inactive again.
  f.engine->RunFrames(90 + 18, UiDriver::kFrame);
  EXPECT_FALSE(message->activeSelf());
}

TEST(UiLab, DumpUiPrintsTheScreenAfterAHeadlessRun) {
  test::TempDir data;
  std::string command = std::string(STUNTWAY_BINARY) + " --headless --scene UiLab --frames 5 --dump-ui --data-dir " +
                        data.path() + " --assets " + STUNTWAY_SOURCE_ASSETS + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  // The loop above reads to the end of the output first, so the child cannot block on a full pipe.
  // Zero means it exited normally with code 0.
  EXPECT_EQ(pclose(pipe), 0);
  // Each entry need only occur somewhere in the output, so fields printed after it are left open.
  for (const char* line : {"Canvas/Menu/PlayBtn active=true interactable=true", "Canvas/Menu/PlayBtn/Text active=true text=\"PLAY\"",
                           "Canvas/Difficulty/Normal active=true interactable=true on=true",
                           "Canvas/Volume active=true interactable=true value=0.50", "Canvas/Progress active=true fill=0.60",
                           "Canvas/Levels active=true scroll=1.00", "Canvas/Message active=false",
                           "ScreenFaderCanvas/Fader active=true alpha=0.00"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

}  // namespace
