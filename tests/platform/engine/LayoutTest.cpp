// Scene layouts and templates: fields, references, events, placements, copies.
#include "platform/engine/Layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "EngineTestSupport.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "support/TestEngine.hpp"

namespace engtest {
namespace {

using eng::GameObject;
using eng::Layout;
using eng::Quat;
using eng::Vec3;

// Rotated values rarely come out exact in float, so each axis gets a tolerance of 1e-4. A failure
// is reported at the line in this helper, so the caller has to be told from the test's name or a
// trace.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Gives each test a freshly loaded "Alpha" scene and its probe labelled "car". The expected
// numbers in the tests below are the ones that scene and its templates hold.
class Layouts : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // `car` without checking it.
    ASSERT_TRUE(engine_->LoadFirstScene("Alpha"));
    car = FindProbe("car");
    ASSERT_NE(car, nullptr);
  }
  EngineProbe* car = nullptr;
};

// Writes `text` as a template and expects the layout reader to refuse it, naming `reason`.
void ExpectRefused(const test::TempDir& assets, const std::string& text, const std::string& reason) {
  // Callers loop over several texts, and the trace adds the current one to any failure below.
  SCOPED_TRACE(text);
  ASSERT_TRUE(eng::WriteFileAtomic(assets.file("templates/Bad.json"), text));
  // The same path is rewritten for each text, so whatever the reader still holds from the previous
  // one has to go first. Otherwise one case could be judged on another's content.
  Layout::Forget("templates/Bad.json");
  try {
    Layout::Validate("templates/Bad.json");
    // Reached only if Validate returned normally. An exception of another type is not caught here
    // and fails the test by itself.
    ADD_FAILURE() << "accepted";
  } catch (const eng::LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
  }
}

// A file that is not JSON is refused with the reason, whatever the parser trips on: a number
// too large for a double as much as a missing brace.
TEST(LayoutFiles, TextThatIsNotJsonIsRefusedWithItsReason) {
  // The folder is declared before the fixture that reads from it, so it is also destroyed after
  // it.
  test::TempDir assets;
  test::EngineFixture f(assets.path());
  for (const char* text : {"{\"name\": \"A\"", "{\"name\": \"A\", \"scale\": 1e999}", "\x01"})
    ExpectRefused(assets, text, "templates/Bad.json: not valid JSON");
}

// A key the reader takes as a text, given as something else, is refused with its reason rather
// than thrown past the layout reader (which ended the game).
TEST(LayoutFiles, TextKeysOfAnotherKindAreRefusedWithTheirReason) {
  test::TempDir assets;
  test::EngineFixture f(assets.path());
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name": [0, 0.9, 84]})", "name must be a text, got [0,0.9,84]"},
      {R"({"name": "P", "id": "self", "components": [{"type": "EngineProbe",
          "onPoke": [{"target": "#self", "type": 5, "op": "Poke"}]}]})",
       "an event call's type is a text, got 5"},
  };
  // The reason quotes the offending value as compact JSON: [0, 0.9, 84] in the file comes back as
  // [0,0.9,84].
  for (const auto& [text, reason] : cases) ExpectRefused(assets, text, reason);
}

TEST_F(Layouts, ObjectSettingsAndEveryFieldKind) {
  GameObject& g = car->gameObject();
  EXPECT_EQ(g.name, "Car");
  EXPECT_EQ(g.tag, "Player");
  EXPECT_EQ(g.layer, 8);
  ExpectNear(g.transform().localPosition(), {1, 2, 3});
  // Forward ends up pointing along right, which an object left at the identity rotation would not
  // do.
  ExpectNear(g.transform().forward(), Vec3::Right());
  ExpectNear(g.transform().localScale(), {2, 2, 2});

  EXPECT_EQ(car->count, 3);
  EXPECT_FLOAT_EQ(car->speed, 1.5f);
  EXPECT_DOUBLE_EQ(car->weight, 1200.25);
  EXPECT_TRUE(car->flag);
  EXPECT_EQ(car->mode, ProbeMode::Drive);
  ExpectNear(car->offset, {0, 1, 0});
  // The turned vectors are compared instead of the quaternions, because q and -q describe the same
  // rotation and a comparison by component could fail on equal turns.
  ExpectNear(car->turn * Vec3::Right(), Quat::Euler(0, 0, 45) * Vec3::Right());
  EXPECT_EQ(car->tint, (eng::Color{1, 0.5f, 0, 1})) << "alpha defaults to 1";
  EXPECT_EQ(car->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(car->words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(car->tuning.gears, 5);
  EXPECT_FLOAT_EQ(car->tuning.ratio, 3.5f);
  EXPECT_EQ(car->tuning.names, (std::vector<std::string>{"low", "high"}));

  auto* marker = g.GetComponent<EngineMarker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->enabled());
  EXPECT_EQ(marker->value, 4);
  EXPECT_FALSE(GameObject::Find("Hidden")) << "\"active\": false";
  // GameObject::Find skips inactive objects, but a transform path reaches them, so the spare's own
  // flag can be read here.
  EXPECT_FALSE(g.transform().Find("Body/Spare")->gameObject().activeSelf());
}

TEST_F(Layouts, ReferencesByIdChildPathAndScenePath) {
  GameObject* bigRamp = GameObject::Find("BigRamp");
  // Fatal, because the pointer is dereferenced below to reach the ramp's lip.
  ASSERT_NE(bigRamp, nullptr);
  EXPECT_EQ(car->target.get(), bigRamp) << "\"#ramp\" names the placement";
  EXPECT_EQ(car->anchor.get(), car->transform().Find("Body/Wheel")) << "\"#car/Body/Wheel\" as a transform";
  EXPECT_EQ(car->peer.get(), bigRamp->transform().Find("Lip")->gameObject().GetComponent<EngineProbe>())
      << "\"#ramp/Lip\" as a component";
  // The null entry keeps its place in the list, so there are three slots and not two. The check
  // also guards the indexing that follows.
  ASSERT_EQ(car->targets.size(), 3u);
  EXPECT_EQ(car->targets[0].get(), &car->transform().Find("Body")->gameObject()) << "a path from a scene root";
  EXPECT_EQ(car->targets[1]->name, "Hidden") << "inactive objects can be named";
  EXPECT_FALSE(car->targets[2]) << "null";
}

TEST_F(Layouts, TemplatePlacementsWithOverridesAndExtraChildren) {
  // Both placements keep the template's label "ramp", so the label alone cannot tell them apart.
  // The code relies on the order: the overridden placement first, the plain one second.
  std::vector<EngineProbe*> ramps = FindProbes("ramp");
  ASSERT_EQ(ramps.size(), 2u);
  EngineProbe* big = ramps[0];
  EngineProbe* plain = ramps[1];
  EXPECT_EQ(big->gameObject().name, "BigRamp");
  EXPECT_EQ(plain->gameObject().name, "Ramp") << "the template's own name when the placement names none";
  EXPECT_EQ(big->count, 99) << "overridden";
  EXPECT_EQ(plain->count, 1);
  ExpectNear(big->transform().position(), {10, 0, 0});
  ExpectNear(big->transform().forward(), -Vec3::Forward());  // the template's rotation stays
  ExpectNear(plain->transform().Find("Lip")->position(), {20, 0, -2});

  // Each copy's references stay inside the copy, unless an override points elsewhere.
  for (EngineProbe* r : ramps) {
    // Both ramps come from one template and so carry the same ids. If these were looked up across
    // the whole scene, both ramps could end up tied to a single lip.
    GameObject* lip = &r->transform().Find("Lip")->gameObject();
    EXPECT_EQ(r->target.get(), lip);
    EXPECT_EQ(r->peer.get(), lip->GetComponent<EngineProbe>());
  }
  EngineProbe* bigLip = FindProbe("bigLip");
  ASSERT_NE(bigLip, nullptr);
  // This lip's override points out of its copy, at the car. The lip that kept the label "lip"
  // still refers to the root of its own placement.
  EXPECT_EQ(bigLip->target.get(), &car->gameObject());
  EXPECT_EQ(FindProbe("lip")->target.get(), &plain->gameObject());
  EXPECT_EQ(big->transform().Find("Flag")->gameObject().GetComponent<EngineMarker>()->value, 6);
}

// The calls under test are stored in the scene file, not set up here: one Poke on the car fires
// them, and the test reads their traces on the two receivers, the dash and the hidden object.
TEST_F(Layouts, EventCallsOperationsWithEachArgumentKindAndSetActive) {
  EngineProbe* dash = FindProbe("dash");
  EngineProbe* hidden = FindProbe("hidden");
  int listened = 0;
  car->onPoke.AddListener([&] { ++listened; });
  car->Poke();
  EXPECT_EQ(dash->count, 7);
  EXPECT_FLOAT_EQ(dash->speed, 2.0f) << "a whole number feeds a float";
  EXPECT_EQ(dash->words, std::vector<std::string>{"go"});
  EXPECT_TRUE(dash->flag);
  EXPECT_EQ(dash->lastObject, &car->transform().Find("Body")->gameObject());
  EXPECT_TRUE(hidden->gameObject().activeInHierarchy());
  EXPECT_EQ(listened, 1) << "code listeners run too";
  // The journal shows that the operations run in a fixed order, one after the other. There is no
  // Start in it because no frame has run since the scene was loaded.
  EXPECT_EQ(EventsOf("dash"),
            (std::vector<std::string>{"Awake", "OnEnable", "SetCount", "SetSpeed", "SetLabelText", "SetFlag", "SetTarget"}));
}

TEST_F(Layouts, EventSkipsDestroyedTargets) {
  // No frame follows, so the event still holds its calls to an object destroyed a moment ago. The
  // log capture starts after the destruction and so sees only what Poke writes.
  eng::Engine::Get().Destroy(&FindProbe("dash")->gameObject());
  eng::LogCapture log;
  car->Poke();
  EXPECT_TRUE(FindProbe("hidden")->gameObject().activeSelf()) << "the other calls still run";
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(Layouts, InstantiateTemplateAtAPose) {
  GameObject* holder = GameObject::Create("Holder");
  // The parent is moved and turned so that a world pose and a local one differ. Were {3, 0, 4}
  // taken relative to the holder, the ramp would end up at a height of 5 instead of 0.
  holder->transform().SetPosition({0, 5, 0});
  holder->transform().SetRotation(Quat::Euler(0, 90, 0));
  // Lets the scene's own objects start first. With the journal cleared afterwards, the lines
  // checked below belong to the new ramp.
  engine_->Frame(0.02f);
  Journal().clear();
  GameObject* r = Layout::Instantiate("templates/Ramp.json", {3, 0, 4}, Quat::Euler(0, 45, 0), &holder->transform());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->transform().parent(), &holder->transform());
  ExpectNear(r->transform().position(), {3, 0, 4});
  ExpectNear(r->transform().forward(), Quat::Euler(0, 45, 0) * Vec3::Forward());
  // The whole tree has woken by the time Instantiate returns, the root before its child, and each
  // Awake is followed directly by its own OnEnable. Start waits for the next frame.
  EXPECT_EQ(LifecycleLines(), (std::vector<std::string>{"ramp.Awake", "ramp.OnEnable", "lip.Awake", "lip.OnEnable"}));
  auto* probe = r->GetComponent<EngineProbe>();
  EXPECT_EQ(probe->target.get(), &r->transform().Find("Lip")->gameObject());
  engine_->Frame(0.02f);
  EXPECT_EQ(CountOf("ramp.Start"), 1);

  eng::LogCapture log;
  // A missing template gives null and a single log entry naming the path, so a caller has to test
  // the result instead of catching an exception.
  EXPECT_EQ(Layout::Instantiate("templates/Missing.json", {}, {}), nullptr);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_NE(log.entries()[0].text.find("templates/Missing.json"), std::string::npos) << log.entries()[0].text;
}

TEST_F(Layouts, InstantiateCopiesAnObjectTree) {
  car->count = 42;  // changed at run time: the copy takes the current value
  car->gameObject().transform().Find("Body/Wheel")->gameObject().GetComponent<EngineMarker>()->value = 9;
  GameObject* ramp = car->target.get();
  engine_->Frame(0.02f);
  // The copy has the same label as the original, so their journal lines look alike. The original
  // woke and started before this point, and the counts at the end therefore belong to the copy.
  Journal().clear();

  GameObject* copy = Layout::Instantiate(car->gameObject(), {0, 0, -5}, Quat::Identity());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, &car->gameObject());
  auto* c = copy->GetComponent<EngineProbe>();
  EXPECT_EQ(c->count, 42);
  EXPECT_EQ(c->mode, ProbeMode::Drive);
  EXPECT_EQ(c->numbers, car->numbers);
  EXPECT_EQ(c->tuning.names, car->tuning.names);
  EXPECT_EQ(c->tint, car->tint);
  ExpectNear(c->turn * Vec3::Right(), car->turn * Vec3::Right());
  EXPECT_EQ(copy->tag, "Player");
  EXPECT_EQ(copy->layer, 8);
  ExpectNear(copy->transform().position(), {0, 0, -5});
  // The call passes a position and a rotation but no scale, so the scale must come from the
  // original.
  ExpectNear(copy->transform().localScale(), {2, 2, 2});
  EXPECT_FALSE(copy->GetComponent<EngineMarker>()->enabled());
  EXPECT_EQ(copy->transform().Find("Body/Wheel")->gameObject().GetComponent<EngineMarker>()->value, 9);
  EXPECT_FALSE(copy->transform().Find("Body/Spare")->gameObject().activeSelf());

  // Inside the tree: the copies. Outside: the same objects as the original's.
  EXPECT_EQ(c->anchor.get(), copy->transform().Find("Body/Wheel"));
  // References are copied by where they point. The original's Body lies inside the copied tree and
  // is swapped for the copy's Body, while the ramp lies outside and stays shared.
  EXPECT_EQ(c->targets[0].get(), &copy->transform().Find("Body")->gameObject());
  EXPECT_EQ(c->target.get(), ramp);
  EXPECT_EQ(c->peer.get(), car->peer.get());
  EXPECT_EQ(c->targets[1].get(), car->targets[1].get());
  EXPECT_FALSE(c->targets[2]);

  // The copy's event targets the original's outside objects and passes its own inside object.
  EngineProbe* dash = FindProbe("dash");
  // The same split holds inside an event call: the receiver is the shared dash, but the object
  // passed as argument is the copy's own Body.
  c->Poke();
  EXPECT_EQ(dash->lastObject, &copy->transform().Find("Body")->gameObject());
  EXPECT_EQ(dash->count, 7);

  c->count = 1;
  EXPECT_EQ(car->count, 42) << "a deep copy";
  EXPECT_EQ(CountOf("car.Awake"), 1) << "the copy wakes like a new object";
  engine_->Frame(0.02f);
  EXPECT_EQ(CountOf("car.Start"), 1);
}

}  // namespace
}  // namespace engtest

namespace engtest {
namespace {

// Loads no scene in SetUp, because the hook has to be in place before the load: the Awake calls it
// watches run during it.
class LayoutWaking : public EngineTest {};

// Awake can reach the rest of the file: objects later in it, and its own children.
TEST_F(LayoutWaking, AwakeSeesEveryObjectOfTheBuild) {
  // `hidden` starts as true and the others as false or 0, the opposite of what is expected, so the
  // checks fail if the hook never runs.
  struct Seen {
    bool dash = false, hidden = true, ramp = false;
    size_t markers = 0, probesBelow = 0;
  } car, ramp;
  EngineProbe::Hook() = [&](EngineProbe& p, const std::string& e) {
    if (e != "Awake") return;
    // The ramps placed in the scene carry the label "ramp" too and fill that record during the
    // load. It is reset before the separate Instantiate whose values are checked.
    Seen* s = p.label == "car" ? &car : p.label == "ramp" ? &ramp : nullptr;
    if (!s) return;
    s->dash = GameObject::Find("Dash") != nullptr;
    s->hidden = GameObject::Find("Hidden") != nullptr;
    s->ramp = GameObject::Find("BigRamp/Lip") != nullptr;
    s->markers = p.gameObject().GetComponentsInChildren<EngineMarker>().size();
    s->probesBelow = p.gameObject().GetComponentsInChildren<EngineProbe>().size();
  };
  ASSERT_TRUE(engine_->LoadFirstScene("Alpha"));
  EXPECT_TRUE(car.dash) << "a later root";
  EXPECT_TRUE(car.ramp) << "a later template placement";
  EXPECT_FALSE(car.hidden) << "inactive objects stay out of searches";
  // The car's own marker is disabled in this scene and still counts: the search goes by active
  // objects, not by enabled components.
  EXPECT_EQ(car.markers, 2u) << "its own and its wheel's";

  ramp = Seen{};
  Layout::Instantiate("templates/Ramp.json", {}, Quat::Identity());
  // The two are the root's own probe and the one on its lip.
  EXPECT_EQ(ramp.probesBelow, 2u) << "the template's child is active at its root's Awake";
}

}  // namespace
}  // namespace engtest
