// Rects in screen pixels from anchors, pivots, canvas scaling and layout groups; keyboard
// navigation over them; and what the dump and the draw list report.
#include <gtest/gtest.h>

#include "platform/engine/Log.hpp"
#include "platform/render/UiRenderer.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/ContentSizeFitter.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/HorizontalLayoutGroup.hpp"
#include "platform/ui/Pictures.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace {

using namespace uitest;

eng::RectTransform* Child(eng::GameObject* parent, const std::string& name) {
  eng::GameObject* g = eng::GameObject::Create(name, &parent->transform());
  return g->AddComponent<eng::RectTransform>();
}

TEST(UiLayout, AnchorsPivotAndScalingToTheScreen) {
  UiFixture f;
  eng::UiSystem* ui = eng::UiSystem::Get();
  ui->SetScreenSize({2560, 1440});  // twice the reference resolution
  eng::GameObject* canvas = eng::GameObject::Create("Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::RectTransform* bar = Child(canvas, "TopBar");  // full width, 100 high, at the top
  bar->anchorMin = {0, 1};
  bar->anchorMax = {1, 1};
  bar->pivot = {0.5f, 1};
  bar->sizeDelta = {0, 100};
  eng::RectTransform* coin = Child(&bar->gameObject(), "Coin");  // 50 x 50, 20 from the bar's right
  coin->anchorMin = coin->anchorMax = {1, 0.5f};
  coin->pivot = {1, 0.5f};
  coin->sizeDelta = {50, 50};
  coin->anchoredPosition = {-20, 0};
  coin->transform().SetLocalScale({2, 2, 1});  // about its pivot: grows leftwards
  ui->UpdateLayout();
  EXPECT_EQ(bar->rect(), (eng::Rect{0, 1240, 2560, 200}));
  EXPECT_EQ(coin->rect(), (eng::Rect{2560 - 40 - 200, 1240 + 100 - 100, 200, 200}));
  EXPECT_EQ(coin->pixelScale(), (eng::Vec2{4, 4}));
}

// Expand keeps the whole reference area on any screen: the smaller ratio wins and the spare room
// goes to the longer side (a 19.5:9 phone keeps the 720 units of height its layouts are made for).
TEST(UiLayout, ExpandScalesByTheSmallerOfTheScreensRatios) {
  eng::Canvas canvas;
  canvas.screenMatchMode = eng::CanvasMatchMode::Expand;
  struct Case {
    eng::Vec2 screen;
    float scale;
  } cases[] = {{{1280, 720}, 1}, {{1560, 720}, 1}, {{960, 720}, 0.75f}, {{2560, 1440}, 2}, {{1440, 3120}, 1.125f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(canvas.ScaleFor(c.screen), c.scale) << c.screen.x << "x" << c.screen.y;
}

// A banner's canvas holds the top strip its content covers; safe-area canvases lay out below
// it at the screen's scale, the others keep the whole screen; the strip hidden, all is back.
TEST(UiLayout, SafeAreaCanvasesLayOutBelowAReservedTopStrip) {
  UiFixture f;
  eng::UiSystem* ui = eng::UiSystem::Get();
  ui->SetScreenSize({2560, 1440});
  auto topAnchored = [](eng::RectTransform* r, eng::Vec2 size) {
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    r->sizeDelta = size;
  };
  eng::GameObject* banner = eng::GameObject::Create("Banner");
  banner->AddComponent<eng::Canvas>()->reservesTop = true;
  topAnchored(Child(banner, "Strip"), {0, 100});
  eng::GameObject* menu = eng::GameObject::Create("Menu");
  menu->AddComponent<eng::Canvas>()->safeArea = true;
  eng::RectTransform* bar = Child(menu, "TopBar");
  topAnchored(bar, {0, 80});
  eng::RectTransform* backdrop = Child(menu, "Backdrop");
  backdrop->Stretch();
  eng::GameObject* hud = eng::GameObject::Create("Hud");
  hud->AddComponent<eng::Canvas>();
  eng::RectTransform* pause = Child(hud, "Pause");
  topAnchored(pause, {0, 80});

  ui->UpdateLayout();
  EXPECT_EQ(bar->rect(), (eng::Rect{0, 1440 - 200 - 160, 2560, 160}));
  EXPECT_EQ(bar->pixelScale(), (eng::Vec2{2, 2}));
  EXPECT_EQ(backdrop->rect(), (eng::Rect{0, 0, 2560, 1240}));
  EXPECT_EQ(pause->rect(), (eng::Rect{0, 1440 - 160, 2560, 160}));

  banner->SetActive(false);
  ui->UpdateLayout();
  EXPECT_EQ(bar->rect(), (eng::Rect{0, 1440 - 160, 2560, 160}));
  EXPECT_EQ(backdrop->rect(), (eng::Rect{0, 0, 2560, 1440}));
}

// A frame lays out on the first read (a frame start without a pointer reads nothing), so the
// read sees what changed before it; the frame keeps that layout and the next one makes a new one.
TEST(UiLayout, MadeOnTheFirstReadOfAFrame) {
  UiFixture f;
  eng::Input::SetMousePosition({0, 0});  // a pointer that never moved
  eng::UiSystem* ui = eng::UiSystem::Get();
  eng::GameObject* canvas = MakeCanvas("Canvas");
  eng::RectTransform* box = Place(eng::GameObject::Create("Box", &canvas->transform()), 10, 20, 30, 40);
  ui->FrameBegin();
  box->sizeDelta = {50, 60};
  EXPECT_EQ(box->rect(), (eng::Rect{10, 20, 50, 60}));
  box->anchoredPosition = {0, 0};
  EXPECT_EQ(box->rect(), (eng::Rect{10, 20, 50, 60}));
  ui->FrameBegin();
  EXPECT_EQ(box->rect(), (eng::Rect{0, 0, 50, 60}));
}

TEST(UiLayout, ColumnRowAndGridPlaceActiveChildren) {
  UiFixture f;
  eng::GameObject* canvas = MakeCanvas("Canvas");
  eng::GameObject* column = MakeBox(canvas, "Column", 0, 0, 200, 400);
  auto* v = column->AddComponent<eng::VerticalLayoutGroup>();
  v->padding = {10, 10, 20, 0};
  v->spacing = 5;
  v->childControlWidth = true;
  v->childForceExpandHeight = false;
  eng::RectTransform* a = Place(eng::GameObject::Create("A", &column->transform()), 0, 0, 50, 30);
  eng::GameObject* hidden = eng::GameObject::Create("Hidden", &column->transform());
  Place(hidden, 0, 0, 50, 30);
  hidden->SetActive(false);
  eng::RectTransform* b = Place(eng::GameObject::Create("B", &column->transform()), 0, 0, 50, 40);

  eng::GameObject* row = MakeBox(canvas, "Row", 300, 0, 300, 100);
  auto* h = row->AddComponent<eng::HorizontalLayoutGroup>();
  h->childForceExpandWidth = false;
  h->childForceExpandHeight = false;
  h->childAlignment = eng::TextAnchor::MiddleCenter;
  eng::RectTransform* c = Place(eng::GameObject::Create("C", &row->transform()), 0, 0, 100, 50);

  eng::GameObject* grid = MakeBox(canvas, "Grid", 700, 0, 250, 300);
  auto* g = grid->AddComponent<eng::GridLayoutGroup>();
  g->cellSize = {100, 100};
  g->spacing = {10, 10};
  eng::RectTransform* cells[3];
  for (int i = 0; i < 3; ++i) cells[i] = Place(eng::GameObject::Create("G" + std::to_string(i), &grid->transform()), 0, 0, 1, 1);

  eng::UiSystem::Get()->UpdateLayout();
  EXPECT_EQ(a->rect(), (eng::Rect{10, 400 - 20 - 30, 180, 30}));
  EXPECT_EQ(b->rect(), (eng::Rect{10, 400 - 20 - 30 - 5 - 40, 180, 40}));
  EXPECT_EQ(c->rect(), (eng::Rect{300 + 100, 25, 100, 50}));
  EXPECT_EQ(cells[0]->rect(), (eng::Rect{700, 200, 100, 100}));
  EXPECT_EQ(cells[1]->rect(), (eng::Rect{810, 200, 100, 100}));
  EXPECT_EQ(cells[2]->rect(), (eng::Rect{700, 90, 100, 100}));  // two fit across 250
}

TEST(UiLayout, ContentSizeFitterGrowsAListWithItsRows) {
  UiFixture f;
  eng::GameObject* canvas = MakeCanvas("Canvas");
  eng::RectTransform* content = Child(canvas, "Content");
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};
  content->sizeDelta = {300, 0};
  content->gameObject().AddComponent<eng::VerticalLayoutGroup>()->spacing = 10;
  content->gameObject().AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i) Place(eng::GameObject::Create("R" + std::to_string(i), &content->transform()), 0, 0, 300, 50);
  eng::UiSystem::Get()->UpdateLayout();
  EXPECT_EQ(content->rect(), (eng::Rect{0, 720 - 230, 300, 230}));
}

TEST(UiNavigation, ArrowsMoveTheSelectionAndReturnPresses) {
  UiFixture f;
  eng::GameObject* canvas = MakeCanvas("Canvas");
  int clicks[3] = {};
  MakeButton(canvas, "Top", 100, 400, 100, 50, &clicks[0]);
  MakeButton(canvas, "Bottom", 100, 100, 100, 50, &clicks[1]);
  MakeButton(canvas, "Right", 400, 400, 100, 50, &clicks[2]);
  eng::UiSystem* ui = eng::UiSystem::Get();
  eng::UiDriver::PressKey(eng::Key::Down);  // nothing selected: the first one is
  ASSERT_NE(ui->selected(), nullptr);
  EXPECT_EQ(ui->selected()->gameObject().name, "Top");
  eng::UiDriver::PressKey(eng::Key::Right);
  EXPECT_EQ(ui->selected()->gameObject().name, "Right");
  eng::UiDriver::PressKey(eng::Key::Left);
  eng::UiDriver::PressKey(eng::Key::Down);
  EXPECT_EQ(ui->selected()->gameObject().name, "Bottom");
  eng::UiDriver::PressKey(eng::Key::Return);
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(ui->selected()->state(), eng::SelectionState::Selected);
}

// The ring marks the selection while the keys steer: over the button and its label, under what
// is drawn after it; not after a click, nor on a button whose screen marks it its own way.
TEST(UiNavigation, TheKeysSelectionWearsAFocusRingThePointersDoesNot) {
  UiFixture f;
  eng::GameObject* canvas = MakeCanvas("Canvas");
  eng::Button* a = MakeButton(canvas, "A", 100, 400, 100, 50, nullptr);
  MakeBox(&a->gameObject(), "Label", 0, 0, 100, 50);
  MakeButton(canvas, "B", 100, 100, 100, 50, nullptr);
  eng::UiSystem* ui = eng::UiSystem::Get();
  std::vector<eng::DrawItem> items;
  auto ring = [&](std::vector<std::string>* order = nullptr) -> const eng::DrawItem* {
    items = ui->DrawList();
    const eng::DrawItem* found = nullptr;
    for (const eng::DrawItem& d : items) {
      if (order) order->push_back(d.ring > 0 ? "ring" : d.object->name);
      if (d.ring > 0) found = &d;
    }
    return found;
  };
  EXPECT_EQ(ring(), nullptr) << "nothing selected";
  eng::UiDriver::PressKey(eng::Key::Down);
  std::vector<std::string> order;
  const eng::DrawItem* r = ring(&order);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->object, &a->gameObject());
  EXPECT_EQ(order, (std::vector<std::string>{"A", "Label", "ring", "B"}));
  EXPECT_LT(r->rect.x, 100);
  EXPECT_GT(r->rect.xMax(), 200);
  EXPECT_LT(r->rect.y, 400);
  EXPECT_GT(r->rect.yMax(), 450);
  std::vector<eng::UiVertex> verts;
  eng::AppendImage(*r, verts);
  EXPECT_EQ(verts.size(), 24u) << "four bands";
  for (const eng::UiVertex& v : verts)
    EXPECT_FALSE(v.x > r->rect.x + r->ring + 0.01f && v.x < r->rect.xMax() - r->ring - 0.01f &&
                 v.y > r->rect.y + r->ring + 0.01f && v.y < r->rect.yMax() - r->ring - 0.01f)
        << "the middle stays open";

  EXPECT_EQ(r->ringRadius, 0) << "a plain face keeps square corners";

  // A sliced face: the ring rounds its corners as much, plus the gap it keeps outside the face.
  auto* face = a->GetComponent<eng::Image>();
  face->imageType = eng::ImageType::Sliced;
  face->border = {40, 40, 30, 40};
  face->sliceScale = 0.5f;
  r = ring();
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->ringRadius, 15 + (100 - r->rect.x));

  a->focusRing = false;
  EXPECT_EQ(ring(), nullptr);
  a->focusRing = true;
  eng::UiDriver::Click("Canvas/B");
  EXPECT_EQ(ring(), nullptr) << "a click selects without a ring";
  eng::UiDriver::PressKey(eng::Key::Up);
  ASSERT_NE(ring(), nullptr);
  EXPECT_EQ(ring()->object->name, "B") << "the first key shows where the click left the focus";
  eng::UiDriver::PressKey(eng::Key::Up);
  ASSERT_NE(ring(), nullptr);
  EXPECT_EQ(ring()->object, &a->gameObject());
}

// A panel's default button (or a click) selects without a ring: the player's first key only
// shows the focus there, the next one moves it. Return presses the default at once, and a
// button that marks its selection its own way (always shown) moves at the first key.
TEST(UiNavigation, TheFirstKeyShowsAGameMadeSelectionTheNextMovesIt) {
  struct Case {
    const char* name;
    eng::Key key;
    bool ownMark;
    std::vector<std::string> selected;  // after each press
    int clicks;
  };
  const Case cases[] = {
      {"arrow", eng::Key::Down, false, {"Top", "Bottom"}, 0},
      {"tab", eng::Key::Tab, false, {"Top", "Bottom"}, 0},
      {"return", eng::Key::Return, false, {"Top"}, 1},
      {"own mark", eng::Key::Down, true, {"Bottom"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiFixture f;
    eng::GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    eng::Button* top = MakeButton(canvas, "Top", 100, 400, 100, 50, &clicks);
    MakeButton(canvas, "Bottom", 100, 100, 100, 50, nullptr);
    top->focusRing = !c.ownMark;
    eng::UiSystem* ui = eng::UiSystem::Get();
    ui->UpdateLayout();
    top->Select();
    for (const std::string& expected : c.selected) {
      eng::UiDriver::PressKey(c.key);
      ASSERT_NE(ui->selected(), nullptr);
      EXPECT_EQ(ui->selected()->gameObject().name, expected);
    }
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST(UiNavigation, ACanvasWithoutNavigationKeepsItsKeysForTheGame) {
  UiFixture f;
  eng::GameObject* hud = MakeCanvas("Hud");
  hud->GetComponent<eng::Canvas>()->navigation = false;
  int pauses = 0;
  MakeButton(hud, "Pause", 0, 0, 100, 100, &pauses);
  eng::UiDriver::PressKey(eng::Key::Up);
  eng::UiDriver::Click("Hud/Pause");
  eng::UiDriver::PressKey(eng::Key::Return);
  EXPECT_EQ(eng::UiSystem::Get()->selected(), nullptr);
  EXPECT_EQ(pauses, 1);
}

TEST(UiDump, ListsPathsTextsStatesAndFinalAlpha) {
  UiFixture f;
  eng::GameObject* canvas = MakeCanvas("Canvas");
  eng::GameObject* panel = MakeBox(canvas, "Panel", 0, 0, 400, 400);
  panel->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
  eng::Button* play = MakeButton(panel, "Play", 10, 10, 100, 50, nullptr);
  play->interactable = false;
  eng::GameObject* label = eng::GameObject::Create("Label", &play->transform());
  Place(label, 0, 0, 100, 50);
  label->AddComponent<eng::Text>()->text = "Say \"go\"";
  eng::Image* bar = MakeBox(panel, "Bar", 10, 100, 200, 20)->GetComponent<eng::Image>();
  bar->imageType = eng::ImageType::Filled;
  bar->fillAmount = 0.25f;
  MakeBox(panel, "Hidden", 0, 0, 1, 1)->SetActive(false);
  std::string dump = eng::UiSystem::Get()->Dump();
  EXPECT_NE(dump.find("Canvas/Panel/Play active=true interactable=false"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Canvas/Panel/Bar active=true fill=0.25 alpha=0.50"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Canvas/Panel/Hidden active=false\n"), std::string::npos) << dump;
  // The disabled tint halves the button's alpha again.
  EXPECT_NE(dump.find("Canvas/Panel/Play active=true interactable=false alpha=0.25"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Canvas/Panel/Play/Label active=true text=\"Say \\\"go\\\"\" alpha=0.50"), std::string::npos) << dump;
  EXPECT_EQ(eng::UiSystem::Get()->DrawList().size(), 4u);  // panel, play, label, bar
}

TEST(UiPictures, UnreadablePictureLogsOnceAndDrawsEmpty) {
  UiFixture f;
  eng::Pictures::Clear();
  eng::LogCapture log;
  eng::GameObject* canvas = MakeCanvas("Canvas");
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* g = eng::GameObject::Create("Broken" + std::to_string(i), &canvas->transform());
    Place(g, 0, 0, 10, 10);
    g->AddComponent<eng::Image>()->sprite = "pictures/none/missing.png";
    g->SetActive(false);
    g->SetActive(true);
  }
  eng::GameObject* coin = MakeBox(canvas, "Coin", 0, 0, 10, 10);
  coin->GetComponent<eng::Image>()->sprite = "pictures/icons/coin.png";
  auto items = eng::UiSystem::Get()->DrawList();
  EXPECT_EQ(log.Count("Picture 'pictures/none/missing.png' cannot be read (file missing or unreadable); it shows empty"), 1);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].picture, "");
  EXPECT_EQ(items[2].picture, "pictures/icons/coin.png");
  EXPECT_GT(items[2].image->pictureSize().x, 0);
}

}  // namespace
