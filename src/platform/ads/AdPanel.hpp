#pragma once
// The buttons of the mediation stand-in's panels (templates/ads/): the close button and a press
// on the ad itself go back to the stand-in, as a player's would.
#include <string>

#include "platform/engine/Component.hpp"

namespace eng {

class AdPanel : public Component {
 public:
  std::string adUnit;  // the banner strip's unit

  void Close();
  void ClickAd();
  void ClickBanner();
};

}  // namespace eng
