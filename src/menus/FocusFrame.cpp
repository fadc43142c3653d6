/*
 * Awake finds the canvas group on this object and the selectable on its parent, and LateUpdate
 * then sets the group's alpha from the selection, so the frame object stays active and merely
 * turns transparent.
 */
#include "menus/FocusFrame.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Selectable.hpp"

void FocusFrame::Awake() {
  group_ = GetComponent<eng::CanvasGroup>();
  if (eng::Transform* parent = transform().parent()) button_ = parent->gameObject().GetComponent<eng::Selectable>();
  if (!group_ || !button_)
    eng::Log::Warning("FocusFrame '" + gameObject().name + "' needs a canvas group and a button above it");
  else
    button_->focusRing = false;  // this frame marks it instead of the toolkit's ring
}

void FocusFrame::LateUpdate() {
  // A missing button counts as not selected, so the frame stays hidden.
  if (group_) group_->alpha = button_ && button_->IsSelected() ? 1.0f : 0.0f;
}

ENG_COMPONENT(FocusFrame) {}
