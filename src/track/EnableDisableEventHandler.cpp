/*
 * Registers both events as fields, so that the layout's wiring reaches them.
 */
#include "track/EnableDisableEventHandler.hpp"

ENG_COMPONENT(EnableDisableEventHandler) {
  t.field("onEnableEvent", &EnableDisableEventHandler::onEnableEvent);
  t.field("onDisableEvent", &EnableDisableEventHandler::onDisableEvent);
}
