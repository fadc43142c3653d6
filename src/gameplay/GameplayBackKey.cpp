/*
 * Turns the back key into a press of an on-screen button: Update polls the key and Back searches
 * the entries in their listed order, stopping at the first that settles the matter.
 */
#include "gameplay/GameplayBackKey.hpp"

#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"

void BackKeyEntry::Reflect(eng::RecordBuilder<BackKeyEntry>& t) {
  t.field("panel", &BackKeyEntry::panel).field("button", &BackKeyEntry::button);
}

bool GameplayBackKey::Back() {
  for (const BackKeyEntry& e : entries) {
    if (e.panel && !e.panel->activeInHierarchy()) continue;
    // Returning instead of continuing keeps later entries from being pressed behind the overlay.
    if (e.panel && !e.button) return false;  // an open overlay without a way back (loading) takes the key
    eng::Button* b = e.button.get();
    // An open panel whose button cannot be pressed does not end the search; later entries are
    // still tried.
    if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) continue;
    b->Press();
    return true;
  }
  return false;
}

void GameplayBackKey::Update() {
  if (eng::Input::BackKeyDown()) Back();
}

ENG_COMPONENT(GameplayBackKey) { t.field("entries", &GameplayBackKey::entries); }
