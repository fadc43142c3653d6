/*
 * Fits the number of result rows to the number of racers each time the object is enabled, then
 * writes the ranking as one line to standard output and the log.
 */
#include "track/RaceResultRows.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/GameControllerText.hpp"
#include "menus/Helper.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "track/RankManager.hpp"
#include "track/VehicleStats.hpp"

void RaceResultRows::OnEnable() {
  RankManager* ranking = RankManager::Instance.get();
  int racers = ranking ? ranking->TotalRacers() : 0;
  // Rows are found by name, counting from 1, and the first missing number ends the search. With
  // four racers, rows 1 to 4 show and later ones hide; without a rank manager all found rows hide.
  for (int row = 1;; ++row) {
    eng::GameObject* g = Helper::FindChild(&gameObject(), "ResultRow_" + std::to_string(row));
    if (!g) break;
    g->SetActive(row <= racers);
  }
  if (!ranking) return;
  std::vector<VehicleStats*> order = ranking->GetRacerVehicles();
  if (order.empty()) return;
  // Racers of equal rank keep the order in which the manager gave them.
  std::stable_sort(order.begin(), order.end(), [](VehicleStats* a, VehicleStats* b) { return a->rank < b->rank; });
  std::string line = "race ranks:";
  // Appended piece by piece: GCC 12 at -O2 warns falsely on a chain of temporary strings here.
  for (VehicleStats* r : order) {
    line.append(" ").append(std::to_string(r->rank)).append(". ").append(r->racerName);
    if (r->gameObject().CompareTag("Player")) line.append(" (player)");
    line.append(" ").append(gameplay::ResultTimeText(r->levelElapsedTime));
    if (!r->isRaceCompleted) line.append(" (not finished)");
    line.append(";");
  }
  // Removes the last semicolon; the list is not empty here, so there is one.
  line.pop_back();
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  eng::Log::Info(line);
}

ENG_COMPONENT(RaceResultRows) {}
