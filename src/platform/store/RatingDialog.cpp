/*
 * Forwards the rating dialog's buttons to the review service, and creates or destroys the dialog
 * object when the presenter is told to.
 */
#include "platform/store/RatingDialog.hpp"

#include "platform/ads/UiAdPresenter.hpp"
#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

void RatingDialog::Rate(int stars) { ServiceHost::Get().review().Rate(stars); }
void RatingDialog::NotNow() { ServiceHost::Get().review().Dismiss(); }

ENG_COMPONENT(RatingDialog) {
  t.op("Rate", &RatingDialog::Rate);
  t.op("NotNow", &RatingDialog::NotNow);
}

void UiReviewPresenter::ShowRatingDialog() {
  log_.ShowRatingDialog();
  // A dialog still open is destroyed first, so repeated calls don't stack dialogs.
  if (GameObject* old = dialog_.get()) Engine::Get().Destroy(old);
  dialog_ = InstantiateOverlay("templates/store/RatingDialog.json");
}

void UiReviewPresenter::CloseRatingDialog() {
  log_.CloseRatingDialog();
  if (GameObject* d = dialog_.get()) Engine::Get().Destroy(d);
  dialog_ = nullptr;
}

}  // namespace eng
