#pragma once
// The base of every on-screen element component (rect transforms, images, texts, buttons,
// lists...). The UI system lays canvases out and routes pointer, keyboard and gamepad input to
// these components without a window: everything here works in headless runs.
//
// Screen coordinates are pixels with the origin at the bottom-left, y up, as eng::Input reports
// the pointer.
#include <nlohmann/json.hpp>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

// Two-component values in layouts are [x, y].
template <>
struct Codec<Vec2> {
  static void Read(const json& j, Vec2& v, LoadContext& c) { ReadFloats(j, &v.x, 2, 2, c); }
  static json Write(const Vec2& v, SaveContext&) { return json::array({v.x, v.y}); }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included on the left and bottom only, so two touching rects never both contain a point.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  Rect Intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

// Four side widths: padding of layout groups (canvas units), borders of sliced pictures (pixels).
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  static void Reflect(RecordBuilder<RectOffset>& t) {
    t.field("left", &RectOffset::left).field("right", &RectOffset::right);
    t.field("top", &RectOffset::top).field("bottom", &RectOffset::bottom);
  }
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// Horizontal (0 left, 0.5 centre, 1 right) and vertical (1 top, 0.5 middle, 0 bottom) share of an anchor.
Vec2 AnchorFraction(TextAnchor a);

struct PointerEvent {
  Vec2 position;       // where the pointer is now
  Vec2 delta;          // movement since the last event, in pixels
  Vec2 pressPosition;  // where it went down
  float scroll = 0;    // wheel notches, positive away from the player
};

class RectTransform;

class UiElement : public Component {
 public:
  // What an element is, so the layout pass needs no casts.
  enum Kind : unsigned {
    kRect = 1, kGraphic = 2, kCanvasGroup = 4, kLayoutGroup = 8, kSizeFitter = 16, kClip = 32,
    kCanvas = 64, kSelectable = 128, kLayoutElement = 256, kScroll = 512
  };
  // Pointer events an element takes; the event goes to the first element that takes it, from
  // the hit object up through its parents.
  enum Handles : unsigned { kPress = 1, kClick = 2, kDrag = 4, kScrollWheel = 8 };

  unsigned kind() const { return kind_; }
  virtual unsigned handles() const { return 0; }
  // False: a drag starts on the first movement instead of past the drag threshold (a slider).
  virtual bool usesDragThreshold() const { return true; }

  // The element's rect transform, added when its object has none.
  RectTransform& rectTransform() const;

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnScroll(const PointerEvent&) {}

 protected:
  explicit UiElement(unsigned kind) : kind_(kind) {}

 private:
  unsigned kind_;
};

}  // namespace eng

ENG_ENUM(eng::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
         LowerCenter, LowerRight);
