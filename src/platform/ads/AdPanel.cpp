/*
 * Passes presses on an ad panel on to the mediation object of the service host. Only the banner
 * click names an ad unit; the two full-screen calls take no argument.
 */
#include "platform/ads/AdPanel.hpp"

#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

void AdPanel::Close() { ServiceHost::Get().mediation().CloseFullScreen(); }
void AdPanel::ClickAd() { ServiceHost::Get().mediation().ClickFullScreen(); }
void AdPanel::ClickBanner() { ServiceHost::Get().mediation().ClickBanner(adUnit); }

ENG_COMPONENT(AdPanel) {
  t.field("adUnit", &AdPanel::adUnit);
  t.op("Close", &AdPanel::Close);
  t.op("ClickAd", &AdPanel::ClickAd);
  t.op("ClickBanner", &AdPanel::ClickBanner);
}

}  // namespace eng
