/*
 * Publishes one shared badge and writes its count into the label. Nothing here computes the count,
 * so it must be set before UpdateNotifications is called.
 */
#include "services/notificationHandler.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"

eng::Ref<notificationHandler> notificationHandler::Instance;

void notificationHandler::Start() {
  // The first badge keeps the slot; a later one gets it only when the reference is empty.
  if (!Instance) Instance = this;
}

void notificationHandler::UpdateNotifications() {
  if (eng::Text* label = TotalAvailableRewards.get()) label->text = std::to_string(TotalCollectables);
  else eng::Log::Warning("notificationHandler: 'TotalAvailableRewards' is not set; the count is not shown");
  // Nothing here shows the object again, so a later count above 0 changes only the label.
  if (TotalCollectables == 0) gameObject().SetActive(false);
}

ENG_COMPONENT(notificationHandler) {
  t.field("TotalAvailableRewards", &notificationHandler::TotalAvailableRewards);
  t.field("TotalCollectables", &notificationHandler::TotalCollectables);
  t.op("UpdateNotifications", &notificationHandler::UpdateNotifications);
}
