// Callbacks of components over their life, activation through the hierarchy, and destruction.
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"

namespace engtest {
namespace {

using eng::GameObject;
using eng::Ref;
using Lines = std::vector<std::string>;

constexpr float kStep = 0.02f;  // one physics step per frame

class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, CallbacksComeInOrderOverALife) {
  EngineProbe* p = MakeProbe("a");
  EXPECT_EQ(EventsOf("a"), (Lines{"Awake", "OnEnable"})) << "Start waits for the first frame";
  engine_->Frame(kStep);
  EXPECT_EQ(EventsOf("a"), (Lines{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
  Journal().clear();
  engine_->Frame(kStep);
  EXPECT_EQ(EventsOf("a"), (Lines{"FixedUpdate", "Update", "LateUpdate"})) << "Start runs once";
  Journal().clear();
  eng::Engine::Get().Destroy(&p->gameObject());
  // Both calls have been made by the time Destroy returns. The frames that follow must not repeat
  // them, and `p` must not be used again.
  EXPECT_EQ(EventsOf("a"), (Lines{"OnDisable", "OnDestroy"}));
  engine_->RunFrames(3, kStep);
  EXPECT_EQ(EventsOf("a"), (Lines{"OnDisable", "OnDestroy"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  EngineProbe* a = MakeProbe("a");
  // The count of "late.Awake" lets the hook add the component once. The limit on the journal's
  // size ends the additions even if that line never appeared.
  EngineProbe::Hook() = [&](EngineProbe& p, const std::string& e) {
    if (p.label == "a" && e == "Update" && Journal().size() < 20 && CountOf("late.Awake") == 0)
      AddProbe(a->gameObject(), "late");
  };
  engine_->Frame(kStep);
  // The component was added in the Update pass, and the LateUpdate pass of the same frame still
  // came after it. It must be passed over there because it has not started.
  EXPECT_EQ(EventsOf("late"), (Lines{"Awake", "OnEnable"})) << "no LateUpdate before Start";
  engine_->Frame(kStep);
  EXPECT_EQ(EventsOf("late"), (Lines{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

// Adding a component to an inactive object calls nothing, however many frames pass. The first
// activation brings Awake.
TEST_F(Lifecycle, ComponentOnInactiveObjectWakesOnFirstActivationOnly) {
  GameObject* g = GameObject::Create("sleeper");
  g->SetActive(false);
  AddProbe(*g, "s");
  engine_->RunFrames(3, kStep);
  EXPECT_TRUE(EventsOf("s").empty());

  g->SetActive(true);
  EXPECT_EQ(EventsOf("s"), (Lines{"Awake", "OnEnable"}));
  engine_->Frame(kStep);
  // Switched off and on again between two frames, the component gets OnDisable and OnEnable but no
  // second Awake or Start.
  g->SetActive(false);
  g->SetActive(true);
  engine_->Frame(kStep);
  EXPECT_EQ(EventsOf("s"), (Lines{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable",
                                  "OnEnable", "FixedUpdate", "Update", "LateUpdate"}));
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// and underscores.
struct QuietCase {
  const char* name;
  std::function<void(EngineProbe&)> silence;
  Lines expected;  // the probe's events after three frames
};

class QuietComponents : public EngineTest, public ::testing::WithParamInterface<QuietCase> {};

// The silencing happens before the first frame, so Start must be missing as well as the frame
// calls. The parent exists for the case that switches off the parent instead of the object.
TEST_P(QuietComponents, GetNoFrameCalls) {
  GameObject* parent = GameObject::Create("parent");
  EngineProbe* p = MakeProbe("q", &parent->transform());
  GetParam().silence(*p);
  engine_->RunFrames(3, kStep);
  EXPECT_EQ(EventsOf("q"), GetParam().expected);
}

// The three ways end in the same lines: waking takes place in MakeProbe, before `silence` runs,
// and OnDisable is the last event.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, QuietComponents,
    ::testing::Values(
        QuietCase{"InactiveObject", [](EngineProbe& p) { p.gameObject().SetActive(false); },
                  {"Awake", "OnEnable", "OnDisable"}},
        QuietCase{"InactiveParent", [](EngineProbe& p) { p.transform().parent()->gameObject().SetActive(false); },
                  {"Awake", "OnEnable", "OnDisable"}},
        // A disabled component has been awoken but never starts.
        QuietCase{"DisabledComponent", [](EngineProbe& p) { p.SetEnabled(false); },
                  {"Awake", "OnEnable", "OnDisable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, DisabledComponentStartsWhenEnabled) {
  EngineProbe* p = MakeProbe("d");
  // Disabled before its first frame, the component still has its Start to come. It arrives in the
  // first frame after enabling, following the second OnEnable.
  p->SetEnabled(false);
  engine_->Frame(kStep);
  EXPECT_EQ(EventsOf("d"), (Lines{"Awake", "OnEnable", "OnDisable"}));
  p->SetEnabled(true);
  engine_->Frame(kStep);
  EXPECT_EQ(EventsOf("d"),
            (Lines{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, SetActiveOnParentReachesTheWholeTree) {
  EngineProbe* top = MakeProbe("top");
  EngineProbe* mid = MakeProbe("mid", &top->transform());
  EngineProbe* leaf = MakeProbe("leaf", &mid->transform());
  EngineProbe* off = MakeProbe("off", &mid->transform());
  // This object is off by its own flag before the parent changes, so it must appear in neither
  // list below: it has nothing to disable, and switching on the top does not wake it.
  off->gameObject().SetActive(false);
  Journal().clear();

  top->gameObject().SetActive(false);
  EXPECT_FALSE(leaf->gameObject().activeInHierarchy());
  EXPECT_TRUE(leaf->gameObject().activeSelf());
  EXPECT_FALSE(mid->isActiveAndEnabled());
  // Parents come before their children here, and likewise on the way back up.
  EXPECT_EQ(LifecycleLines(), (Lines{"top.OnDisable", "mid.OnDisable", "leaf.OnDisable"}));

  Journal().clear();
  top->gameObject().SetActive(true);
  EXPECT_TRUE(leaf->gameObject().activeInHierarchy());
  EXPECT_FALSE(off->gameObject().activeInHierarchy()) << "its own flag still holds it";
  EXPECT_EQ(LifecycleLines(), (Lines{"top.OnEnable", "mid.OnEnable", "leaf.OnEnable"}));

  // Moving an object under an inactive parent deactivates it too.
  GameObject* shelf = GameObject::Create("shelf");
  shelf->SetActive(false);
  Journal().clear();
  // SetParent alone must work out the activity anew. The leaf's own flag stays on, and it gets one
  // OnDisable.
  leaf->transform().SetParent(&shelf->transform());
  EXPECT_FALSE(leaf->gameObject().activeInHierarchy());
  EXPECT_EQ(LifecycleLines(), (Lines{"leaf.OnDisable"}));
}

// ---- destruction --------------------------------------------------------------------------

TEST_F(Lifecycle, RefsToDestroyedThingsReadEmptyAtOnce) {
  EngineProbe* p = MakeProbe("r");
  EngineProbe* child = MakeProbe("rc", &p->transform());
  Ref<GameObject> object(&p->gameObject());
  Ref<eng::Transform> transform(&p->transform());
  Ref<EngineProbe> component(p);
  Ref<GameObject> childObject(&child->gameObject());
  auto* marker = p->gameObject().AddComponent<EngineMarker>();
  Ref<EngineMarker> markerRef(marker);

  // Destroying a component ends that component alone, as the three other refs show. Destroying the
  // object below takes its transform, its components and its children.
  eng::Engine::Get().Destroy(marker);
  EXPECT_FALSE(markerRef);
  EXPECT_EQ(p->gameObject().GetComponent<EngineMarker>(), nullptr);
  EXPECT_TRUE(object && transform && component) << "destroying a component leaves its object";

  eng::Engine::Get().Destroy(&p->gameObject());
  EXPECT_FALSE(object);
  EXPECT_FALSE(transform);
  EXPECT_FALSE(component);
  EXPECT_FALSE(childObject) << "children go with their parent";
  EXPECT_EQ(object.get(), nullptr);
  // A ref to a destroyed object equals one that was never set, so comparison goes by what the ref
  // still reaches and not by the address it was given.
  EXPECT_TRUE(object == Ref<GameObject>());
}

TEST_F(Lifecycle, ObjectDestroyedInUpdateGetsNoMoreCallsThatFrame) {
  EngineProbe* killer = MakeProbe("killer");
  EngineProbe* victim = MakeProbe("victim");  // after the killer in the update pass
  MakeProbe("early");
  engine_->Frame(kStep);
  Journal().clear();
  EngineProbe::Hook() = [&](EngineProbe& p, const std::string& e) {
    // Clearing `victim` keeps the hook from destroying the object a second time in a later frame,
    // when its memory is gone.
    if (p.label == "killer" && e == "Update" && victim) {
      eng::Engine::Get().Destroy(&victim->gameObject());
      victim = nullptr;
    }
  };
  engine_->Frame(kStep);
  // FixedUpdate runs before the Update pass and so still reached the victim. Its Update would have
  // come after the killer's in the same pass.
  EXPECT_EQ(EventsOf("victim"), (Lines{"FixedUpdate", "OnDisable", "OnDestroy"}));
  // Despite its label this probe was created last. Removing the victim in front of it must not
  // make the pass skip it or call it twice.
  EXPECT_EQ(EventsOf("early"), (Lines{"FixedUpdate", "Update", "LateUpdate"}));
  (void)killer;
}

TEST_F(Lifecycle, DestroyingOthersAndItselfDuringUpdateIsSafe) {
  std::vector<EngineProbe*> probes;
  for (int i = 0; i < 8; ++i) probes.push_back(MakeProbe("p" + std::to_string(i)));
  engine_->Frame(kStep);
  Journal().clear();
  // p3 destroys every other probe, itself included, and adds objects while the pass runs.
  EngineProbe::Hook() = [&](EngineProbe& p, const std::string& e) {
    // The hook also runs for events that the destruction and the new probes cause below. The
    // filter lets only p3's Update through, so it does not enter itself again.
    if (p.label != "p3" || e != "Update") return;
    for (EngineProbe* q : probes) eng::Engine::Get().Destroy(&q->gameObject());
    // So many additions are likely to make a growing list move its storage while the engine is
    // still walking through it.
    for (int i = 0; i < 64; ++i) MakeProbe("new" + std::to_string(i));
    // The destroyed objects stay readable until the end of the frame.
    for (EngineProbe* q : probes) EXPECT_FALSE(q->gameObject().name.empty());
  };
  engine_->Frame(kStep);
  // Checking starts at p4 because p0 to p2 come before p3 in the pass and have had their Update by
  // then.
  for (int i = 4; i < 8; ++i) EXPECT_EQ(CountOf("p" + std::to_string(i) + ".Update"), 0);
  EXPECT_EQ(CountOf("p3.OnDestroy"), 1);
  EXPECT_EQ(CountOf("new0.Awake"), 1);
  EngineProbe::Hook() = nullptr;

  engine_->Frame(kStep);
  EXPECT_EQ(CountOf("new63.Start"), 1);
  // The 8 old objects are gone and the 64 new ones remain. With one probe on each, the component
  // count is also 64, so transforms are not part of that list.
  EXPECT_EQ(engine_->AllObjects().size(), 64u);
  EXPECT_EQ(engine_->AllComponents().size(), 64u) << "destroyed components are gone after the frame";
  for (eng::Component* c : engine_->AllComponents()) EXPECT_NE(c, nullptr);
}

TEST_F(Lifecycle, ChildMovedAwayWhileItsParentIsDestroyedStaysWhereItWent) {
  EngineProbe* parent = MakeProbe("parent");
  EngineProbe* child = MakeProbe("child", &parent->transform());
  GameObject* shelf = GameObject::Create("shelf");
  EngineProbe::Hook() = [&](EngineProbe& p, const std::string& e) {
    // The parent's OnDestroy runs before its children are destroyed, so a child can still be moved
    // away. The engine must look at the children again after this call instead of using an earlier
    // list.
    if (p.label == "parent" && e == "OnDestroy") child->transform().SetParent(&shelf->transform());
  };
  eng::Engine::Get().Destroy(&parent->gameObject());
  engine_->Frame(kStep);
  ASSERT_EQ(shelf->transform().childCount(), 1);
  EXPECT_EQ(shelf->transform().GetChild(0)->gameObject().name, "child");
  EXPECT_EQ(CountOf("child.OnDestroy"), 0);
}

TEST_F(Lifecycle, ChildAddedWhileItsParentIsDestroyedGoesWithIt) {
  EngineProbe* parent = MakeProbe("parent");
  Ref<GameObject> late;
  EngineProbe::Hook() = [&](EngineProbe& p, const std::string& e) {
    // The mirror image of moving a child away: a child that appears during the parent's OnDestroy
    // must be destroyed by the same Destroy call, before any frame runs.
    if (p.label == "parent" && e == "OnDestroy") late = &MakeProbe("late", &parent->transform())->gameObject();
  };
  eng::Engine::Get().Destroy(&parent->gameObject());
  EXPECT_FALSE(late);
  EXPECT_EQ(CountOf("late.OnDestroy"), 1);
  engine_->Frame(kStep);
  EXPECT_TRUE(engine_->AllObjects().empty());
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
  EngineProbe* p = MakeProbe("later");
  Ref<GameObject> g(&p->gameObject());
  // At 0.02 s a frame the object still lives after 4 frames, at 0.08 s, and is gone after 6, at
  // 0.12 s. The fifth frame lands on 0.1 s, where float rounding could go either way, so it is not
  // checked.
  eng::Engine::Get().Destroy(g.get(), 0.1f);
  engine_->RunFrames(4, kStep);
  EXPECT_TRUE(g);
  engine_->RunFrames(2, kStep);
  EXPECT_FALSE(g);
}

TEST_F(Lifecycle, EngineShutdownCallsEveryObjectEvenWhenOnDestroyCreatesObjects) {
  MakeProbe("a");
  MakeProbe("b", &MakeProbe("parent")->transform());
  // The hook adds 100 objects while the engine is destroying what it has. The probes created after
  // "a" must still get their calls.
  EngineProbe::Hook() = [](EngineProbe& p, const std::string& e) {
    if (p.label == "a" && e == "OnDestroy")
      for (int i = 0; i < 100; ++i) GameObject::Create("debris");
  };
  // The engine is destroyed inside the test so that the journal, which outlives it, can be read
  // afterwards.
  engine_.reset();
  EXPECT_EQ(CountOf("a.OnDestroy"), 1);
  EXPECT_EQ(CountOf("b.OnDisable"), 1);
  EXPECT_EQ(CountOf("b.OnDestroy"), 1);
  EXPECT_EQ(CountOf("parent.OnDestroy"), 1);
}

}  // namespace
}  // namespace engtest
