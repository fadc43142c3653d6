// Environment locks by career progress, the gameplay look they select, and the menu music that
// carries on across scenes.
#include <gtest/gtest.h>

#include "menus/EnvironmentSelection.hpp"
#include "menus/MenuTestSupport.hpp"
#include "menus/SkyboxSwitcher.hpp"
#include "menus/SoundsContinuer.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "support/TestPaths.hpp"

namespace {

// Sets up three kinds of scenery and checks them against the global state they share: the save
// record, GameManager's chosen environment, the render settings and the static music player. Panel
// and Switcher each build their object by hand or from a template, so a test must write the career
// level, stored locks or chosen environment first and start the object afterwards. Music loads
// whole scenes instead and follows one player from scene to scene. In each case the results are
// read only after frames have run, because start-up and scene loads happen inside them.
struct Panel : test::MenuFixture {
  EnvironmentSelection* panel = nullptr;
  // Thresholds 0, 5 and 6; the last two authored locked.
  Panel() {
    eng::GameObject* root = eng::GameObject::Create("Environments");
    // The root stays inactive while it is wired, so the component does not start before its
    // environment list is filled.
    root->SetActive(false);
    panel = root->AddComponent<EnvironmentSelection>();
    // The children are found by name later, so "Lock", "Highlight" and "TextInfo" must keep these
    // spellings. The entry is returned by value and refers to the button it belongs to.
    auto env = [&](EnvironmentEnum type, bool locked, int after) {
      eng::GameObject* b = test::Child(root, eng::EnumName(type));
      GameplayEnvironment e;
      e.environmentType = type, e.locked = locked, e.unlockAfterLevels = after;
      e.environmentSelectBtn = b->AddComponent<eng::Button>();
      b->AddComponent<eng::Animator>();
      test::Child(b, "Lock");
      test::Child(b, "Highlight");
      test::WithComponent<eng::Text>("TextInfo", b);
      return e;
    };
    // The position in this list is the index that Btn, Locked and Info take, and the saved record
    // follows the same order.
    panel->environments = {env(EnvironmentEnum::SUNNY, false, 0), env(EnvironmentEnum::DESSERT, true, 5),
                           env(EnvironmentEnum::NIGHT, true, 6)};
  }
  void Open() {
    panel->gameObject().SetActive(true);
    engine->RunFrames(1);
  }
  eng::Button* Btn(size_t i) { return panel->environments[i].environmentSelectBtn.get(); }
  bool Locked(size_t i) { return Btn(i)->transform().Find("Lock")->gameObject().activeSelf(); }
  std::string Info(size_t i) { return Btn(i)->transform().Find("TextInfo")->gameObject().GetComponent<eng::Text>()->text; }
};

TEST(EnvironmentPanel, ProgressUnlocksAtItsThresholdAndTheRestShowWhen) {
  Panel f;
  // Level 5 sits exactly on the second threshold: 5 reaches 5, so DESSERT opens, while 5 is short
  // of 6 and NIGHT stays closed.
  f.save.CareerModeLevel = 5;
  f.Open();
  EXPECT_FALSE(f.Locked(1));
  EXPECT_TRUE(f.Btn(1)->interactable);
  EXPECT_EQ(f.Info(1), "");
  EXPECT_TRUE(f.Locked(2));
  EXPECT_FALSE(f.Btn(2)->interactable);
  EXPECT_EQ(f.Info(2), "Unlocks after Level 6");
  ASSERT_TRUE(f.save.environments);
  ASSERT_EQ(f.save.environments->size(), 3u);
  // Entries are stored under the enum's name, not its number.
  EXPECT_EQ((*f.save.environments)[1].name, "DESSERT");
  EXPECT_FALSE((*f.save.environments)[1].locked);
  EXPECT_TRUE((*f.save.environments)[2].locked);
}

TEST(EnvironmentPanel, AFreshRecordStoresTheAuthoredLocksThenTheLevelRule) {
  Panel f;
  f.save.CareerModeLevel = 1;
  eng::LogCapture log;
  f.Open();
  int saves = 0;
  // Each comparison adds 0 or 1, so the sum is the number of matching log lines. Two are expected:
  // one for the list made from the authored locks, one after the level rule has been applied.
  for (const eng::LogEntry& e : log.entries()) saves += e.text == "Saving environments";
  EXPECT_EQ(saves, 2);
  EXPECT_TRUE(log.Contains(" environments 3", eng::LogLevel::Info));
  Kivo_SaveLoad::LoadProgress();  // what the file holds
  ASSERT_TRUE(SaveData::Instance->environments);
  EXPECT_EQ(SaveData::Instance->environments->size(), 3u);
  EXPECT_FALSE((*SaveData::Instance->environments)[0].locked);
  // Level 1 is below the threshold of 5, so the file must hold DESSERT as locked.
  EXPECT_TRUE((*SaveData::Instance->environments)[1].locked);
}

TEST(EnvironmentPanel, AStoredUnlockStaysAndTheChoiceIsHighlighted) {
  Panel f;
  f.save.CareerModeLevel = 1;
  // NIGHT is stored open although level 1 is below its threshold of 6 and it is authored locked,
  // so only the record can open it. The fourth entry matches none of the panel's three
  // environments.
  f.save.environments = std::make_shared<std::vector<EnvironmentSaveableAttributes>>(
      std::vector<EnvironmentSaveableAttributes>{{"SUNNY", false}, {"DESSERT", true}, {"NIGHT", false}, {"CITY", true}});
  f.Open();
  EXPECT_FALSE(f.Locked(2));
  EXPECT_TRUE(f.Locked(1));
  EXPECT_EQ(f.save.environments->size(), 3u) << "the extra stored entry is dropped";
  // The argument is the enum value as an int, while Btn takes a list position; NIGHT is at
  // position 2.
  f.panel->SelectEnvironment(int(EnvironmentEnum::NIGHT));
  EXPECT_EQ(GameManager::Instance().currentSelectedEnvironment, EnvironmentEnum::NIGHT);
  // A selection is marked twice, by the running animator and by the highlight object, and both
  // must be off on the button not chosen.
  EXPECT_TRUE(f.Btn(2)->GetComponent<eng::Animator>()->enabled());
  EXPECT_FALSE(f.Btn(0)->GetComponent<eng::Animator>()->enabled());
  EXPECT_TRUE(f.Btn(2)->transform().Find("Highlight")->gameObject().activeSelf());
  EXPECT_FALSE(f.Btn(0)->transform().Find("Highlight")->gameObject().activeSelf());
}

// The gameplay scene's switcher from its real template.
struct Switcher : test::MenuFixture {
  eng::GameObject* root = nullptr;
  SkyboxSwitcher* switcher = nullptr;
  // Render settings are global, so a look left by an earlier test would otherwise show up in the
  // checks.
  Switcher() { eng::RenderSettings::ResetToDefaults(); }
  // The choice is written before the template is instantiated, because the switcher takes it from
  // GameManager when it starts. The one frame lets that start happen.
  void Start(EnvironmentEnum env) {
    GameManager::Instance().currentSelectedEnvironment = env;
    root = eng::Layout::Instantiate("templates/environments/SkyboxSwitcher.json", {}, eng::Quat::Identity(), nullptr);
    switcher = root->GetComponent<SkyboxSwitcher>();
    engine->RunFrames(1);
  }
  // Needs Start to have run. It returns a reference into the switcher's own list and throws when
  // there is no entry, so an absent look ends the test with an error.
  GameplaySkybox& Look(EnvironmentEnum env) {
    for (GameplaySkybox& s : switcher->skyboxs)
      if (s.environment == env) return s;
    throw std::runtime_error("no look");
  }
};

TEST(SkyboxSwitcher, NightLightsItsOwnSunAndEveryOtherSunGoesOut) {
  Switcher f;
  f.Start(EnvironmentEnum::NIGHT);
  ASSERT_EQ(f.switcher->skyboxs.size(), 5u);
  for (GameplaySkybox& s : f.switcher->skyboxs) {
    // Both sides are truth values: true for the NIGHT entry and false for the other four, so one
    // line checks the lit sun and the dark ones.
    EXPECT_EQ(s.Light->activeSelf(), s.environment == EnvironmentEnum::NIGHT) << eng::EnumName(s.environment);
    EXPECT_EQ(s.objectsToEnable.front()->activeSelf(), s.environment == EnvironmentEnum::NIGHT);
  }
  GameplaySkybox& night = f.Look(EnvironmentEnum::NIGHT);
  EXPECT_EQ(eng::RenderSettings::sun(), night.Light->GetComponent<eng::Light>());
  EXPECT_EQ(eng::RenderSettings::fog(), night.enableFog);
  EXPECT_EQ(eng::RenderSettings::fogColor().b, night.fogColor.b);
  EXPECT_EQ(eng::RenderSettings::skybox().skyTop.b, night.Sky.skyTop.b);
}

TEST(SkyboxSwitcher, AValueOutsideTheEnvironmentsKeepsTheAuthoredLook) {
  Switcher f;
  // Read after the constructor's reset and before the switcher starts, so this is the default fog
  // that must survive.
  eng::Color fog = eng::RenderSettings::fogColor();
  f.Start(EnvironmentEnum(0));
  // With no matching look, no sun is assigned at all, though the SUNNY light object itself stays
  // on.
  EXPECT_EQ(eng::RenderSettings::sun(), nullptr);
  EXPECT_EQ(eng::RenderSettings::fogColor().r, fog.r);
  EXPECT_TRUE(f.Look(EnvironmentEnum::SUNNY).Light->activeSelf()) << "as authored";
}

// The gameplay scene places the switcher: the look chosen in the menus is the one it wears.
TEST(SkyboxSwitcher, TheGameplaySceneWearsTheChosenEnvironment) {
  test::MenuFixture f;
  eng::RenderSettings::ResetToDefaults();
  GameManager::Instance().currentSelectedEnvironment = EnvironmentEnum::MOUNTAINS;
  ASSERT_TRUE(f.engine->LoadFirstScene("GamePlay"));
  f.engine->RunFrames(2);
  SkyboxSwitcher* switcher = nullptr;
  // The scene owns the switcher, so it is searched for by type among all components.
  for (eng::Component* c : f.engine->AllComponents())
    if (auto* s = dynamic_cast<SkyboxSwitcher*>(c)) switcher = s;
  ASSERT_TRUE(switcher);
  for (GameplaySkybox& look : switcher->skyboxs) {
    bool chosen = look.environment == EnvironmentEnum::MOUNTAINS;
    // activeInHierarchy also requires the parents to be active, which matters here because the
    // switcher sits inside a full scene.
    EXPECT_EQ(look.objectsToEnable.front()->activeInHierarchy(), chosen) << eng::EnumName(look.environment);
    // The render settings hold one look at a time, so only the chosen entry can be compared with
    // them.
    if (!chosen) continue;
    EXPECT_EQ(eng::RenderSettings::sun(), look.Light->GetComponent<eng::Light>());
    EXPECT_EQ(eng::RenderSettings::skybox().skyTop.g, look.Sky.skyTop.g);
    EXPECT_EQ(eng::RenderSettings::fogColor().r, look.fogColor.r);
  }
}

struct Music : test::EngineFixture {
  // EXPECT is used because an ASSERT cannot return from a constructor.
  Music() : EngineFixture(std::string(STUNTWAY_SOURCE_ASSETS) + "/../tests/data/menus") { EXPECT_TRUE(engine->LoadFirstScene("MainMenu")); }
  // The instance is static and outlives the engine of this test, so it is cleared before the next
  // test looks at it.
  ~Music() { SoundsContinuer::Instance = nullptr; }
  // The first frame completes the load and the second lets the new scene's objects run. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void Load(const char* scene) {
    ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
    engine->RunFrames(2);
  }
  int Players() {
    int n = 0;
    // The component list can hold null or dead entries, so both are filtered out before the cast;
    // the whole condition adds 0 or 1.
    for (eng::Component* c : engine->AllComponents()) n += c && c->alive() && dynamic_cast<SoundsContinuer*>(c);
    return n;
  }
};

TEST(MenuMusic, QuieterOnTheCarScreenOneLivingPlayerAndGoneInGameplay) {
  Music f;
  f.engine->RunFrames(1);
  // The raw pointer is kept to compare identity across scenes; it is not dereferenced after the
  // gameplay load.
  SoundsContinuer* first = SoundsContinuer::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->thisAudioSource->volume, 0.5f);
  f.Load("PlayerSelection");
  EXPECT_EQ(SoundsContinuer::Instance.get(), first) << "the first player carries on";
  EXPECT_EQ(f.Players(), 1);
  EXPECT_FLOAT_EQ(first->thisAudioSource->volume, 0.2f);
  f.Load("LevelSelection");
  EXPECT_EQ(SoundsContinuer::Instance.get(), first);
  EXPECT_FLOAT_EQ(first->thisAudioSource->volume, 0.5f);
  // Load would run both frames at once, and the state between them has to be seen here.
  ASSERT_TRUE(eng::SceneManager::LoadScene("GamePlay"));
  f.engine->RunFrames(1);  // the load takes effect at the end of this frame
  EXPECT_TRUE(SoundsContinuer::Instance);
  f.engine->RunFrames(1);
  EXPECT_FALSE(SoundsContinuer::Instance) << "removed on the first frame of its destruction scene";
  EXPECT_EQ(f.Players(), 0);
}

}  // namespace
