#pragma once
// A value between `minValue` and `maxValue`, set by pressing or dragging along the slider (or
// by navigation while selected); `onValueChanged` is raised with the new value (a float) on
// every change. `fillRect` and `handleRect` follow the value: the fill's far anchor and the
// handle's anchors are set to the value's fraction, along `direction`.
#include "platform/ui/Selectable.hpp"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event onValueChanged;

  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(LerpF(minValue, maxValue, n)); }

  unsigned handles() const override { return kPress | kDrag; }
  bool usesDragThreshold() const override { return false; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  bool OnMove(int dx, int dy) override;
  void SyncVisuals() override;
  void OnEnable() override { SyncVisuals(); }

 private:
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 p);
  bool vertical() const { return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom; }
  bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
};

}  // namespace eng

ENG_ENUM(eng::SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
