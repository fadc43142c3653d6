#pragma once
// The UI subsystem. It lays out every canvas for the current screen size and routes the pointer
// (mouse or first touch), the wheel, keyboard and gamepad navigation and typed text to the
// elements, as a player's input would reach them. All of it runs headless.
//
// Layout: each frame's layout is made when something first needs it (the pointer, navigation,
// a rect, pixel scale or interactable read, a hit test), then kept for the rest of the frame;
// drawing and dumps lay out afresh. A headless run without a pointer lays out nothing.
//
// Pointer: a press goes to the first element from the topmost hit graphic up through its parents
// that takes presses (a button, toggle, slider, text input); a release over the same element
// clicks it. Moving `dragThreshold` pixels while pressed starts a drag on the first element
// there that takes drags (a slider at once, a list): a drag that is not the pressed element's
// own cancels the click. Inactive objects, disabled graphics, graphics that are not raycast
// targets, clipped-away parts and subtrees of canvas groups that do not block raycasts are not
// hit; the pointer passes through them to what lies behind.
//
// Navigation: the arrow keys, WASD or a stick (the "Horizontal"/"Vertical" axes) move the
// selection to the nearest interactable element in that direction, Tab to the next one in
// screen order, Return submits the selected one. Nothing is selected until the pointer presses
// a selectable or a navigation input arrives; the first move while no ring shows only shows it
// (on the first element, or on one the game or a click selected). A focused text input takes
// the keys instead.
// While the keys or a pad steer (from a navigation input to the next pointer press), the
// selected element wears a focus ring, drawn over it and its children and under what follows.
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiElement.hpp"

namespace eng {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectTransform;
class Selectable;
class Text;

// One thing to draw, in drawing order (later on top). Everything is final: screen pixels,
// colour with the button tint and every canvas group's alpha applied. The image or text element
// gives the rest (fill kind and amount, alignment, wrapping); it lives until the frame ends.
struct DrawItem {
  const GameObject* object = nullptr;
  const Image* image = nullptr;  // one of these two
  const Text* text = nullptr;
  Rect rect;
  Color color;
  bool clipped = false;
  Rect clip;  // draw only inside this, when clipped
  int sortingOrder = 0;
  std::string picture;  // the image's picture; empty for a plain rect or one that cannot be read
  float fontSize = 0;   // pixels
  float pixelScale = 1; // screen pixels per canvas unit
  float ring = 0;       // > 0: the focus ring, a border this many pixels wide just outside `rect`
  float ringRadius = 0; // the focus ring's outer corner radius in pixels; 0 for square corners
};

class UiSystem final : public Subsystem {
 public:
  UiSystem();
  ~UiSystem() override;
  // The running engine's UI system; null without an engine.
  static UiSystem* Get();

  // The screen (window) size in pixels; 1280 x 720 until the platform layer sets it.
  Vec2 screenSize() const { return screen_; }
  void SetScreenSize(Vec2 pixels);
  float dragThreshold = 10;  // pixels

  // Lays every canvas out now.
  void UpdateLayout();
  // Lays every canvas out unless that was done since the frame began.
  void EnsureLayout() {
    if (stale_) UpdateLayout();
  }
  // The object of the topmost graphic hit at a screen point; null when none.
  GameObject* Raycast(Vec2 screenPoint);
  // What to draw, in order, freshly laid out.
  std::vector<DrawItem> DrawList();
  // The UI tree, one line per object under each canvas: path, active, interactable, text, fill,
  // picture, toggle, slider and list values, final alpha (0 for a graphic switched off), screen
  // rect, and "clipped" when a list hides it. Inactive objects are listed without their children.
  std::string Dump();

  Selectable* selected() const;
  void SetSelected(Selectable* s);

  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);

  void FrameBegin() override;

 private:
  struct Parts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    Selectable* selectable = nullptr;
    bool clips = false;
  };
  struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    Canvas* canvas = nullptr;
  };
  struct Node {
    GameObject* object;
    Graphic* graphic;
    Selectable* selectable;
    Rect rect;
    float pixelScale;  // vertical pixels per canvas unit
    Inherited state;
  };

  static Parts Scan(const GameObject& g);
  Vec2 PreferredSize(const GameObject& g, const Parts& p, Vec2 currentSize) const;
  Rect Place(const GameObject& g, const Parts& p, const Rect& parent, Vec2 scale) const;
  void Visit(GameObject& g, const Parts& p, const Rect& rect, Vec2 scale, Inherited in);
  std::vector<Canvas*> RootCanvases() const;
  // Pixels at the top of the screen that the active `reservesTop` canvases hold.
  float ReservedTop(const std::vector<Canvas*>& roots) const;
  bool Navigable(const Selectable* s);
  void ProcessPointer();
  void ProcessNavigation();
  void SetHovered(Selectable* s);
  DrawItem FocusRing(const Node& n) const;

  Vec2 screen_{1280, 720};
  bool stale_ = true;  // the layout is from before this frame (or the screen size changed)
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Node> nodes_;

  Ref<Selectable> selected_;
  Ref<Selectable> hovered_;
  Ref<UiElement> press_, drag_;
  bool wasDown_ = false, dragging_ = false, eligibleForClick_ = false;
  bool pointerSeen_ = false;  // the pointer has moved, pressed, scrolled or touched since start
  bool steering_ = false;  // the keys or a pad moved the selection since the last pointer press
  Vec2 pressPosition_, lastPosition_;
  float lastHorizontal_ = 0, lastVertical_ = 0;
};

}  // namespace eng
