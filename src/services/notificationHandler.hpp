#pragma once
// The daily-rewards badge: shows how many daily rewards can be claimed and hides its object
// when there are none. The daily-reward window sets the count and calls UpdateNotifications.
#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"

class notificationHandler : public eng::Component {
 public:
  // The badge of a loaded scene; empty when none is or its scene has gone.
  static eng::Ref<notificationHandler> Instance;

  eng::Ref<eng::Text> TotalAvailableRewards;
  int TotalCollectables = 0;

  void Start() override;
  // Writes the count; a count of 0 hides the badge until its scene loads again.
  void UpdateNotifications();
};
