// The frame that marks the button the keys would press.
#include "menus/FocusFrame.hpp"

#include <gtest/gtest.h>

#include "platform/engine/Layout.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "support/TestEngine.hpp"

namespace {

// Two buttons under one canvas each get their own frame from the template, then are selected in
// turn; after each selection one engine frame runs and the CanvasGroup alphas show whether the
// mark has moved with it.
TEST(FocusFrame, ShowsExactlyWhileItsButtonIsSelected) {
  test::EngineFixture f;
  eng::Input::ReleaseAll();  // no pointer held over the buttons from an earlier test
  eng::GameObject* canvas = eng::GameObject::Create("Canvas");
  canvas->AddComponent<eng::Canvas>();
  // The frame is instantiated as a child of its button, which is how it is tied to that button.
  auto button = [&](const char* name) {
    eng::GameObject* b = eng::GameObject::Create(name, &canvas->transform());
    b->AddComponent<eng::Button>();
    eng::GameObject* frame = eng::Layout::Instantiate("templates/menus/FocusFrame.json", {}, eng::Quat::Identity(), &b->transform());
    return std::pair{b->GetComponent<eng::Button>(), frame->GetComponent<eng::CanvasGroup>()};
  };
  auto [a, aFrame] = button("A");
  auto [b, bFrame] = button("B");
  f.engine->RunFrames(1);
  EXPECT_EQ(aFrame->alpha, 0);
  a->Select();
  f.engine->RunFrames(1);
  EXPECT_EQ(aFrame->alpha, 1);
  EXPECT_EQ(bFrame->alpha, 0);
  // Nothing deselects A explicitly, so its frame must go dark merely because B took the selection.
  b->Select();
  f.engine->RunFrames(1);
  EXPECT_EQ(aFrame->alpha, 0);
  EXPECT_EQ(bFrame->alpha, 1);
}

}  // namespace
