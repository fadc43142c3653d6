#pragma once
// An element the player works: it can be interactable or not (also through canvas groups above
// it), selected by the pointer or by keyboard and gamepad navigation, and tints its graphic by
// its state (normal, highlighted, pressed, selected, disabled).
#include "platform/engine/Object.hpp"
#include "platform/ui/Graphic.hpp"

namespace eng {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  static void Reflect(RecordBuilder<ColorBlock>& t) {
    t.field("normalColor", &ColorBlock::normalColor).field("highlightedColor", &ColorBlock::highlightedColor);
    t.field("pressedColor", &ColorBlock::pressedColor).field("selectedColor", &ColorBlock::selectedColor);
    t.field("disabledColor", &ColorBlock::disabledColor).field("colorMultiplier", &ColorBlock::colorMultiplier);
  }
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public UiElement {
 public:
  bool interactable = true;
  bool colorTint = true;  // tint `targetGraphic` by state
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // the graphic on its own object when unset
  bool focusRing = true;       // false where the screen marks the selection its own way

  // Its own flag and every canvas group above it (as of this frame's layout).
  bool IsInteractable() const;
  SelectionState state() const;
  bool IsSelected() const;
  // Makes it the element that navigation and the submit key act on.
  void Select();

  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // The submit key (Return, a gamepad's confirm button) while selected.
  virtual void OnSubmit() {}
  // A navigation step while selected; true when the element used it (a slider's value).
  virtual bool OnMove(int /*dx*/, int /*dy*/) { return false; }
  // Brings what it shows in line with its values, once per layout pass, before its children
  // are laid out (values may be written directly by code).
  virtual void SyncVisuals() {}

  unsigned handles() const override { return kPress; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void Awake() override;
  void OnDisable() override;

 protected:
  Selectable() : UiElement(kSelectable) {}

 private:
  friend class UiSystem;
  bool groupsAllow_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace eng

ENG_ENUM(eng::SelectionState, Normal, Highlighted, Pressed, Selected, Disabled);
