#pragma once
// Puts the race's opponent cars into the scene when the race level starts: one copy of each
// entry's template at its spawn point's position and rotation, in list order.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"

struct SpawnInfo {
  std::string objectToSpawn;  // template file under assets/
  eng::Ref<eng::Transform> spawnPoint;
  static void Reflect(eng::RecordBuilder<SpawnInfo>& t);
};

class AiCarsSpawner : public eng::Component {
 public:
  std::vector<SpawnInfo> ObjectsSpawnInfo;

  void Start() override;
};
