#pragma once
// The badge on the main menu's car button: how many cars the player could unlock right now,
// with a video or with the coins held. It hides itself once that number is 0.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/Text.hpp"

// Price and video offer of one car, by catalogue index.
struct CarsAttributes {
  int price = 0;
  bool watchvideo = false;
  static void Reflect(eng::RecordBuilder<CarsAttributes>& t) {
    t.field("price", &CarsAttributes::price).field("watchvideo", &CarsAttributes::watchvideo);
  }
};

class notificationCarsHandler : public eng::Component {
 public:
  static eng::Ref<notificationCarsHandler> Instance;

  eng::Ref<eng::Text> TotalAvailableCars;
  std::vector<CarsAttributes> cars;  // index-aligned with the showroom's catalogue
  int Totalscanbeunlocked = 0;

  void Start() override;
  void UpdateNotifications();
};
