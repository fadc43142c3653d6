/*
 * Creates the listed cars once, when the component starts, and keeps no reference to them
 * afterwards.
 */
#include "track/AiCarsSpawner.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"

void SpawnInfo::Reflect(eng::RecordBuilder<SpawnInfo>& t) {
  t.field("objectToSpawn", &SpawnInfo::objectToSpawn).field("spawnPoint", &SpawnInfo::spawnPoint);
}

void AiCarsSpawner::Start() {
  for (const SpawnInfo& s : ObjectsSpawnInfo) {
    // A missing spawn point costs only its own entry; the cars after it are still created.
    if (!s.spawnPoint) {
      eng::Log::Error("AiCarsSpawner: '" + s.objectToSpawn + "' has no spawn point; not created");
      continue;
    }
    // The pose is read once, so moving the spawn point later doesn't move the car.
    eng::Layout::Instantiate(s.objectToSpawn, s.spawnPoint->position(), s.spawnPoint->rotation());
  }
}

ENG_COMPONENT(AiCarsSpawner) { t.field("ObjectsSpawnInfo", &AiCarsSpawner::ObjectsSpawnInfo); }
