/*
 * Walks the engine's components and returns the first live one that casts to RaceRanking.
 */
#include "gameplay/RaceRanking.hpp"

#include "platform/engine/Engine.hpp"

RaceRanking* RaceRanking::Live() {
  for (eng::Component* c : eng::Engine::Get().AllComponents())
    if (auto* r = dynamic_cast<RaceRanking*>(c); r && c->alive()) return r;
  return nullptr;
}
