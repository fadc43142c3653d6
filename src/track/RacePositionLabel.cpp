/*
 * Polls the player's rank each frame and shows or hides the panel to match.
 */
#include "track/RacePositionLabel.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/Text.hpp"
#include "track/RankManager.hpp"
#include "track/VehicleStats.hpp"

void RacePositionLabel::Update() {
  // The found stats are kept, and the search by tag runs again only while there are none.
  if (!player_)
    if (eng::GameObject* car = eng::GameObject::FindWithTag("Player")) player_ = car->GetComponent<VehicleStats>();
  RankManager* ranking = RankManager::Instance.get();
  // A rank of 0 or less counts as not yet ranked.
  bool shown = ranking && player_ && player_->rank > 0;
  // Switched only when the state differs, not every frame.
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
  if (shown && positionText) positionText->text = Format(player_->rank, ranking->TotalRacers());
}

ENG_COMPONENT(RacePositionLabel) {
  t.field("positionText", &RacePositionLabel::positionText);
  t.field("panel", &RacePositionLabel::panel);
}
