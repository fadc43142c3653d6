// Searches for objects and components: by name, path, tag, type, up and down the hierarchy.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestSupport.hpp"

namespace engtest {
namespace {

using eng::GameObject;

// car
//   body        (EngineMarker)
//     wheel     (EngineProbe "wheel")
//   spare       inactive (EngineProbe "spare")
//     bolt      (EngineMarker)
// track         tag "Finish"
//   gate        tag "Finish", inactive
class Finding : public EngineTest {
 protected:
  // The creation order matters: tag searches and the component walk below expect results in it,
  // with the car before the track before the gate.
  void SetUp() override {
    EngineTest::SetUp();
    car = GameObject::Create("car");
    body = GameObject::Create("body", &car->transform());
    body->AddComponent<EngineMarker>()->value = 1;
    wheel = MakeProbe("wheel", &body->transform());
    spare = MakeProbe("spare", &car->transform());
    bolt = GameObject::Create("bolt", &spare->transform());
    bolt->AddComponent<EngineMarker>()->value = 2;
    // The bolt keeps its own active flag and goes dark only through its parent. A search that
    // misses it therefore looks at activity in the hierarchy, not just at the object's own flag.
    spare->gameObject().SetActive(false);
    track = GameObject::Create("track");
    track->tag = "Finish";
    gate = GameObject::Create("gate", &track->transform());
    gate->tag = "Finish";
    // The reverse of the bolt: the gate's own flag is off under an active parent, and it shares
    // its parent's tag.
    gate->SetActive(false);
  }
  GameObject *car, *body, *bolt, *track, *gate;
  EngineProbe *wheel, *spare;
};

// A bare name matches at any depth, so "wheel" is found two levels down. A query with a slash
// starts at a root object: "body/wheel" gives null because the body has a parent. "car/spare/bolt"
// spells a correct path and still fails, since the spare is inactive.
TEST_F(Finding, FindByNameOrPathSeesActiveObjectsOnly) {
  struct Case {
    const char* query;
    GameObject* want;
  };
  const Case cases[] = {
      {"car", car},           {"wheel", &wheel->gameObject()}, {"car/body/wheel", &wheel->gameObject()},
      {"car/body", body},     {"body/wheel", nullptr},         {"spare", nullptr},
      {"car/spare/bolt", nullptr}, {"bolt", nullptr},          {"gate", nullptr},
      {"nothing", nullptr},   {"car/nothing", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(GameObject::Find(c.query), c.want) << c.query;
}

TEST_F(Finding, FindByTagSeesActiveObjectsOnly) {
  EXPECT_EQ(GameObject::FindWithTag("Finish"), track);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Finish"), std::vector<GameObject*>{track});
  // Activating the gate is enough to bring it into the next tag search, after the track because it
  // was created later.
  gate->SetActive(true);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Finish"), (std::vector<GameObject*>{track, gate}));
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  EXPECT_TRUE(car->CompareTag("Untagged"));
}

// Tags given in any order are searched in creation order; a changed tag or a destroyed object
// shows in the next search.
TEST_F(Finding, TagSearchesFollowRetaggingAndDestruction) {
  // The car gets the tag last but was created first, so a result ordered by the time of tagging
  // would put the track in front.
  car->tag = "Finish";
  EXPECT_EQ(GameObject::FindWithTag("Finish"), car) << "created before the track";
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Finish"), (std::vector<GameObject*>{car, track}));
  // The tag is a plain assignment here, so the searches must notice the change without being told:
  // the car has to leave "Finish" and turn up under "Player".
  car->tag = "Player";
  EXPECT_EQ(GameObject::FindWithTag("Finish"), track);
  EXPECT_EQ(GameObject::FindWithTag("Player"), car);
  eng::Engine::Get().Destroy(car);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr) << "before its memory goes at the end of the frame";
  engine_->Frame(0.02f);
  // The frame has released the car, so the new object may even land at the same address. The
  // search must return it on its own tag, not through a leftover entry.
  GameObject* next = GameObject::Create("next");
  next->tag = "Player";
  EXPECT_EQ(GameObject::FindWithTag("Player"), next);
}

// No frame runs between the destruction and the searches. The wheel, two levels below the car, is
// lost to the search along with it.
TEST_F(Finding, DestroyedObjectsAreNotFound) {
  eng::Engine::Get().Destroy(car);
  EXPECT_EQ(GameObject::Find("car"), nullptr);
  EXPECT_EQ(GameObject::Find("wheel"), nullptr);
}

TEST_F(Finding, ComponentsDownTheTree) {
  EXPECT_EQ(car->GetComponentInChildren<EngineProbe>(), wheel);
  EXPECT_EQ(car->GetComponentsInChildren<EngineProbe>(), std::vector<EngineProbe*>{wheel});
  EXPECT_EQ(car->GetComponentsInChildren<EngineProbe>(true), (std::vector<EngineProbe*>{wheel, spare}));
  // The body's marker is the one active marker. Including inactive objects adds the bolt's, which
  // makes two.
  EXPECT_EQ(car->GetComponentsInChildren<EngineMarker>().size(), 1u);
  EXPECT_EQ(car->GetComponentsInChildren<EngineMarker>(true).size(), 2u);
  EXPECT_EQ(spare->gameObject().GetComponentInChildren<EngineMarker>(), nullptr) << "an inactive start";
  EXPECT_EQ(spare->gameObject().GetComponentInChildren<EngineMarker>(true)->value, 2);
  EXPECT_EQ(body->GetComponentInChildren<EngineMarker>()->value, 1) << "the object itself comes first";
}

TEST_F(Finding, ComponentsUpTheTree) {
  EXPECT_EQ(wheel->gameObject().GetComponentInParent<EngineMarker>()->value, 1);
  EXPECT_EQ(wheel->gameObject().GetComponentInParent<EngineProbe>(), wheel) << "the object itself first";
  // Both the bolt and the spare are inactive here, yet the upward search finds the probe without a
  // flag, unlike the downward one.
  EXPECT_EQ(bolt->GetComponentInParent<EngineProbe>(), spare);
  EXPECT_EQ(track->GetComponentInParent<EngineMarker>(), nullptr);
  // GetComponent looks at the object alone: the marker on the wheel's parent does not count.
  EXPECT_EQ(wheel->GetComponent<EngineMarker>(), nullptr);
}

// The body has a marker but no plain EngineProbe, so a match for the base type can come only from
// the derived component. The lookup by TypeInfo and the template lookup must agree on it.
TEST_F(Finding, ComponentsByRegisteredTypeIncludeDerivedTypes) {
  auto* child = body->AddComponent<EngineProbeChild>();
  const eng::TypeInfo* probeType = eng::Registry::Find("EngineProbe");
  ASSERT_NE(probeType, nullptr);
  EXPECT_EQ(body->GetComponent(*probeType), child);
  EXPECT_EQ(body->GetComponent<EngineProbe>(), child);
  EXPECT_NE(child->type()->FindField("label"), nullptr) << "fields come from the base";
  EXPECT_NE(child->type()->FindOp("Poke"), nullptr);
  EXPECT_EQ(body->GetComponent(*eng::Registry::Find("EngineProbeChild")), child);
}

TEST_F(Finding, EveryComponentOfATypeThroughAllComponents) {
  // The engine's list holds components of different types, so the cast picks out the probes. The
  // spare passes only with includeInactive, as its object is switched off.
  auto ofType = [&](bool includeInactive) {
    std::vector<EngineProbe*> out;
    for (eng::Component* c : engine_->AllComponents())
      if (auto* p = dynamic_cast<EngineProbe*>(c); p && (includeInactive || p->isActiveAndEnabled())) out.push_back(p);
    return out;
  };
  EXPECT_EQ(ofType(false), std::vector<EngineProbe*>{wheel});
  EXPECT_EQ(ofType(true), (std::vector<EngineProbe*>{wheel, spare})) << "creation order";
  eng::Engine::Get().Destroy(wheel);
  EXPECT_EQ(ofType(true), std::vector<EngineProbe*>{spare}) << "a destroyed component drops out at once";
}

// Paths here are relative to the starting transform, so "body/wheel" works from the car although
// GameObject::Find gives null for the same text. An empty path is the transform itself.
TEST_F(Finding, TransformPathsAndRoot) {
  EXPECT_EQ(car->transform().Find("body/wheel"), &wheel->transform());
  EXPECT_EQ(car->transform().Find("spare/bolt"), &bolt->transform()) << "inactive children too";
  EXPECT_EQ(car->transform().Find("wheel"), nullptr) << "direct children only at each step";
  EXPECT_EQ(car->transform().Find(""), &car->transform());
  EXPECT_EQ(&wheel->transform().root(), &car->transform());
  EXPECT_EQ(&car->transform().root(), &car->transform());
  EXPECT_EQ(car->transform().childCount(), 2);
  EXPECT_EQ(car->transform().GetChild(1), &spare->transform());
  // The body is child 0 and the spare child 1, so index 2 is one past the end and gives null.
  EXPECT_EQ(car->transform().GetChild(2), nullptr);
  EXPECT_EQ(spare->transform().GetSiblingIndex(), 1);
  EXPECT_TRUE(bolt->transform().IsChildOf(car->transform()));
  EXPECT_FALSE(car->transform().IsChildOf(bolt->transform()));
}

}  // namespace
}  // namespace engtest
