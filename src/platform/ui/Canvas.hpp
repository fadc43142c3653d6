#pragma once
// A screen-space overlay: its object's rect is the whole screen, in canvas units that scale to
// the real screen from a reference resolution. Canvases draw in ascending `sortingOrder` (ties
// in the order they were enabled), later ones on top; a canvas inside another is part of it.
#include "platform/ui/UiElement.hpp"

namespace eng {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How a screen of another shape than the reference scales it: by a blend of the width's and the
// height's ratios, or (Expand) by the smaller one, so that the whole reference area fits and a
// wider or taller screen gives its spare room to the layout.
enum class CanvasMatchMode { MatchWidthOrHeight, Expand };

class Canvas final : public UiElement {
 public:
  Canvas() : UiElement(kCanvas) {}

  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1280, 720};
  CanvasMatchMode screenMatchMode = CanvasMatchMode::MatchWidthOrHeight;
  // 0 scales with the screen's width, 1 with its height, between them a blend (in log space).
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // for ConstantPixelSize
  // Keyboard and gamepad navigation may select this canvas's buttons (off for a driving HUD,
  // whose arrow keys steer the car).
  bool navigation = true;
  // While active, this canvas keeps the top of the screen down to its lowest direct child's
  // bottom edge for itself (a banner ad's strip); `safeArea` canvases lay out below it.
  bool reservesTop = false;
  // Lays the content out on the screen less what `reservesTop` canvases hold at the top, so a
  // menu's top bar, dialogs and buttons stay clear of a banner (the scale stays the screen's).
  bool safeArea = false;

  // Screen pixels per canvas unit for a screen of this size.
  float ScaleFor(Vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng

ENG_ENUM(eng::CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize);
ENG_ENUM(eng::CanvasMatchMode, MatchWidthOrHeight, Expand);
