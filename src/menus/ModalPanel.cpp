/*
 * Keeps a process-wide stack of open windows and uses it to route the back key and to quiet menu
 * navigation underneath. Enabling a window pushes it, turns navigation off on canvases below and
 * moves the selection; disabling it undoes what that window changed. The receiver of a back press
 * is settled by the first caller in a frame, be it a window's Update or a screen asking
 * BackForScreen.
 */
#include "menus/ModalPanel.hpp"

#include <algorithm>

#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

std::vector<eng::Ref<ModalPanel>>& Stack() {
  static std::vector<eng::Ref<ModalPanel>> stack;
  return stack;
}

// Who a back-key press belongs to, decided once in the frame it goes down, so that the order in
// which components run cannot hand one press to two receivers.
struct BackPress {
  long decidedFrame = -1;
  long downFrame = -1;
  bool held = false;
  bool forScreen = false;
  eng::Ref<ModalPanel> owner;
};

BackPress& Press() {
  static BackPress press;
  long frame = eng::Time::frameCount();
  if (press.decidedFrame == frame) return press;
  press.decidedFrame = frame;
  bool device = eng::Application::hasBackKey();
  if (device && eng::Input::BackKeyDown()) {
    std::vector<ModalPanel*> open = ModalPanel::OpenPanels();
    press.downFrame = frame;
    press.held = true;
    // The receiver stays fixed for the whole press: if the key closes the last window and is still
    // held, the screen below does not get it, because forScreen stays false until the next press.
    press.forScreen = open.empty();
    press.owner = open.empty() ? nullptr : open.back();
  } else if (!device || !eng::Input::GetKey(eng::Key::Escape)) {
    press.held = false;
  }
  return press;
}

}  // namespace

bool ModalPanel::BackForScreen(bool justPressed) {
  BackPress& p = Press();
  return p.held && p.forScreen && (!justPressed || p.downFrame == eng::Time::frameCount());
}

std::vector<ModalPanel*> ModalPanel::OpenPanels() {
  std::vector<ModalPanel*> open;
  for (const eng::Ref<ModalPanel>& p : Stack())
    if (p) open.push_back(p.get());
  return open;
}

void ModalPanel::OnEnable() {
  auto& stack = Stack();
  std::erase_if(stack, [](const eng::Ref<ModalPanel>& p) { return !p; });
  stack.push_back(this);

  eng::Canvas* own = gameObject().GetComponentInParent<eng::Canvas>();
  for (eng::Component* c : eng::Engine::Get().AllComponents()) {
    auto* canvas = dynamic_cast<eng::Canvas*>(c);
    // Canvases already without navigation are skipped, so a second window does not record those
    // quieted by the first, and closing it leaves them quiet for the window still open.
    if (!canvas || canvas == own || !canvas->isActiveAndEnabled() || !canvas->navigation) continue;
    if (own && canvas->sortingOrder > own->sortingOrder) continue;
    if (canvas->transform().IsChildOf(transform())) continue;
    canvas->navigation = false;
    silenced_.push_back(canvas);
  }
  if (eng::UiSystem* ui = eng::UiSystem::Get()) {
    previous_ = ui->selected();
    // With nothing selected, as when the player uses a pointer, the selection is left alone, here
    // and again on closing.
    if (previous_) ui->SetSelected(firstSelected.get());
  }
}

void ModalPanel::OnDisable() {
  std::erase_if(Stack(), [this](const eng::Ref<ModalPanel>& p) { return !p || p.get() == this; });
  for (eng::Ref<eng::Canvas>& c : silenced_)
    if (c) c->navigation = true;
  silenced_.clear();
  if (eng::UiSystem* ui = eng::UiSystem::Get(); ui && previous_) ui->SetSelected(previous_.get());
  previous_ = nullptr;
}

void ModalPanel::Update() {
  BackPress& p = Press();
  if (p.downFrame == eng::Time::frameCount() && p.owner.get() == this) onBack.Invoke();
}

ENG_COMPONENT(ModalPanel) {
  t.field("firstSelected", &ModalPanel::firstSelected);
  t.field("onBack", &ModalPanel::onBack);
}
