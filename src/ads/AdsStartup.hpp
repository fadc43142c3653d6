#pragma once
// The ads' start-up step, the component behind BrenxAdsManager's `m_ads`: when it starts it
// loads the progress file if no scene has done so in this process, then raises its one-shot
// ready event, which starts the ad mediation manager. It belongs in the first scene of a run.
#include <functional>

#include "platform/engine/Component.hpp"
#include "platform/engine/Registry.hpp"

class AdsStartup : public eng::Component {
 public:
  // Raised once, after the progress has loaded; the layout may add calls.
  eng::Event onReady;

  void Start() override;
  // Calls `listener` when ready; at once when the event has been raised already.
  void Subscribe(std::function<void()> listener);
  bool ready() const { return ready_; }

 private:
  bool ready_ = false;
};
