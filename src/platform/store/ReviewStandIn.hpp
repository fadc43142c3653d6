#pragma once
// The desktop stand-in of the store's in-app review service. A request fails when no store is
// configured; a launch shows an in-game rating dialog (five stars and "Not now") and finishes
// when it closes. Headless runs close the dialog by themselves after a while. Results are logged.
#include <memory>
#include <set>

#include "platform/ads/AdsSimulation.hpp"
#include "platform/appservices/ServiceTimers.hpp"
#include "platform/store/ReviewService.hpp"

namespace eng {

class ReviewPresenter {
 public:
  virtual ~ReviewPresenter() = default;
  virtual void ShowRatingDialog() = 0;
  virtual void CloseRatingDialog() = 0;
};

// Writes the dialog to the log (runs without a screen layer).
class LogReviewPresenter final : public ReviewPresenter {
 public:
  void ShowRatingDialog() override;
  void CloseRatingDialog() override;
};

class ReviewStandIn {
 public:
  ReviewStandIn(const AdsSimulation& sim, ServiceTimers& timers)
      : sim_(sim), timers_(timers), presenter_(std::make_unique<LogReviewPresenter>()) {}

  std::shared_ptr<ReviewOperation> Request();
  std::shared_ptr<ReviewOperation> Launch(const ReviewInfo& info);

  // The dialog's buttons.
  void Rate(int stars);
  void Dismiss();

  bool dialogOpen() const { return launch_ != nullptr; }
  int requests() const { return requests_; }
  void SetPresenter(std::unique_ptr<ReviewPresenter> presenter) { presenter_ = std::move(presenter); }

 private:
  void Finish(const std::string& outcome);

  const AdsSimulation& sim_;
  ServiceTimers& timers_;
  std::unique_ptr<ReviewPresenter> presenter_;
  std::set<int> issued_;  // review information handed out and not yet launched
  int nextId_ = 1;
  int requests_ = 0;
  std::shared_ptr<ReviewOperation> launch_;  // while the dialog is open
  ServiceTimers::Id autoClose_ = 0;
};

}  // namespace eng
