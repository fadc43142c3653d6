// The UI's per-frame costs: laying out a 500-element screen and routing one pointer event through
// it, and advancing 1,000 running tweens.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"

namespace {

// Each benchmark builds its own engine here, with its data in one fixed directory under the
// system's temporary directory. create_directories accepts a directory that is already there, so
// later calls and runs reuse it. STUNTWAY_SOURCE_ASSETS has to be defined when this is compiled.
std::unique_ptr<eng::Engine> MakeEngine() {
  std::string data = (std::filesystem::temp_directory_path() / "stuntway-ui-bench").string();
  std::filesystem::create_directories(data);
  eng::EngineOptions o;
  o.assetsDir = STUNTWAY_SOURCE_ASSETS;
  o.dataDir = data;
  return std::make_unique<eng::Engine>(o);
}

// Names without operator+ on a temporary, which GCC 12 warns about falsely at -O2.
std::string Name(const char* prefix, int i) {
  std::string s = prefix;
  s += std::to_string(i);
  return s;
}

// Both anchors get the same point, so the element does not stretch with its parent and the wanted
// size can go straight into sizeDelta.
eng::GameObject* Element(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 size) {
  eng::GameObject* g = eng::GameObject::Create(name, &parent->transform());
  auto* r = g->AddComponent<eng::RectTransform>();
  r->anchorMin = r->anchorMax = anchor;
  r->sizeDelta = size;
  return g;
}

// 500 elements: a background, 4 panels of 20 buttons (an image, a button and a label each, in a
// column), and a scrolling list of 30 rows of the same kind.
eng::GameObject* BuildScreen() {
  eng::GameObject* canvas = eng::GameObject::Create("Canvas");
  canvas->AddComponent<eng::Canvas>();
  // Starts at 1 for the canvas itself. Whatever is added below has to be counted too, because the
  // last loop fills the screen up to 500 by this number.
  int count = 1;
  auto button = [&](eng::GameObject* parent, int i) {
    eng::GameObject* b = Element(parent, Name("Btn", i), {0.5f, 0.5f}, {280, 26});
    b->AddComponent<eng::Image>();
    b->AddComponent<eng::Button>();
    eng::GameObject* label = Element(b, "Text", {0.5f, 0.5f}, {260, 26});
    label->AddComponent<eng::Text>()->text = Name("Button ", i);
    // The label lies over its button, so it is kept out of the hit test and the pointer finds the
    // button.
    label->GetComponent<eng::Text>()->raycastTarget = false;
    count += 2;
  };
  Element(canvas, "Background", {0.5f, 0.5f}, {1280, 720})->AddComponent<eng::Image>();
  ++count;
  for (int p = 0; p < 4; ++p) {
    // The anchors come to 0.125, 0.375, 0.625 and 0.875. On a canvas 1280 wide that puts the
    // centres at 160, 480, 800 and 1120, 20 apart for panels 300 wide. Twenty rows of 26 with 19
    // gaps of 4 take 596 of the 700 height.
    eng::GameObject* panel = Element(canvas, Name("Panel", p), {0.125f + 0.25f * float(p), 0.5f}, {300, 700});
    panel->AddComponent<eng::Image>();
    auto* column = panel->AddComponent<eng::VerticalLayoutGroup>();
    column->spacing = 4;
    column->childForceExpandHeight = false;
    ++count;
    for (int i = 0; i < 20; ++i) button(panel, i);
  }
  eng::GameObject* list = Element(canvas, "List", {0.5f, 0.5f}, {300, 300});
  list->AddComponent<eng::Image>();
  auto* scroll = list->AddComponent<eng::ScrollRect>();
  // The content is 900 high in a list of 300, which gives the ScrollRect something to scroll.
  eng::GameObject* content = Element(list, "Content", {0.5f, 1}, {300, 30 * 30});
  content->GetComponent<eng::RectTransform>()->pivot = {0.5f, 1};
  auto* column = content->AddComponent<eng::VerticalLayoutGroup>();
  column->spacing = 4;
  column->childForceExpandHeight = false;
  scroll->content = content->GetComponent<eng::RectTransform>();
  // So far 1 canvas, 1 background, 4 panels of 1 + 40 and these 2 make 168, and 166 rows of 2 then
  // reach exactly 500. The count doubles as the row's number, so the names run Btn168, Btn170 and
  // so on.
  count += 2;
  while (count < 500) button(content, count);
  return canvas;
}

void BM_LayoutAndPointerEvent500(benchmark::State& state) {
  auto engine = MakeEngine();
  BuildScreen();
  eng::UiSystem* ui = eng::UiSystem::Get();
  eng::Input::SetMousePosition({640, 360});
  bool down = false;
  for (auto _ : state) {
    down = !down;  // a press, then a release: one pointer event each pass
    eng::Input::SetMouseButton(0, down);
    ui->FrameBegin();  // layout, hit test, dispatch, navigation
    eng::Input::EndFrame();
  }
  state.counters["elements"] = 500;
}
BENCHMARK(BM_LayoutAndPointerEvent500)->Unit(benchmark::kMicrosecond);

void BM_Raycast500(benchmark::State& state) {
  auto engine = MakeEngine();
  BuildScreen();
  eng::UiSystem* ui = eng::UiSystem::Get();
  // Layout is done once, ahead of the loop, so that only the hit test is timed.
  ui->UpdateLayout();
  float x = 0;
  for (auto _ : state) {
    // Sweeps the point across the screen in steps of 7, from 0 to 1274 and back to 0, so 183
    // positions take turns and the passes do not all test the same spot.
    x = x > 1270 ? 0 : x + 7;
    benchmark::DoNotOptimize(ui->Raycast({x, 360}));
  }
}
BENCHMARK(BM_Raycast500)->Unit(benchmark::kMicrosecond);

void BM_Tweens1000(benchmark::State& state) {
  auto engine = MakeEngine();
  eng::GameObject* root = eng::GameObject::Create("Root");
  float sum = 0;
  // Each of the four kinds gets 250 tweens. They last 1,000,000 s, about 60 million frames of 1/60
  // s, so none ends during the loop. Every object gets a Text, needed by its tween or not, to
  // match the scene of BM_IdleFrame.
  for (int i = 0; i < 1000; ++i) {
    eng::GameObject* g = eng::GameObject::Create(Name("T", i), &root->transform());
    auto* text = g->AddComponent<eng::Text>();
    switch (i % 4) {
      case 0: eng::Tween::Alpha(*text, 0, 1e6f).SetEase(eng::Ease::InOutQuad); break;
      case 1: eng::Tween::Scale(g->transform(), {2, 2, 2}, 1e6f).SetIgnoreTimeScale(); break;
      case 2: eng::Tween::Value(0, 1, 1e6f, [&sum](float v) { sum += v; }); break;
      case 3: eng::Tween::Alpha(*text, 1, 1e6f).SetEase(eng::Ease::OutBack); break;
    }
  }
  // One frame runs untimed, so work done only in the first frame stays out of the result.
  engine->Frame(1.0f / 60);
  for (auto _ : state) engine->Frame(1.0f / 60);  // a frame of an otherwise idle scene
  state.counters["running"] = eng::Tween::RunningCount();
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Tweens1000)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
  auto engine = MakeEngine();
  eng::GameObject* root = eng::GameObject::Create("Root");
  for (int i = 0; i < 1000; ++i) eng::GameObject::Create(Name("T", i), &root->transform())->AddComponent<eng::Text>();
  for (auto _ : state) engine->Frame(1.0f / 60);  // the same scene without tweens, for comparison
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
