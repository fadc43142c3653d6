/*
 * Ranks racers by the path length each still has ahead. The coroutine begun in Start fills
 * `racers` once; the repeating UpdateRanks rebuilds `_racers` from it, sorts a list of indices and
 * writes each position into the racer's `rank`. Sorting indices leaves `_racers` itself in
 * collection order, which GetRacerVehicles passes on.
 */
#include "track/RankManager.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "state/GameManager.hpp"
#include "track/VehicleStats.hpp"

eng::Ref<RankManager> RankManager::Instance;

namespace {
constexpr float kCollectDelay = 0.1f;
constexpr float kFirstRanking = 1;
constexpr float kRankingInterval = 0.1f;
}  // namespace

void RankManager::Awake() {
  if (GameManager::Instance().currentGameMode != GameMode::MULTIPLAYER) {
    eng::Engine::Get().Destroy(&gameObject());
    return;
  }
  if (!Instance) Instance = this;
}

void RankManager::Start() { StartCoroutine(CollectRacers()); }

eng::Routine RankManager::CollectRacers() {
  co_await eng::WaitForSeconds(kCollectDelay);
  racers.clear();
  for (eng::Component* c : eng::Engine::Get().AllComponents())
    if (auto* stats = dynamic_cast<VehicleStats*>(c); stats && stats->gameObject().activeInHierarchy())
      racers.emplace_back(stats);
  _racers.clear();
  for (auto& r : racers) _racers.emplace_back(r, r->GetDistanceFromLastPoint());
  InvokeRepeating("UpdateRanks", kFirstRanking, kRankingInterval);
}

std::vector<VehicleStats*> RankManager::GetRacerVehicles() const {
  std::vector<VehicleStats*> out;
  out.reserve(_racers.size());
  for (auto& [racer, remaining] : _racers)
    if (racer) out.push_back(racer.get());
  return out;
}

void RankManager::UpdateRanks() {
  _racers.clear();
  // Racers gone since the collection drop out here, so the ranks close up without a gap.
  for (auto& r : racers)
    if (r) _racers.emplace_back(r, r->GetDistanceFromLastPoint());
  order_.resize(_racers.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // Remaining lengths 120, 80, 120 sort to the indices 1, 0, 2, so the three racers get the ranks
  // 2, 1, 3.
  std::stable_sort(order_.begin(), order_.end(),
                   [this](size_t a, size_t b) { return _racers[a].second < _racers[b].second; });
  for (size_t k = 0; k < order_.size(); ++k) _racers[order_[k]].first->rank = int(k) + 1;
}

void RankManager::StopUpdatingRanks() {
  if (IsInvoking("UpdateRanks")) CancelInvoke("UpdateRanks");
}

ENG_COMPONENT(RankManager) {
  // The name has to match the string given to InvokeRepeating and CancelInvoke.
  t.op("UpdateRanks", &RankManager::UpdateRanks);
  t.op("StopUpdatingRanks", &RankManager::StopUpdatingRanks);
}
