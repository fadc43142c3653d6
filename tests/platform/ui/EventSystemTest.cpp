// Pointer routing as a player meets it: what lies on top takes the press, and what is hidden,
// inactive or let through by a canvas group does not.
#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace {

using namespace uitest;

struct HitCase {
  const char* name;
  void (*change)(eng::GameObject* front);  // what happens to the front button, which covers the back one
  int frontClicks, backClicks;
};

const HitCase kHitCases[] = {
    {"FrontTakesIt", [](eng::GameObject*) {}, 1, 0},
    {"InactiveFrontLetsThrough", [](eng::GameObject* f) { f->SetActive(false); }, 0, 1},
    {"DisabledGraphicLetsThrough", [](eng::GameObject* f) { f->GetComponent<eng::Image>()->SetEnabled(false); }, 0, 1},
    {"NotARaycastTarget", [](eng::GameObject* f) { f->GetComponent<eng::Image>()->raycastTarget = false; }, 0, 1},
    {"TransparentStillBlocks", [](eng::GameObject* f) { f->GetComponent<eng::Image>()->color.a = 0; }, 1, 0},
    {"NotInteractableStillBlocks", [](eng::GameObject* f) { f->GetComponent<eng::Button>()->interactable = false; }, 0, 0},
    {"GroupNotBlocking",
     [](eng::GameObject* f) { f->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false; }, 0, 1},
    {"GroupNotInteractable",
     [](eng::GameObject* f) { f->AddComponent<eng::CanvasGroup>()->interactable = false; }, 0, 0},
    {"TransparentGroupStillBlocks", [](eng::GameObject* f) { f->AddComponent<eng::CanvasGroup>()->alpha = 0; }, 1, 0},
};

class HitOrder : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitOrder, TopmostHitTakesTheClick) {
  UiFixture f;
  eng::GameObject* canvas = MakeCanvas("Canvas");
  int back = 0, front = 0;
  MakeButton(canvas, "Back", 100, 100, 200, 100, &back);
  eng::Button* frontButton = MakeButton(canvas, "Front", 150, 120, 200, 100, &front);
  GetParam().change(&frontButton->gameObject());
  // The back button's own centre lies under the front one.
  eng::UiDriver::PointerTo({200, 150});
  eng::UiDriver::PointerDown();
  eng::UiDriver::Frame();
  eng::UiDriver::PointerUp();
  eng::UiDriver::Frame();
  EXPECT_EQ(front, GetParam().frontClicks);
  EXPECT_EQ(back, GetParam().backClicks);
}

INSTANTIATE_TEST_SUITE_P(Ui, HitOrder, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiEvents, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
  UiFixture f;
  int popup = 0, screen = 0;
  MakeButton(MakeCanvas("Popup", 5), "Ok", 0, 0, 400, 400, &popup);
  MakeButton(MakeCanvas("Screen", 0), "Play", 0, 0, 400, 400, &screen);
  EXPECT_TRUE(eng::UiDriver::Click("Popup/Ok"));
  EXPECT_FALSE(eng::UiDriver::Click("Screen/Play"));  // covered: the press still goes to the popup
  EXPECT_EQ(popup, 2);
  EXPECT_EQ(screen, 0);
}

TEST(UiEvents, ReleaseOffTheButtonDoesNotClick) {
  UiFixture f;
  int clicks = 0;
  MakeButton(MakeCanvas("Canvas"), "Btn", 0, 0, 100, 100, &clicks);
  eng::UiDriver::PointerTo({50, 50});
  eng::UiDriver::PointerDown();
  eng::UiDriver::Frame();
  eng::UiDriver::PointerTo({500, 500});
  eng::UiDriver::Frame();
  eng::UiDriver::PointerUp();
  eng::UiDriver::Frame();
  EXPECT_EQ(clicks, 0);
}

TEST(UiEvents, TouchPressesLikeTheMouse) {
  UiFixture f;
  int clicks = 0;
  MakeButton(MakeCanvas("Canvas"), "Btn", 0, 0, 100, 100, &clicks);
  eng::Input::SetTouches({{0, {40, 40}, eng::Touch::Phase::Began}});
  eng::UiDriver::Frame();
  eng::Input::SetTouches({{0, {40, 40}, eng::Touch::Phase::Ended}});
  eng::UiDriver::Frame();
  EXPECT_EQ(clicks, 1);
}

TEST(UiEvents, ClickedButtonMayDestroyItself) {
  UiFixture f;
  eng::Button* b = MakeButton(MakeCanvas("Canvas"), "Btn", 0, 0, 100, 100, nullptr);
  eng::GameObject* obj = &b->gameObject();
  b->onClick.AddListener([obj] { eng::Engine::Get().Destroy(obj); });
  EXPECT_TRUE(eng::UiDriver::Click("Canvas/Btn"));
  eng::UiDriver::Frame();
  EXPECT_EQ(eng::GameObject::Find("Canvas/Btn"), nullptr);
}

// A list of 10 rows of 50 in a 200 high view: 300 hidden.
struct ListFixture : UiFixture {
  eng::ScrollRect* scroll = nullptr;
  int clicks[10] = {};
  ListFixture() {
    eng::GameObject* canvas = MakeCanvas("Canvas");
    eng::GameObject* view = MakeBox(canvas, "List", 100, 100, 300, 200);
    scroll = view->AddComponent<eng::ScrollRect>();
    eng::GameObject* content = eng::GameObject::Create("Content", &view->transform());
    auto* rt = content->AddComponent<eng::RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 500};
    auto* column = content->AddComponent<eng::VerticalLayoutGroup>();
    column->childControlWidth = true;
    column->childForceExpandHeight = false;
    for (int i = 0; i < 10; ++i) MakeButton(content, "Row" + std::to_string(i), 0, 0, 300, 50, &clicks[i]);
    scroll->content = rt;
  }
};

TEST(UiScroll, DragWheelAndPositionMoveTheContentWithinBounds) {
  ListFixture f;
  EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1);
  // Drag the content up by 150 pixels: half way.
  EXPECT_TRUE(eng::UiDriver::Drag("Canvas/List", {0.5f, 0.2f}, {0.5f, 0.95f}, 6));
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.5f, 1e-3);
  for (int c : f.clicks) EXPECT_EQ(c, 0);  // the drag began on a row: no click
  // Two notches towards the player scroll down 80 units more.
  eng::UiDriver::Scroll("Canvas/List", -2);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), (150.0f - 80.0f) / 300.0f, 1e-3);
  // Far past the end stays at the end.
  eng::UiDriver::Scroll("Canvas/List", -100);
  EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 0);
  f.scroll->SetVerticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1);
}

TEST(UiScroll, RowsOutsideTheViewAreClippedAwayFromThePointer) {
  ListFixture f;
  eng::UiSystem* ui = eng::UiSystem::Get();
  ui->UpdateLayout();
  // Row 4 lies below the view: its centre is not hit, though its rect is on screen.
  eng::Vec2 row4 = *eng::UiDriver::PointOf("Canvas/List/Content/Row4");
  EXPECT_LT(row4.y, 100);
  EXPECT_EQ(ui->Raycast(row4), nullptr);
  // Scrolled to the bottom, the last row clicks.
  f.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_TRUE(eng::UiDriver::Click("Canvas/List/Content/Row9"));
  EXPECT_EQ(f.clicks[9], 1);
  for (const eng::DrawItem& d : ui->DrawList()) {
    if (d.object->name == "Row0") {
      EXPECT_TRUE(d.clipped && d.clip.Intersect(d.rect).height == 0);
    }
  }
}

}  // namespace
