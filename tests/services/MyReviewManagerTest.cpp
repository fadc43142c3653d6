/*
 * Runs MyReviewManager through ten simulated game starts and through explicit requests, counting
 * what reaches the review service. The start number lives in the preferences, so new components
 * within one engine act as successive launches. Requests and dialogs advance with frames, which is
 * why each step runs some before checking.
 */
#include "services/MyReviewManager.hpp"

#include <gtest/gtest.h>

#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "support/TestEngine.hpp"

namespace {

TEST(MyReviewManagerTest, OnlyStartsTwoFourAndEightAskForTheReviewByThemselves) {
  test::EngineFixture fx;
  eng::ReviewStandIn& review = eng::ServiceHost::Get().review();
  std::vector<int> asked;
  for (int start = 1; start <= 10; ++start) {
    // The service's counter is cumulative, so a start counts as asking when the number grows
    // during its frame: starts 2, 4 and 8 do, the other seven do not.
    int before = review.requests();
    eng::GameObject* g = eng::GameObject::Create("Review");
    g->AddComponent<MyReviewManager>();
    fx.engine->Frame(0.05f);
    if (review.requests() > before) asked.push_back(start);
    EXPECT_EQ(eng::Prefs::GetInt("Launching"), start);
    eng::Engine::Get().Destroy(g);
  }
  EXPECT_EQ(asked, (std::vector<int>{2, 4, 8}));
}

TEST(MyReviewManagerTest, ShowTheReviewRequestsThenLaunchesAndLogsNothingItself) {
  test::EngineFixture fx;
  eng::LogCapture log;
  eng::ServiceHost& host = eng::ServiceHost::Get();
  auto* m = eng::GameObject::Create("Review")->AddComponent<MyReviewManager>();
  fx.engine->Frame(0.05f);
  EXPECT_EQ(MyReviewManager::instance.get(), m);
  m->ShowTheReview();
  // Twelve frames of 0.05 s give the routine 0.6 s to request and then launch.
  fx.engine->RunFrames(12, 0.05f);
  ASSERT_TRUE(host.review().dialogOpen());
  EXPECT_TRUE(m->_reviewManager != nullptr);
  host.review().Rate(5);
  fx.engine->RunFrames(2, 0.05f);
  for (auto& e : log.entries()) EXPECT_EQ(e.text.rfind("Review: ", 0), 0u) << "only the service logs: " << e.text;

  host.Configure("review.store=");
  m->ShowTheReview();
  fx.engine->RunFrames(12, 0.05f);
  EXPECT_FALSE(host.review().dialogOpen()) << "a failed request ends the routine";
}

}  // namespace
