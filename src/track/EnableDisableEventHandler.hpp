#pragma once
// Raises layout-wired events when its object becomes active or inactive.
#include "platform/engine/Component.hpp"
#include "platform/engine/Registry.hpp"

class EnableDisableEventHandler : public eng::Component {
 public:
  eng::Event onEnableEvent, onDisableEvent;
  void OnEnable() override { onEnableEvent.Invoke(); }
  void OnDisable() override { onDisableEvent.Invoke(); }
};
