/*
 * Turns the object tree under the active root canvases into a flat list of nodes, then answers
 * everything from that list: hit tests, drawing, keyboard order and part of the dump. FrameBegin
 * marks the list stale, and the first reader in the frame rebuilds it through EnsureLayout. Visit
 * fills it parent first, so its order is both drawing order and Tab order. Pointer and navigation
 * handling share the selection and the steering flag, which decides whether the focus ring shows.
 * Elements kept between frames are held as Ref and read again after callbacks, since a callback
 * may destroy them.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/engine/CommandLine.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/ContentSizeFitter.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/Pictures.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"

namespace eng {
namespace {

UiSystem* g_ui = nullptr;
bool g_dumpUi = false;

[[maybe_unused]] const bool registered = Engine::RegisterSubsystem([] { return std::make_unique<UiSystem>(); });

// The option only sets a flag, as the tree is worth printing once the run is over; the finish hook
// is registered only if adding the option succeeded.
[[maybe_unused]] const bool dumpOption =
    CommandLine::Add({"--dump-ui", "", "after the run, print the visible UI tree", [](const std::string&) {
                        g_dumpUi = true;
                        return std::string();
                      }}) &&
    CommandLine::OnFinish([] {
      if (UiSystem* ui = UiSystem::Get(); ui && g_dumpUi) std::fputs(ui->Dump().c_str(), stdout);
    });

// Climbs from the hit object to the root and returns the first live, enabled component that takes
// one of the events in `what`. A label inside a button therefore leads to the button. A null hit
// gives null.
UiElement* FindHandler(GameObject* hit, unsigned what) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (c->alive() && c->enabled())
        if (auto* u = dynamic_cast<UiElement*>(c.get()); u && (u->handles() & what)) return u;
  return nullptr;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color StateColor(const Selectable& s) {
  const ColorBlock& c = s.colors;
  Color base = c.normalColor;
  switch (s.state()) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: base = c.highlightedColor; break;
    case SelectionState::Pressed: base = c.pressedColor; break;
    case SelectionState::Selected: base = c.selectedColor; break;
    case SelectionState::Disabled: base = c.disabledColor; break;
  }
  float m = c.colorMultiplier;
  // Clamped after the multiplier, so a channel of 0.8 with a multiplier of 2 ends at 1. Alpha is
  // multiplied as well.
  return {Clamp01(base.r * m), Clamp01(base.g * m), Clamp01(base.b * m), Clamp01(base.a * m)};
}

std::string PathOf(const GameObject& g) {
  std::string path = g.name;
  for (Transform* t = g.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  return buf;
}

}  // namespace

UiSystem::UiSystem() { g_ui = this; }
UiSystem::~UiSystem() {
  // A system created later may already have taken the pointer over; then it must stay.
  if (g_ui == this) g_ui = nullptr;
}

UiSystem* UiSystem::Get() { return g_ui; }

void UiSystem::SetScreenSize(Vec2 pixels) {
  // At least one pixel each way, so the layout never works with an empty or negative screen.
  Vec2 size{std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
  if (size.x != screen_.x || size.y != screen_.y) stale_ = true;
  screen_ = size;
}

void UiSystem::AddCanvas(Canvas& c) {
  // Removing first keeps a canvas from being listed twice, which would lay out and draw it twice.
  // Adding it again moves it to the end, which decides its place among canvases of equal sorting
  // order.
  RemoveCanvas(c);
  canvases_.emplace_back(&c);
}

void UiSystem::RemoveCanvas(Canvas& c) {
  // Entries whose canvas is gone are dropped in the same sweep.
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

Selectable* UiSystem::selected() const { return selected_.get(); }

void UiSystem::SetSelected(Selectable* s) {
  if (selected_.get() == s) return;
  Selectable* old = selected_.get();
  // Assigned before the callbacks, so OnDeselect already sees the new selection. If OnDeselect
  // selects something else, the check below skips OnSelect for `s`, which is no longer the
  // selected one.
  selected_ = s;
  if (old) old->OnDeselect();
  if (s && selected_.get() == s) s->OnSelect();
}

// ---- layout ---------------------------------------------------------------------------------

UiSystem::Parts UiSystem::Scan(const GameObject& g) {
  // Gathers what the layout needs from one object in a single pass. The first enabled component of
  // each kind counts, while a rect transform counts even when disabled. The casts rely on the kind
  // bits telling the true type, so a class must pass only bits that match its bases.
  Parts p;
  for (auto& c : g.components()) {
    if (!c->alive()) continue;
    auto* u = dynamic_cast<UiElement*>(c.get());
    if (!u) continue;
    unsigned k = u->kind();
    if (k & UiElement::kRect) {
      p.rect = static_cast<RectTransform*>(u);
      continue;
    }
    if (!u->enabled()) continue;
    if ((k & UiElement::kGraphic) && !p.graphic) p.graphic = static_cast<Graphic*>(u);
    if ((k & UiElement::kCanvasGroup) && !p.group) p.group = static_cast<CanvasGroup*>(u);
    if ((k & UiElement::kLayoutGroup) && !p.layout) p.layout = static_cast<LayoutGroup*>(u);
    if ((k & UiElement::kSizeFitter) && !p.fitter) p.fitter = static_cast<ContentSizeFitter*>(u);
    if ((k & UiElement::kLayoutElement) && !p.element) p.element = static_cast<LayoutElement*>(u);
    if ((k & UiElement::kSelectable) && !p.selectable) p.selectable = static_cast<Selectable*>(u);
    if (k & UiElement::kClip) p.clips = true;
  }
  return p;
}

Vec2 UiSystem::PreferredSize(const GameObject& g, const Parts& p, Vec2 currentSize) const {
  // In canvas units. Later sources win: sizeDelta, then the fitter's axes, then the layout
  // element. A negative preferred width or height means not set, so with a sizeDelta of 100 x 40
  // and only preferredWidth = 200 the result is 200 x 40.
  Vec2 size = p.rect ? p.rect->sizeDelta : Vec2{};
  // A fitter needs a layout group on the same object to measure the children. The recursion lets
  // nested fitted groups size themselves from the inside out, before anything is placed.
  if (p.fitter && p.layout) {
    std::vector<LayoutChild> kids;
    for (Transform* t : g.transform().children()) {
      GameObject& c = t->gameObject();
      if (!c.activeInHierarchy()) continue;
      Parts cp = Scan(c);
      if (!cp.rect || (cp.element && cp.element->ignoreLayout)) continue;
      kids.push_back({cp.rect, PreferredSize(c, cp, cp.rect->sizeDelta), {}});
    }
    Vec2 fit = p.layout->PreferredSize(kids, currentSize);
    if (p.fitter->horizontalFit == FitMode::PreferredSize) size.x = fit.x;
    if (p.fitter->verticalFit == FitMode::PreferredSize) size.y = fit.y;
  }
  if (p.element && p.element->preferredWidth >= 0) size.x = p.element->preferredWidth;
  if (p.element && p.element->preferredHeight >= 0) size.y = p.element->preferredHeight;
  return size;
}

Rect UiSystem::Place(const GameObject& g, const Parts& p, const Rect& parent, Vec2 scale) const {
  const RectTransform& rt = *p.rect;
  // The anchors span a box inside the parent, and sizeDelta is added to its size. Example along x:
  // a parent at 0 and 1000 wide, both anchors 0.5, pivot 0.5, sizeDelta 200, anchoredPosition 10
  // and scale 2 give w = 400, a pivot at 500 + 20 = 520 and a left edge at 320.
  float x0 = parent.x + rt.anchorMin.x * parent.width, x1 = parent.x + rt.anchorMax.x * parent.width;
  float y0 = parent.y + rt.anchorMin.y * parent.height, y1 = parent.y + rt.anchorMax.y * parent.height;
  float w = (x1 - x0) + rt.sizeDelta.x * scale.x;
  float h = (y1 - y0) + rt.sizeDelta.y * scale.y;
  if (p.fitter && p.layout) {
    // The size goes back to canvas units for the measurement and the answer returns to pixels.
    // This must come before the edges are computed, since they depend on the final size through
    // the pivot.
    Vec2 pref = PreferredSize(g, p, {w / scale.x, h / scale.y});
    if (p.fitter->horizontalFit == FitMode::PreferredSize) w = pref.x * scale.x;
    if (p.fitter->verticalFit == FitMode::PreferredSize) h = pref.y * scale.y;
  }
  Vec3 lp = g.transform().localPosition();
  float px = x0 + (x1 - x0) * rt.pivot.x + (rt.anchoredPosition.x + lp.x) * scale.x;
  float py = y0 + (y1 - y0) * rt.pivot.y + (rt.anchoredPosition.y + lp.y) * scale.y;
  return {px - rt.pivot.x * w, py - rt.pivot.y * h, w, h};
}

void UiSystem::Visit(GameObject& g, const Parts& p, const Rect& rect, Vec2 scale, Inherited in) {
  // `in` is this call's own copy, so what the group changes reaches this object and its
  // descendants but not its siblings.
  if (p.group) {
    // Ignoring the parent groups resets only what groups control; the clip and the canvas are
    // still inherited.
    if (p.group->ignoreParentGroups) in.alpha = 1, in.interactable = true, in.blocks = true;
    in.alpha *= p.group->alpha;
    in.interactable = in.interactable && p.group->interactable;
    in.blocks = in.blocks && p.group->blocksRaycasts;
  }
  if (p.rect) {
    p.rect->rect_ = rect;
    p.rect->pixelScale_ = scale;
  }
  if (p.selectable) {
    // Set before SyncVisuals and StateColor, so both work with this pass's group state rather than
    // the last one's.
    p.selectable->groupsAllow_ = in.interactable;
    p.selectable->SyncVisuals();
    if (Graphic* target = p.selectable->targetGraphic.get())
      target->SetTint(p.selectable->colorTint ? StateColor(*p.selectable) : Color{});
  }
  // Added before the children, which puts them later in the list and so on top. The node also
  // takes the clip as it was before this object's own, so a clipping element cuts its children but
  // not itself.
  nodes_.push_back({&g, p.graphic, p.selectable, rect, scale.y, in});
  if (p.clips) {
    // Nested clips only shrink: a child shows where every clipping ancestor overlaps.
    in.clip = in.clipped ? in.clip.Intersect(rect) : rect;
    in.clipped = true;
  }

  struct Kid {
    GameObject* object;
    Parts parts;
    int laidOut;  // index in `laid`, -1 when it places itself
  };
  // All children are gathered before any is visited, because the layout group needs the whole set
  // with its preferred sizes to place even the first one. Children without a rect, or marked
  // ignoreLayout, stay out of that set.
  std::vector<Kid> kids;
  std::vector<LayoutChild> laid;
  for (Transform* t : g.transform().children()) {
    GameObject& c = t->gameObject();
    if (!c.activeInHierarchy()) continue;
    Kid k{&c, Scan(c), -1};
    if (p.layout && k.parts.rect && !(k.parts.element && k.parts.element->ignoreLayout)) {
      k.laidOut = int(laid.size());
      laid.push_back({k.parts.rect, PreferredSize(c, k.parts, k.parts.rect->sizeDelta), {}});
    }
    kids.push_back(k);
  }
  // Fills in `placed` for each entry; the loop below finds its entry again through `laidOut`.
  if (!laid.empty()) p.layout->Arrange(rect, scale, laid);

  for (Kid& k : kids) {
    if (!k.object->alive()) continue;  // a SyncVisuals callback may have destroyed it
    // A plain object between elements is transparent to the layout: its children are placed in the
    // parent's rect, at the parent's scale.
    if (!k.parts.rect) {
      Visit(*k.object, k.parts, rect, scale, in);
      continue;
    }
    Rect r = k.laidOut >= 0 ? laid[size_t(k.laidOut)].placed : Place(*k.object, k.parts, rect, scale);
    // The transform's scale works about the pivot and carries over to the children.
    Vec3 ls = k.object->transform().localScale();
    Vec2 pivot = k.parts.rect->pivot;
    // Example: a rect at 0, 100 wide, with pivot 0.5 and a scale of 0.5 has its pivot at 50, which
    // stays put, so it becomes 50 wide starting at 25.
    float px = r.x + pivot.x * r.width, py = r.y + pivot.y * r.height;
    Rect scaled{px - pivot.x * r.width * ls.x, py - pivot.y * r.height * ls.y, r.width * ls.x, r.height * ls.y};
    // A negative scale mirrors the rect and would leave a negative width, which contains no point.
    // With pivot 0, width 100 and scale -1, the rect 0, -100 wide becomes -100, 100 wide.
    if (scaled.width < 0) scaled.x += scaled.width, scaled.width = -scaled.width;
    if (scaled.height < 0) scaled.y += scaled.height, scaled.height = -scaled.height;
    Visit(*k.object, k.parts, scaled, {scale.x * std::fabs(ls.x), scale.y * std::fabs(ls.y)}, in);
  }
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (auto& r : canvases_) {
    Canvas* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // The search starts at the parent so that a canvas does not find itself. Nested canvases are
    // reached through their outer one, and listing them here would lay them out twice.
    Transform* parent = c->transform().parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;  // part of an outer canvas
    roots.push_back(c);
  }
  // Stable, so canvases with the same sorting order keep the order in which they were added.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

float UiSystem::ReservedTop(const std::vector<Canvas*>& roots) const {
  const Rect screen{0, 0, screen_.x, screen_.y};
  float reserved = 0;
  for (Canvas* c : roots) {
    if (!c->reservesTop) continue;
    // Runs before the real pass, because that needs the result for its canvas heights. Each active
    // direct child is placed on the full screen and the lowest bottom edge counts: on a 720 pixel
    // screen, a bar whose bottom is at y = 660 reserves 60.
    float s = c->ScaleFor(screen_);
    for (Transform* t : c->transform().children()) {
      GameObject& child = t->gameObject();
      if (!child.activeInHierarchy()) continue;
      Parts p = Scan(child);
      if (p.rect) reserved = std::max(reserved, screen_.y - Place(child, p, screen, {s, s}).y);
    }
  }
  return std::clamp(reserved, 0.0f, screen_.y);
}

void UiSystem::UpdateLayout() {
  stale_ = false;  // before the pass: what it calls may read rects
  nodes_.clear();
  std::vector<Canvas*> roots = RootCanvases();
  const float reserved = ReservedTop(roots);
  for (Canvas* c : roots) {
    float s = c->ScaleFor(screen_);
    Inherited in;
    in.canvas = c;
    // The rect still starts at y = 0, so a safe-area canvas gives up height at the top only.
    float height = c->safeArea ? screen_.y - reserved : screen_.y;
    Visit(c->gameObject(), Scan(c->gameObject()), {0, 0, screen_.x, height}, {s, s}, in);
  }
}

GameObject* UiSystem::Raycast(Vec2 p) {
  EnsureLayout();
  // Backwards, since later nodes are drawn on top. Colour and alpha are not looked at: a fully
  // transparent graphic that is a raycast target still takes the hit.
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Node& n = nodes_[i];
    if (!n.graphic || !n.graphic->raycastTarget || !n.state.blocks) continue;
    if (!n.rect.Contains(p) || (n.state.clipped && !n.state.clip.Contains(p))) continue;
    return n.object;
  }
  return nullptr;
}

DrawItem UiSystem::FocusRing(const Node& n) const {
  DrawItem d;
  d.object = n.object;
  // At pixelScale 1 the ring is 4 pixels wide and the rect grows by a gap of 2 on each side; at
  // 0.5 it would be 2 wide, so the minimum of 3 applies.
  d.ring = std::max(3.0f, 4 * n.pixelScale);
  float gap = d.ring * 0.5f;
  d.rect = {n.rect.x - gap, n.rect.y - gap, n.rect.width + 2 * gap, n.rect.height + 2 * gap};
  // Round the ring's corners as much as the face's sliced ones, so it hugs a rounded button.
  const Graphic* face = n.selectable->targetGraphic ? n.selectable->targetGraphic.get() : n.graphic;
  if (auto* image = dynamic_cast<const Image*>(face); image && image->imageType == ImageType::Sliced) {
    const RectOffset& b = image->border;
    // One radius serves all four corners, so the smallest border decides. A border of 12 with both
    // scales at 1 and a gap of 2 gives a radius of 14.
    float corner = float(std::max(0, std::min({b.left, b.right, b.top, b.bottom})));
    if (corner > 0) d.ringRadius = corner * image->sliceScale * n.pixelScale + gap;
  }
  d.color = {1, 0.84f, 0.1f, n.state.alpha};  // the yellow of the game's highlights
  d.clipped = n.state.clipped;
  d.clip = n.state.clip;
  d.sortingOrder = n.state.canvas->sortingOrder;
  return d;
}

std::vector<DrawItem> UiSystem::DrawList() {
  UpdateLayout();
  std::vector<DrawItem> items;
  // No ring unless the keys steer and the selection can be navigated to. UpdateLayout has just
  // run, so the EnsureLayout inside Navigable does not rebuild the nodes.
  Selectable* focus = steering_ && selected_ && selected_->focusRing && Navigable(selected_.get()) ? selected_.get() : nullptr;
  const Node* ringNode = nullptr;
  for (const Node& n : nodes_) {
    // The ring goes on once the focused element's children are drawn.
    if (ringNode && !n.object->transform().IsChildOf(ringNode->object->transform())) {
      items.push_back(FocusRing(*ringNode));
      ringNode = nullptr;
    }
    // Noted before the checks below can skip the node, so a focused element without a visible
    // graphic still gets its ring.
    if (focus && n.selectable == focus) ringNode = &n;
    const Graphic* g = n.graphic;
    if (!g) continue;
    DrawItem d;
    d.object = n.object;
    d.rect = n.rect;
    d.color = Multiply(g->color, g->tint());
    d.color.a *= n.state.alpha;
    d.clipped = n.state.clipped;
    d.clip = n.state.clip;
    d.sortingOrder = n.state.canvas->sortingOrder;
    d.pixelScale = n.pixelScale;
    // Tested after the tint and group alpha are applied, so a subtree faded to 0 adds no items.
    if (d.color.a <= 0 || n.rect.width <= 0 || n.rect.height <= 0) continue;
    if (auto* image = dynamic_cast<const Image*>(g)) {
      if (image->filled() && image->fillAmount <= 0) continue;
      d.image = image;
      if (Pictures::Get(image->sprite).ok) d.picture = image->sprite;
    } else if (auto* text = dynamic_cast<const Text*>(g)) {
      if (text->text.empty()) continue;
      d.text = text;
      d.fontSize = float(text->fontSize) * n.pixelScale;
    } else {
      continue;
    }
    items.push_back(std::move(d));
  }
  // The focused element or one of its descendants was the last node, so nothing after it triggered
  // the ring in the loop.
  if (ringNode) items.push_back(FocusRing(*ringNode));
  return items;
}

// ---- input ----------------------------------------------------------------------------------

bool UiSystem::Navigable(const Selectable* s) {
  // Cheap checks first; the layout is made only for a candidate that passes them.
  if (!s || !s->isActiveAndEnabled() || !s->IsInteractable()) return false;
  EnsureLayout();
  // The canvas is known only from the node, so a selectable that the last layout did not reach is
  // not navigable.
  for (const Node& n : nodes_)
    if (n.selectable == s) return n.state.canvas->navigation;
  return false;
}

void UiSystem::SetHovered(Selectable* s) {
  if (hovered_.get() == s) return;
  if (Selectable* old = hovered_.get()) old->hovered_ = false;
  hovered_ = s;
  if (s) s->hovered_ = true;
}

void UiSystem::ProcessPointer() {
  Vec2 pos = Input::mousePosition();
  bool down = Input::GetMouseButton(0);
  const std::vector<Touch>& touches = Input::touches();
  // The first touch replaces the mouse entirely. An ended touch reads as not down but still gives
  // its position, so the release lands where the finger left.
  if (!touches.empty()) {
    pos = touches.front().position;
    down = touches.front().phase != Touch::Phase::Ended;
  }
  PointerEvent e{pos, pos - lastPosition_, pressPosition_, Input::scrollDelta()};
  // A pointer that has never moved, pressed or touched is not over anything yet.
  pointerSeen_ = pointerSeen_ || down || wasDown_ || !touches.empty() || e.delta.x != 0 || e.delta.y != 0 || e.scroll != 0;
  // Returning before the raycast also spares a run without a pointer the layout.
  if (!pointerSeen_) return;
  GameObject* hit = Raycast(pos);
  SetHovered(dynamic_cast<Selectable*>(FindHandler(hit, UiElement::kPress)));

  if (down && !wasDown_) {
    pressPosition_ = e.pressPosition = pos;
    // Both are chosen once, at the press, and kept until the release, so a drag goes on when the
    // pointer leaves the element. They may be different: a button inside a list takes the press
    // and the list the drag.
    press_ = FindHandler(hit, UiElement::kPress | UiElement::kClick);
    drag_ = FindHandler(hit, UiElement::kDrag);
    eligibleForClick_ = true;
    dragging_ = false;
    auto* pressed = dynamic_cast<Selectable*>(press_.get());
    steering_ = false;
    // The old selection goes before OnPointerDown, so an element that selects itself there stays
    // selected. A press on nothing selectable clears the selection. An element that is already
    // selected gets no deselect and select in between.
    if (pressed != selected()) SetSelected(nullptr);
    if (UiElement* p = press_.get()) p->OnPointerDown(e);
    if (pressed && selected() == pressed && !Navigable(pressed) && !dynamic_cast<InputField*>(pressed))
      SetSelected(nullptr);  // canvases without navigation keep no selection for the keys to act on
  } else if (down && wasDown_) {
    UiElement* d = drag_.get();
    // The floor of 1e-3 makes even an element without a threshold wait for real movement, so a
    // still press on it begins no drag.
    float threshold = d && !d->usesDragThreshold() ? 0.0f : dragThreshold;
    if (d && !dragging_ && (pos - pressPosition_).Length() >= std::max(threshold, 1e-3f)) {
      dragging_ = true;
      d->OnBeginDrag(e);
      // When the drag belongs to another element, the pressed one is released now and loses its
      // click. When it is the same element, its release and click wait for the real pointer up.
      if (press_.get() != d) {
        if (UiElement* p = press_.get()) p->OnPointerUp(e);
        eligibleForClick_ = false;
      }
    }
    // Also runs in the frame the drag begins, so the first movement is not lost. `drag_` is read
    // again because OnBeginDrag may have destroyed the element.
    if (dragging_ && (e.delta.x != 0 || e.delta.y != 0))
      if (UiElement* dd = drag_.get()) dd->OnDrag(e);
  } else if (!down && wasDown_) {
    if (UiElement* p = press_.get()) {
      // If the click was cancelled, OnPointerUp was already sent when the drag began; this check
      // keeps it from being sent twice.
      if (eligibleForClick_) p->OnPointerUp(e);
      // `press_` is tested again because OnPointerUp may have destroyed the element; the release
      // must then lead to the same handler the press found.
      if (eligibleForClick_ && press_ && FindHandler(hit, UiElement::kClick) == p) p->OnPointerClick(e);
    }
    if (dragging_)
      if (UiElement* d = drag_.get()) d->OnEndDrag(e);
    press_ = nullptr;
    drag_ = nullptr;
    dragging_ = false;
  }
  // The wheel needs no press and works during one too; it goes to whatever lies under the pointer
  // now, not to the pressed element.
  if (e.scroll != 0)
    if (UiElement* s = FindHandler(Raycast(pos), UiElement::kScrollWheel)) s->OnScroll(e);
  lastPosition_ = pos;
  wasDown_ = down;
}

void UiSystem::ProcessNavigation() {
  Selectable* current = selected();
  if (auto* field = dynamic_cast<InputField*>(current); field && field->isFocused()) {
    field->ProcessInput();
    // Forgetting the axes means that a direction still held when the field lets go counts as a
    // fresh press.
    lastHorizontal_ = lastVertical_ = 0;
    return;
  }
  float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
  // One step per push: an axis going from 0.2 to 0.7 gives 1, and staying at 0.7 gives 0 until it
  // has dropped below 0.5 again.
  int dx = std::fabs(h) >= 0.5f && std::fabs(lastHorizontal_) < 0.5f ? (h > 0 ? 1 : -1) : 0;
  int dy = std::fabs(v) >= 0.5f && std::fabs(lastVertical_) < 0.5f ? (v > 0 ? 1 : -1) : 0;
  lastHorizontal_ = h;
  lastVertical_ = v;
  bool tab = Input::GetKeyDown(Key::Tab), submit = Input::GetKeyDown(Key::Return);
  if (!dx && !dy && !tab && !submit) return;
  // A selection the game or a click made wears no ring yet: the first move only shows where the
  // focus is, as on a screen where nothing was selected, so the player's first press skips nothing.
  bool hidden = !steering_ && Navigable(current) && current->focusRing;
  steering_ = true;
  // Return is let through, so it acts on a selected element at once even when no ring was showing.
  if (hidden && !submit) return;
  EnsureLayout();

  std::vector<Selectable*> order;
  for (const Node& n : nodes_)
    if (n.selectable && Navigable(n.selectable)) order.push_back(n.selectable);
  // With no usable selection, a move or Tab starts at the first element in node order, while
  // Return does nothing.
  if (!Navigable(current)) {
    if ((dx || dy || tab) && !order.empty()) SetSelected(order.front());
    return;
  }
  if (submit) {
    current->OnSubmit();
    return;
  }
  if (tab) {
    auto it = std::find(order.begin(), order.end(), current);
    bool back = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    // `current` is navigable, so it is in `order` and the index is valid. Adding the size before
    // subtracting keeps the unsigned sum from wrapping: among 3 elements, going back from 0 gives
    // (0 + 3 - 1) % 3 = 2.
    size_t i = size_t(it - order.begin());
    SetSelected(order[back ? (i + order.size() - 1) % order.size() : (i + 1) % order.size()]);
    return;
  }
  // The element gets the move first and can keep it for itself by returning true.
  if (current->OnMove(dx, dy)) return;
  // The nearest element in that direction, favouring those straight ahead.
  Vec2 from = current->rectTransform().rect().center();
  Vec2 dir{float(dx), float(dy)};
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : order) {
    if (s == current) continue;
    Vec2 d = s->rectTransform().rect().center() - from;
    float dot = d.x * dir.x + d.y * dir.y;
    float len2 = d.x * d.x + d.y * d.y;
    // Drops what lies behind or exactly sideways, and avoids dividing by zero for elements with
    // the same centre.
    if (dot <= 0 || len2 <= 0) continue;
    // Closeness and alignment in one number. Moving right, an element at (100, 0) scores 100 /
    // 10000 = 0.01 and one at (100, 100) only 0.005, so one straight ahead at 150, with 0.0067,
    // still beats the diagonal one.
    float score = dot / len2;
    if (score > bestScore) best = s, bestScore = score;
  }
  if (best) SetSelected(best);
}

void UiSystem::FrameBegin() {
  // Marked first, so the input below is tested against this frame's layout. The pointer goes
  // before navigation, so keys pressed in the same frame act on the selection the click left.
  stale_ = true;
  ProcessPointer();
  ProcessNavigation();
}

// ---- dump -----------------------------------------------------------------------------------

std::string UiSystem::Dump() {
  UpdateLayout();
  std::unordered_map<const GameObject*, const Node*> nodeOf;
  for (const Node& n : nodes_) nodeOf[n.object] = &n;
  std::string out;
  // Walks the hierarchy rather than the nodes, because inactive objects have no node but still get
  // a line, without alpha and rect.
  std::function<void(const GameObject&, int)> visit = [&](const GameObject& g, int depth) {
    std::string line(size_t(depth) * 2, ' ');
    line += PathOf(g);
    line += g.activeInHierarchy() ? " active=true" : " active=false";
    auto it = nodeOf.find(&g);
    const Node* n = it == nodeOf.end() ? nullptr : it->second;
    if (auto* s = g.GetComponent<Selectable>()) line += s->IsInteractable() ? " interactable=true" : " interactable=false";
    if (auto* t = g.GetComponent<Text>()) line += " text=" + Quote(t->text);
    if (auto* f = g.GetComponent<InputField>()) line += " input=" + Quote(f->text) + (f->isFocused() ? " focused" : "");
    if (auto* img = g.GetComponent<Image>()) {
      if (img->filled()) line += " fill=" + Number(img->fillAmount);
      if (!img->sprite.empty()) line += " picture=" + img->sprite;
    }
    if (auto* t = g.GetComponent<Toggle>()) line += t->isOn ? " on=true" : " on=false";
    if (auto* s = g.GetComponent<Slider>()) line += " value=" + Number(s->value);
    if (auto* s = g.GetComponent<ScrollRect>()) line += " scroll=" + Number(s->verticalNormalizedPosition());
    if (n) {
      // A graphic that is switched off shows nothing: alpha 0.
      float a = n->state.alpha;
      if (n->graphic) a *= n->graphic->color.a * n->graphic->tint().a;
      else if (g.GetComponent<Graphic>()) a = 0;
      line += " alpha=" + Number(a);
      // Clipped means that no area is left inside the clip; an element that is partly visible is
      // not marked.
      if (n->state.clipped && n->state.clip.Intersect(n->rect).width * n->state.clip.Intersect(n->rect).height <= 0)
        line += " clipped";
      char rect[96];
      std::snprintf(rect, sizeof rect, " rect=%.0f,%.0f,%.0fx%.0f", double(n->rect.x), double(n->rect.y),
                    double(n->rect.width), double(n->rect.height));
      line += rect;
    }
    out += line + "\n";
    if (!g.activeInHierarchy()) return;
    for (Transform* c : g.transform().children()) visit(c->gameObject(), depth + 1);
  };
  for (Canvas* c : RootCanvases()) visit(c->gameObject(), 0);
  return out;
}

}  // namespace eng
