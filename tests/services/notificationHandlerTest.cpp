/*
 * Checks how notificationHandler turns a reward count into a badge and which instance holds the
 * shared Instance pointer. The handler sits on the badge object itself and writes to a child
 * label, and a frame must run before Instance is read.
 */
#include "services/notificationHandler.hpp"

#include <gtest/gtest.h>

#include "platform/engine/SceneManager.hpp"
#include "support/TestEngine.hpp"

namespace {

TEST(notificationHandlerTest, ZeroHidesTheBadgeAndALaterCountOnlyWritesTheHiddenText) {
  test::EngineFixture fx;
  eng::GameObject* badge = eng::GameObject::Create("Badge");
  auto* label = eng::GameObject::Create("Count", &badge->transform())->AddComponent<eng::Text>();
  auto* n = badge->AddComponent<notificationHandler>();
  n->TotalAvailableRewards = label;
  fx.engine->Frame(0.02f);
  ASSERT_EQ(notificationHandler::Instance.get(), n);

  // The steps share one badge, so their order matters: 1 leaves it shown, 0 hides it, and the
  // second 1 rewrites the label but does not bring the badge back.
  const struct {
    int count;
    const char* text;
    bool active;
  } steps[] = {{1, "1", true}, {0, "0", false}, {1, "1", false}};
  for (auto& s : steps) {
    notificationHandler::Instance->TotalCollectables = s.count;
    notificationHandler::Instance->UpdateNotifications();
    EXPECT_EQ(label->text, s.text);
    EXPECT_EQ(badge->activeSelf(), s.active) << s.count;
  }
}

TEST(notificationHandlerTest, TheFirstLiveBadgeRegistersAndAnUnloadedOneGivesWay) {
  test::EngineFixture fx;
  auto* first = eng::GameObject::Create("Badge")->AddComponent<notificationHandler>();
  auto* second = eng::GameObject::Create("Badge2")->AddComponent<notificationHandler>();
  // Both handlers start in this frame, and the later one does not replace the first.
  fx.engine->Frame(0.02f);
  EXPECT_EQ(notificationHandler::Instance.get(), first);
  eng::SceneManager::LoadScene("UiLab");  // the badges' scene goes
  fx.engine->Frame(0.02f);
  // The pointer reads as empty once its object is unloaded, which lets the third badge register.
  EXPECT_FALSE(notificationHandler::Instance);
  auto* third = eng::GameObject::Create("Badge3")->AddComponent<notificationHandler>();
  fx.engine->Frame(0.02f);
  EXPECT_EQ(notificationHandler::Instance.get(), third);
  (void)second;
}

}  // namespace
