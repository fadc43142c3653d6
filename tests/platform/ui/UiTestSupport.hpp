#pragma once
// Screens built in code for the UI tests: a canvas at one pixel per unit and boxes placed by
// their bottom-left corner, so expected rects read straight off the test.
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/TestEngine.hpp"

namespace uitest {

// Clears what earlier tests left in the process-wide input state.
inline void ResetInput() {
  eng::Input::ReleaseAll();
  eng::Input::SetMousePosition({-100, -100});
  eng::Input::EndFrame();
}

struct UiFixture : test::EngineFixture {
  UiFixture() { ResetInput(); }
  ~UiFixture() { ResetInput(); }
};

inline eng::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
  eng::GameObject* g = eng::GameObject::Create(name);
  auto* c = g->AddComponent<eng::Canvas>();
  c->scaleMode = eng::CanvasScaleMode::ConstantPixelSize;
  c->sortingOrder = sortingOrder;
  return g;
}

inline eng::RectTransform* Place(eng::GameObject* g, float x, float y, float w, float h) {
  auto* r = g->GetComponent<eng::RectTransform>();
  if (!r) r = g->AddComponent<eng::RectTransform>();
  r->anchorMin = r->anchorMax = r->pivot = {0, 0};
  r->sizeDelta = {w, h};
  r->anchoredPosition = {x, y};
  return r;
}

inline eng::GameObject* MakeBox(eng::GameObject* parent, const std::string& name, float x, float y, float w, float h) {
  eng::GameObject* g = eng::GameObject::Create(name, &parent->transform());
  Place(g, x, y, w, h);
  g->AddComponent<eng::Image>();
  return g;
}

inline eng::Button* MakeButton(eng::GameObject* parent, const std::string& name, float x, float y, float w, float h,
                               int* clicks) {
  eng::GameObject* g = MakeBox(parent, name, x, y, w, h);
  auto* b = g->AddComponent<eng::Button>();
  if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
  return b;
}

}  // namespace uitest
