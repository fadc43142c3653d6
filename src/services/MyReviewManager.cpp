#include "services/MyReviewManager.hpp"

#include "platform/engine/Prefs.hpp"
#include "platform/engine/Registry.hpp"

eng::Ref<MyReviewManager> MyReviewManager::instance;

void MyReviewManager::Start() {
  instance = this;
  int launches = eng::Prefs::GetInt("Launching", 0) + 1;
  eng::Prefs::SetInt("Launching", launches);
  if (launches == 2 || launches == 4 || launches == 8) StartCoroutine(StartTheReview());
}

void MyReviewManager::ShowTheReview() { StartCoroutine(StartTheReview()); }

eng::Routine MyReviewManager::StartTheReview() {
  auto client = std::shared_ptr<eng::IReviewClient>(eng::NewReviewClient());
  _reviewManager = client;
  // The waits capture plain pointers: the locals own the operations, and this compiler destroys
  // a temporary that spans a suspension twice when the routine is stopped there.
  auto request = client->RequestReviewFlow();
  eng::ReviewOperation* requested = request.get();
  co_await eng::WaitUntil([requested] { return requested->isDone; });
  if (request->Error != eng::ReviewErrorCode::NoError) co_return;
  auto launch = client->LaunchReviewFlow(request->result);
  eng::ReviewOperation* launched = launch.get();
  co_await eng::WaitUntil([launched] { return launched->isDone; });
}

ENG_COMPONENT(MyReviewManager) { t.op("ShowTheReview", &MyReviewManager::ShowTheReview); }
