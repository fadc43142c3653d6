#pragma once
// What the game asks of the platform store's in-app review service: request the review flow,
// then launch it with the information the request returned. Both are operations that finish
// later, on the main thread; a routine waits for `isDone`.
#include <memory>

#include "platform/engine/Registry.hpp"

namespace eng {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, ErrorValueNotSet };

struct ReviewInfo {
  int id = 0;
};

struct ReviewOperation {
  bool isDone = false;
  ReviewErrorCode Error = ReviewErrorCode::NoError;
  ReviewInfo result;  // of a successful request
};

class IReviewClient {
 public:
  virtual ~IReviewClient() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  // Shows the rating prompt (or not, as the service decides); done when it has closed.
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// A new client of the review service of this run.
std::unique_ptr<IReviewClient> NewReviewClient();

}  // namespace eng

ENG_ENUM(eng::ReviewErrorCode, NoError, PlayStoreNotFound, InvalidRequest, ErrorValueNotSet);
