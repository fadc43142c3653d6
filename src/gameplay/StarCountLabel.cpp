/*
 * Polls the controller's star count each frame and touches the label only when it differs from the
 * number last shown. Start fills in unset references before the first poll; without a controller
 * Update does nothing.
 */
#include "gameplay/StarCountLabel.hpp"

#include <string>

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Text.hpp"

void StarCountLabel::Start() {
  if (!controller)
    for (eng::Component* c : eng::Engine::Get().AllComponents())
      if (auto* k = dynamic_cast<Kivo_GameController*>(c); k && k->alive()) {
        controller = k;
        break;
      }
  if (!textUi) textUi = GetComponent<eng::Text>();
  if (!pop) pop = &gameObject();
}

void StarCountLabel::Update() {
  if (!controller) return;
  int stars = controller->StarsCatched();
  if (stars == shown_) return;
  if (textUi) textUi->text = std::to_string(stars);
  // shown_ starts at -1, so the first count, even 0, is written without a pop; later changes
  // animate.
  if (shown_ >= 0 && pop) {
    eng::Transform& t = pop->transform();
    t.SetLocalScale({1.6f, 1.6f, 1});
    eng::Tween::Scale(t, {1, 1, 1}, 0.35f).SetEase(eng::Ease::OutBack).SetOwner(*this);
  }
  shown_ = stars;
}

ENG_COMPONENT(StarCountLabel) {
  t.field("controller", &StarCountLabel::controller);
  t.field("textUi", &StarCountLabel::textUi);
  t.field("pop", &StarCountLabel::pop);
}
