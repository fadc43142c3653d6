/*
 * Plays a user on the interface: it finds an element by path, turns a fraction of its rect into a
 * screen point, sets the matching input state and runs engine frames so that the UI responds.
 * Press, release and each drag step get their own frame. Clicks and drags go ahead even on a
 * covered element and report that by returning false.
 */
#include "platform/ui/UiDriver.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace eng {

std::optional<Vec2> UiDriver::PointOf(const std::string& path, Vec2 f) {
  GameObject* g = GameObject::Find(path);
  UiSystem* ui = UiSystem::Get();
  if (!g || !ui) return std::nullopt;
  auto* rt = g->GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  ui->UpdateLayout();
  const Rect& r = rt->rect();
  // A rect at (100, 50) of 200 x 80 with fraction (0.5, 0.5) gives (200, 90).
  return Vec2{r.x + r.width * f.x, r.y + r.height * f.y};
}

bool UiDriver::OnTop(const std::string& path, Vec2 at) {
  GameObject* target = GameObject::Find(path);
  GameObject* hit = UiSystem::Get()->Raycast(at);
  // Climbs from what was hit through its parents, so a label inside a button counts as the button.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == target) return true;
  Log::Warning("UiDriver: '" + path + "' is covered by '" + (hit ? hit->name : std::string("nothing")) + "'");
  return false;
}

std::optional<bool> UiDriver::Press(const std::string& path, Vec2 fraction, const char* what) {
  auto at = PointOf(path, fraction);
  if (!at) {
    Log::Warning("UiDriver: no active element '" + path + "' to " + what);
    return std::nullopt;
  }
  bool top = OnTop(path, *at);
  PointerTo(*at);
  PointerDown();
  Frame();
  return top;
}

bool UiDriver::Click(const std::string& path) {
  std::optional<bool> top = Press(path, {0.5f, 0.5f}, "click");
  if (!top) return false;
  PointerUp();
  Frame();
  return *top;
}

bool UiDriver::Drag(const std::string& path, Vec2 from, Vec2 to, int steps) {
  // Both points are fixed before the press, as the drag may move the element itself.
  auto a = PointOf(path, from), b = PointOf(path, to);
  std::optional<bool> top = Press(path, from, "drag");
  if (!top || !a || !b) return false;
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i) {
    // Four steps put the pointer at 0.25, 0.5, 0.75 and 1 of the way, so the last lands on the end
    // point.
    float t = float(i) / float(steps);
    PointerTo({LerpF(a->x, b->x, t), LerpF(a->y, b->y, t)});
    Frame();
  }
  PointerUp();
  Frame();
  return *top;
}

bool UiDriver::Scroll(const std::string& path, float notches) {
  auto at = PointOf(path);
  if (!at) return false;
  PointerTo(*at);
  Input::AddScroll(notches);
  Frame();
  return true;
}

void UiDriver::Type(const std::string& utf8) {
  Input::AddText(utf8);
  Frame();
}

void UiDriver::PressKey(Key k) {
  Input::SetKey(k, true);
  Frame();
  Input::SetKey(k, false);
  Frame();
}

void UiDriver::PointerTo(Vec2 p) { Input::SetMousePosition(p); }
void UiDriver::PointerDown() { Input::SetMouseButton(0, true); }
void UiDriver::PointerUp() { Input::SetMouseButton(0, false); }
void UiDriver::Frame(int count) { Engine::Get().RunFrames(count, kFrame); }

}  // namespace eng
