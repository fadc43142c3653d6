#pragma once
// Asks the store's in-app review service for the rating prompt: by itself on the 2nd, 4th and
// 8th start of the component (counted in "Launching"), and whenever the gameplay asks after a
// completed level. Whether the prompt shows is the service's decision; nothing is logged here.
#include <memory>

#include "platform/engine/Component.hpp"
#include "platform/store/ReviewService.hpp"

class MyReviewManager : public eng::Component {
 public:
  static eng::Ref<MyReviewManager> instance;
  // A new client for every review attempt.
  std::shared_ptr<eng::IReviewClient> _reviewManager;

  void Start() override;
  void ShowTheReview();
  eng::Routine StartTheReview();
};
