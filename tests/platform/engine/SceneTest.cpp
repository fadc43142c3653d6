// Scene loads: at once and asynchronously, what survives them, and broken layouts.
#include "platform/engine/SceneManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "EngineTestSupport.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"

namespace engtest {
namespace {

using eng::GameObject;
using eng::SceneManager;
using Lines = std::vector<std::string>;

// Follows the change from one scene to another: loads at the end of a frame, loads spread over
// frames, broken layouts, and assets kept apart per folder. Asking for a scene only notes the
// request; running frames does the work, so the tests ask, run frames, and then look at the active
// scene, the objects and the journal. Scenes starts from the fixture scene Alpha with one frame
// already run, while AsyncScenes writes large layouts of its own into a temporary folder. The
// probe hook is used to act in the middle of a frame or an unload.
class Scenes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine_->LoadFirstScene("Alpha"));
    // Gets the first frame's calls out of the way before the journal is cleared, so the counts in
    // each test start from zero.
    engine_->Frame(0.02f);
    Journal().clear();
  }
  // Index of the first journal line equal to `line`; the journal's size when there is none.
  static size_t IndexOf(const std::string& line) {
    return size_t(std::find(Journal().begin(), Journal().end(), line) - Journal().begin());
  }
};

TEST_F(Scenes, LoadByNameIgnoresCaseAndTakesEffectAtTheEndOfTheFrame) {
  EngineProbe::Hook() = [](EngineProbe& p, const std::string& e) {
    // Asks for the load in the middle of a frame, when other objects of the old scene still have
    // calls to come.
    if (p.label == "dash" && e == "Update") {
      EXPECT_TRUE(SceneManager::LoadScene("bEtA"));
      EXPECT_EQ(SceneManager::GetActiveScene().name, "Alpha") << "not yet";
    }
  };
  engine_->Frame(0.02f);
  // The request must be made once only, so the hook goes before the next frame.
  EngineProbe::Hook() = nullptr;
  // LateUpdate comes after the Update that asked for the load, so this shows the load did not cut
  // the frame short.
  EXPECT_EQ(CountOf("car.LateUpdate"), 1) << "the old scene finishes its frame";
  eng::Scene s = SceneManager::GetActiveScene();
  EXPECT_EQ(s.name, "Beta");
  EXPECT_EQ(s.buildIndex, 1);
  EXPECT_EQ(GameObject::Find("Car"), nullptr);
  EXPECT_NE(GameObject::Find("BetaThing"), nullptr);
  EXPECT_EQ(CountOf("beta.Awake"), 1);
  EXPECT_EQ(CountOf("beta.Start"), 0) << "Start comes with the next frame";
  engine_->Frame(0.02f);
  EXPECT_EQ(CountOf("beta.Start"), 1);
}

TEST_F(Scenes, OldSceneIsCalledOffBeforeTheNewSceneWakes) {
  ASSERT_TRUE(SceneManager::LoadScene(1));
  engine_->Frame(0.02f);
  size_t firstAwake = IndexOf("beta.Awake");
  // IndexOf gives the journal's size for a missing line, so this makes sure the line exists before
  // other positions are compared with it.
  ASSERT_LT(firstAwake, Journal().size());
  for (const char* label : {"car", "dash", "ramp", "lip", "bigLip"}) {
    SCOPED_TRACE(label);
    // A line that is missing altogether gets the journal's size as its index and fails here as
    // well, so this checks both presence and order.
    EXPECT_LT(IndexOf(std::string(label) + ".OnDisable"), firstAwake);
    EXPECT_LT(IndexOf(std::string(label) + ".OnDestroy"), firstAwake);
  }
  // Calls come in pairs: an object that never got OnEnable or Awake must not get the matching
  // OnDisable or OnDestroy.
  EXPECT_EQ(CountOf("hidden.OnDisable"), 0) << "never enabled";
  EXPECT_EQ(CountOf("hidden.OnDestroy"), 0) << "never awoken";
}

TEST_F(Scenes, BuildListByIndexAndName) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 7);
  EXPECT_EQ(SceneManager::NameOfBuildIndex(1), "Beta");
  // Seven scenes have the indexes 0 to 6, so 7 is the first one past the end. It gives an empty
  // name here and a refused load below.
  EXPECT_EQ(SceneManager::NameOfBuildIndex(7), "");
  EXPECT_EQ(SceneManager::BuildIndexOf("ALPHA"), 0);
  eng::LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("Gamma"));
  EXPECT_TRUE(log.Contains("Scene 'Gamma' couldn't be loaded because it is not in the build list", eng::LogLevel::Error));
  EXPECT_FALSE(SceneManager::LoadScene(7));
  // An unknown scene gives a null pointer, not an operation that has failed, so callers have to
  // check before using it.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Gamma"), nullptr);
  // Runs a frame to show that none of the refused requests was left waiting.
  engine_->Frame(0.02f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Alpha");
}

TEST_F(Scenes, DontDestroyOnLoadKeepsTheWholeHierarchy) {
  EngineProbe* keeper = MakeProbe("keeper");
  EngineProbe* kid = MakeProbe("kid", &keeper->transform());
  // Stays an ordinary object of the scene, to show that the others survive because of the call and
  // not by chance.
  EngineProbe* loose = MakeProbe("loose");
  SceneManager::DontDestroyOnLoad(&kid->gameObject());  // keeps the root, and so the child
  // The root carries -1, the mark of an object outside the loaded scene, although the call named
  // the child.
  EXPECT_EQ(keeper->gameObject().sceneHandle(), -1);
  SceneManager::LoadScene("Beta");
  engine_->Frame(0.02f);
  SceneManager::LoadScene("Alpha");
  engine_->Frame(0.02f);
  EXPECT_NE(FindProbe("keeper"), nullptr);
  EXPECT_NE(FindProbe("kid"), nullptr);
  EXPECT_EQ(FindProbe("loose"), nullptr);
  EXPECT_EQ(CountOf("keeper.OnDisable"), 0);
  // One Update for each of the two frames: the kept objects neither miss a frame nor run twice
  // when the scene changes.
  EXPECT_EQ(CountOf("kid.Update"), 2) << "it runs on through the loads";
  // Alpha was left and loaded again; a second car would mean that the first one had not been
  // destroyed.
  EXPECT_EQ(FindProbes("car").size(), 1u) << "the scene came back once";
  (void)loose;
}

TEST_F(Scenes, UnloadSurvivesOnDestroyCreatingObjects) {
  EngineProbe::Hook() = [](EngineProbe& p, const std::string& e) {
    // A hundred new objects while the unload is going through the old ones make the object list
    // grow under it, so the unload can't rely on the list keeping its size or place in memory.
    if (p.label == "car" && e == "OnDestroy")
      for (int i = 0; i < 100; ++i) GameObject::Create("debris");
  };
  SceneManager::LoadScene("Beta");
  engine_->Frame(0.02f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Beta");
  // Looks only for the old scene's object. What becomes of the debris is left open.
  for (GameObject* g : engine_->AllObjects()) EXPECT_NE(g->name, "Car");
}

struct BrokenCase {
  // Also becomes the name of the test, so it has to be unique and made of letters and digits.
  const char* scene;
  std::vector<std::string> words;  // each must appear in the error
};

// Builds on Scenes so that each case starts from a working Alpha, the scene that must still be
// there after the failure.
class BrokenScenes : public Scenes, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScenes, FailWithTheFileObjectAndWordAndKeepThePreviousScene) {
  // Counted before the attempt, so objects left over from the half-built scene would show as a
  // difference at the end.
  const size_t objects = engine_->AllObjects().size();
  eng::LogCapture log;
  // The request is accepted because the name is in the build list. The layout's fault comes out
  // only when the frame carries out the load.
  ASSERT_TRUE(SceneManager::LoadScene(GetParam().scene));
  engine_->Frame(0.02f);
  std::vector<eng::LogEntry> errors;
  for (const auto& e : log.entries())
    if (e.level == eng::LogLevel::Error) errors.push_back(e);
  // Exactly one error for each failed load. This must stop the test when it fails, since the next
  // line reads errors[0].
  ASSERT_EQ(errors.size(), 1u);
  for (const std::string& w : GetParam().words) EXPECT_NE(errors[0].text.find(w), std::string::npos) << errors[0].text;
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Alpha");
  EXPECT_EQ(FindProbes("car").size(), 1u);
  EXPECT_EQ(CountOf("car.Update"), 1) << "the old scene ran on";
  EXPECT_EQ(CountOf("fine.Awake"), 0) << "nothing of the broken scene woke";
  // The objects are counted after one more frame, which gives the engine time to release those it
  // removes at a frame's end.
  engine_->Frame(0.02f);
  EXPECT_EQ(engine_->AllObjects().size(), objects) << "the broken build was freed";
}

// Each case lists the file, the object's path and the offending word, which is what the error must
// name for someone to find the fault in the layout.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenScenes,
    ::testing::Values(BrokenCase{"BadType", {"scenes/BadType.json", "Stand/Sign", "NoSuchThing"}},
                      BrokenCase{"BadField", {"scenes/BadField.json", "Rack", "colour"}},
                      BrokenCase{"BadRef", {"scenes/BadRef.json", "Pointer", "#nowhere"}},
                      BrokenCase{"BadTemplate", {"scenes/BadTemplate.json", "Placed", "sped"}}),
    [](const auto& info) { return std::string(info.param.scene); });

// ---- asynchronous loads, on generated layouts big enough to spread over frames ------------

// A scene placing `blocks` templates of about `kilobytes` each; the last block places `nested`
// templates of that size of its own.
void WriteHeavyAssets(const TempDir& dir, int blocks, int kilobytes, int nested) {
  // The order sets the build indexes: Start is 0 and Heavy is 1, the number one of the tests loads
  // by.
  dir.Write("scenes/build.json", R"({"scenes": ["Start", "Heavy"]})");
  dir.Write("scenes/Start.json", R"({"objects": [{"name": "Starter", "components": [{"type": "EngineProbe", "label": "starter"}]}]})");
  std::string objects;
  // The comma goes before each entry but the first, since JSON allows none after the last.
  for (int i = 0; i < blocks; ++i)
    objects += std::string(i ? "," : "") + R"({"template": "templates/Block)" + std::to_string(i) + R"(.json"})";
  dir.Write("scenes/Heavy.json", R"({"objects": [)" + objects + "]}");
  for (int i = 0; i < blocks; ++i) {
    std::string children;
    // The condition on `i` keeps the nested templates to the last block, so they become known only
    // when that block has been read.
    for (int k = 0; i == blocks - 1 && k < nested; ++k)
      children += std::string(k ? "," : "") + R"({"template": "templates/Small)" + std::to_string(k) + R"(.json"})";
    // The size comes from spaces after the closing brace, which JSON ignores. With 130 kilobytes
    // that is 133,120 extra characters to read and no extra objects to build.
    dir.Write("templates/Block" + std::to_string(i) + ".json",
              R"({"name": "Block", "components": [{"type": "EngineProbe", "label": "block"}], "children": [)" +
                  children + "]}" + std::string(size_t(kilobytes) * 1024, ' '));
  }
  for (int k = 0; k < nested; ++k)
    dir.Write("templates/Small" + std::to_string(k) + ".json",
              R"({"name": "Small"})" + std::string(size_t(kilobytes) * 1024, ' '));
}

class AsyncScenes : public EngineTest {
 protected:
  std::string AssetsDir() const override {
    // Ten blocks of 130 kilobytes, about 1.3 MB in all, are more than one frame reads, which is
    // what makes progress visible over several frames.
    WriteHeavyAssets(assets_, 10, 130, 0);
    return assets_.str();
  }
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine_->LoadFirstScene("Start"));
  }
  TempDir assets_;
};

TEST_F(AsyncScenes, ProgressRisesOverFramesAndIsOneWhenTheSceneIsActive) {
  auto op = SceneManager::LoadSceneAsync("heavy");
  ASSERT_NE(op, nullptr);
  std::vector<float> seen;
  // The limit of 50 frames turns a load that never ends into a failed test and not an endless
  // loop.
  while (!op->isDone && seen.size() < 50) {
    engine_->Frame(0.02f);
    seen.push_back(op->progress);
    // Until the load is done the old scene stays active and progress stops at 0.9; the last tenth
    // belongs to the activation.
    if (!op->isDone) {
      EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
      EXPECT_LE(op->progress, 0.9f);
    }
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_GE(seen.size(), 3u) << "spread over frames";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Heavy");
  EXPECT_EQ(FindProbes("block").size(), 10u);
}

TEST_F(AsyncScenes, HeldActivationWaitsAtNinetyPercent) {
  auto op = SceneManager::LoadSceneAsync(1);
  // Set before the first frame, so the load can't activate the scene before it is held back.
  op->allowSceneActivation = false;
  // Twenty frames are more than the reading needs, so progress stands at 0.9 because of the hold
  // and not because files are still missing.
  engine_->RunFrames(20, 0.02f);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
  EXPECT_EQ(CountOf("starter.OnDestroy"), 0);
  op->allowSceneActivation = true;
  // One frame is enough after the release: everything has been read, and only the switch of scenes
  // remains.
  engine_->Frame(0.02f);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Heavy");
}

TEST_F(AsyncScenes, ALaterLoadEndsTheWaitOfTheReplacedOne) {
  auto first = SceneManager::LoadSceneAsync("Heavy");
  engine_->Frame(0.02f);
  ASSERT_TRUE(SceneManager::LoadScene("Start"));
  // Done at once, before any frame runs, so that a routine waiting for the replaced load is not
  // left hanging. Here isDone does not mean that Heavy became active.
  EXPECT_TRUE(first->isDone);
  engine_->Frame(0.02f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
}

class NestedAsyncScenes : public AsyncScenes {
 protected:
  std::string AssetsDir() const override {
    // The first frame reads two of three blocks; the next finds the third's six templates.
    WriteHeavyAssets(assets_, 3, 130, 6);
    return assets_.str();
  }
};

// A plain share of files read would fall here: two of three blocks is 0.67, but once the third has
// brought in six more files it is three of nine, 0.33. Progress must hold its value until the true
// share catches up.
TEST_F(NestedAsyncScenes, ProgressNeverFallsWhenNestedTemplatesTurnUp) {
  auto op = SceneManager::LoadSceneAsync("Heavy");
  float last = 0;
  for (int i = 0; i < 50 && !op->isDone; ++i) {
    engine_->Frame(0.02f);
    EXPECT_GE(op->progress, last) << "frame " << i;
    last = op->progress;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(GameObject::Find("Small") != nullptr, true);
}

// The parsed layouts are kept per assets folder: an engine on other assets reads its own.
TEST(SceneAssets, EachEngineReadsItsOwnAssetsFolder) {
  TempDir data, first, second;
  // Both folders use the same scene name and path with different contents, so layouts kept by path
  // alone would give the second engine the first one's objects.
  first.Write("scenes/build.json", R"({"scenes": ["One"]})");
  first.Write("scenes/One.json", R"({"objects": [{"name": "FromFirst"}]})");
  second.Write("scenes/build.json", R"({"scenes": ["One", "Two"]})");
  second.Write("scenes/One.json", R"({"objects": [{"name": "FromSecond"}]})");
  for (const TempDir* assets : {&first, &second}) {
    // Made inside the loop, so the first engine has ended before the second one starts on the
    // other folder.
    eng::Engine engine(eng::EngineOptions{assets->str(), data.str(), 0, true});
    EXPECT_EQ(engine.buildScenes().size(), assets == &first ? 1u : 2u);
    ASSERT_TRUE(engine.LoadFirstScene("One"));
    EXPECT_NE(GameObject::Find(assets == &first ? "FromFirst" : "FromSecond"), nullptr);
  }
}

// Roots the leave-out rule names are neither read nor built, and references to them or into
// them read as empty; a check of the scene still builds them, and finds their faults.
TEST(SceneAssets, LeftOutRootsAreNotBuiltButStillChecked) {
  TempDir data, assets;
  assets.Write("scenes/build.json", R"({"scenes": ["Levels"]})");
  assets.Write("scenes/Levels.json", R"({"objects": [
    {"id": "one", "template": "templates/One.json"}, {"id": "two", "template": "templates/Two.json"},
    {"name": "Picker", "components": [{"type": "EngineProbe", "label": "picker", "target": "#one/Start",
                                       "targets": ["#two", "#two/Start"]}]}]})");
  assets.Write("templates/One.json", R"({"name": "One", "children": [{"name": "Start"}]})");
  // The layer of 99 is the deliberate fault. The scene loads in spite of it because this root is
  // left out, and the check further down trips over it.
  assets.Write("templates/Two.json", R"({"name": "Two", "children": [{"name": "Start"}], "layer": 99})");
  // The rule is shared by all engines, so the previous one is kept and put back at the end. This
  // one leaves out the root with the id "two" in any scene.
  eng::Layout::LeaveOut old =
      eng::Layout::SetLeaveOut([](const std::string&, const nlohmann::json&) { return std::set<std::string>{"two"}; });
  {
    // Lives in an inner block, so the engine is gone before the old rule comes back.
    eng::Engine engine(eng::EngineOptions{assets.str(), data.str(), 0, true});
    ASSERT_TRUE(engine.LoadFirstScene("Levels"));
    EXPECT_NE(GameObject::Find("One"), nullptr);
    EXPECT_EQ(GameObject::Find("Two"), nullptr);
    EngineProbe* picker = FindProbe("picker");
    ASSERT_NE(picker, nullptr);
    // A reference into a root that is built still resolves, here to the child named Start.
    EXPECT_EQ(picker->target.get(), &GameObject::Find("One")->transform().Find("Start")->gameObject());
    // The list keeps its length: references to the left-out root and to its child become empty
    // entries and don't move the others up.
    ASSERT_EQ(picker->targets.size(), 2u);
    EXPECT_FALSE(picker->targets[0] || picker->targets[1]);
    // The files to read leave out the template of the dropped root, so it is not read ahead for
    // nothing.
    EXPECT_EQ(eng::Layout::FilesOf("scenes/Levels.json"), std::vector<std::string>{"templates/One.json"});
    EXPECT_THROW(eng::Layout::Validate("scenes/Levels.json"), eng::LayoutError);
  }
  eng::Layout::SetLeaveOut(std::move(old));
}

}  // namespace
}  // namespace engtest
