#pragma once
// The buttons of the review stand-in's rating dialog (templates/store/RatingDialog.json).
#include "platform/engine/Component.hpp"
#include "platform/store/ReviewStandIn.hpp"

namespace eng {

class RatingDialog : public Component {
 public:
  void Rate(int stars);
  void NotNow();
};

// Shows the rating dialog with the UI layer, and logs it as the log presenter does.
class UiReviewPresenter final : public ReviewPresenter {
 public:
  void ShowRatingDialog() override;
  void CloseRatingDialog() override;

 private:
  LogReviewPresenter log_;
  Ref<GameObject> dialog_;
};

}  // namespace eng
