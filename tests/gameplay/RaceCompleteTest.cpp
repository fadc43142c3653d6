// The race results panel as a player reads it: in every row the name starts clear of the position.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/TestEngine.hpp"

namespace {

// Lays out the race results template at 1280 by 720 with all six rows shown, then compares the
// rectangles of the position, name and time texts in each row.
TEST(RaceComplete, EachRowsNameStartsRightOfItsPositionAndEndsBeforeItsTime) {
  test::EngineFixture f;
  eng::GameObject* panel = eng::Layout::Instantiate("templates/gameplay/RaceComplete.json", {}, eng::Quat{});
  ASSERT_TRUE(panel);
  panel->SetActive(true);
  f.engine->Frame(1.0f / 60);
  eng::UiSystem* ui = eng::UiSystem::Get();
  ASSERT_TRUE(ui);
  ui->SetScreenSize({1280, 720});
  for (int i = 1; i <= 6; ++i) {  // shown as if six racers had run
    eng::Transform* row = panel->transform().Find("Card/ResultRow_" + std::to_string(i));
    ASSERT_TRUE(row) << i;
    row->gameObject().SetActive(true);
  }
  // Rectangles are read only after this pass, since the screen size and the visible rows have just
  // changed.
  ui->UpdateLayout();
  auto rect = [&](const std::string& path) {
    eng::Transform* t = panel->transform().Find(path);
    auto* r = t ? t->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    // A missing child gives an empty rectangle; for a name, the width check below then stops the
    // test.
    return r ? r->rect() : eng::Rect{};
  };
  for (int i = 1; i <= 6; ++i) {
    std::string row = "Card/ResultRow_" + std::to_string(i) + "/";
    eng::Rect position = rect(row + "PositionText"), name = rect(row + "NameText"), time = rect(row + "TimeText");
    ASSERT_GT(name.width, 0) << row;
    EXPECT_GE(name.x, position.xMax()) << row;
    EXPECT_LE(name.xMax(), time.x) << row;
  }
}

}  // namespace
