/*
 * Acts out the two steps of an in-app review on timers: a request hands out a numbered review
 * information after a delay, and a launch spends that number to open the rating dialog. A rating,
 * a dismissal or the headless timer then ends the launch, and callers watch isDone on the
 * operation they were given.
 */
#include "platform/store/ReviewStandIn.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/Log.hpp"

namespace eng {

void LogReviewPresenter::ShowRatingDialog() { Log::Info("Review: rating dialog shown"); }
void LogReviewPresenter::CloseRatingDialog() { Log::Info("Review: rating dialog closed"); }

std::shared_ptr<ReviewOperation> ReviewStandIn::Request() {
  ++requests_;
  auto op = std::make_shared<ReviewOperation>();
  timers_.After(sim_.review.latency, [this, op] {
    if (sim_.review.store.empty()) {
      op->Error = ReviewErrorCode::PlayStoreNotFound;
      Log::Info("Review: request failed: no store is configured (PlayStoreNotFound)");
    } else {
      op->result = ReviewInfo{nextId_++};
      issued_.insert(op->result.id);
      Log::Info("Review: request granted by " + sim_.review.store);
    }
    op->isDone = true;
  });
  return op;
}

std::shared_ptr<ReviewOperation> ReviewStandIn::Launch(const ReviewInfo& info) {
  auto op = std::make_shared<ReviewOperation>();
  // The erase comes first, so a number is good for one launch at most, and a launch refused
  // because a dialog is already open still uses its number up.
  if (!issued_.erase(info.id) || launch_) {
    timers_.After(0, [op] {
      op->Error = ReviewErrorCode::InvalidRequest;
      op->isDone = true;
      Log::Info("Review: launch refused: the review information is not from a pending request");
    });
    return op;
  }
  launch_ = op;
  presenter_->ShowRatingDialog();
  if (Application::isHeadless())
    autoClose_ = timers_.After(sim_.review.dialogSeconds, [this] { Finish("closed by itself without a rating"); });
  return op;
}

void ReviewStandIn::Rate(int stars) {
  if (!launch_) return;
  if (stars < 1 || stars > 5) {
    Log::Warning("Review: a rating is 1 to 5 stars, not " + std::to_string(stars));
    return;
  }
  Finish("rated " + std::to_string(stars) + (stars == 1 ? " star" : " stars"));
}

void ReviewStandIn::Dismiss() {
  if (launch_) Finish("dismissed");
}

// Needs an open launch, since launch_ is dereferenced here. The auto-close is cancelled first so
// that it does not fire on a later dialog.
void ReviewStandIn::Finish(const std::string& outcome) {
  timers_.Cancel(autoClose_);
  presenter_->CloseRatingDialog();
  Log::Info("Review: rating dialog " + outcome);
  launch_->isDone = true;
  launch_.reset();
}

}  // namespace eng
