// Operations called by name: delayed and repeating calls, messages, events, argument checks.
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"

namespace engtest {
namespace {

using eng::Arg;
using eng::Time;

// Calls operations by name through four routes: delayed calls on a component, messages to an
// object, direct calls with a checked argument, and the call list of an event. Each test starts
// with one probe labelled "op", and an operation that runs leaves a line such as "op.Poke" in the
// shared journal, which CountOf counts. Delays move on only while a test runs frames, so the
// number of frames times the frame time decides what has fired. Refused calls show up as error
// lines in a LogCapture, which must exist before the call under test.
class Operations : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    probe = MakeProbe("op");
  }
  int Pokes() const { return CountOf("op.Poke"); }
  EngineProbe* probe = nullptr;
};

// The delay is 0.5 s. Four frames of 0.1 s leave the call pending at 0.4 s, ten paused frames add
// nothing, and the next running frame reaches 0.5 s and fires it.
TEST_F(Operations, InvokeWaitsForScaledTime) {
  probe->Invoke("Poke", 0.5f);
  EXPECT_TRUE(probe->IsInvoking("Poke"));
  // Without a name the question covers any pending call of this component.
  EXPECT_TRUE(probe->IsInvoking());
  EXPECT_FALSE(probe->IsInvoking("SetFlag"));
  engine_->RunFrames(4, 0.1f);
  EXPECT_EQ(Pokes(), 0);
  Time::SetTimeScale(0);
  engine_->RunFrames(10, 0.1f);
  EXPECT_EQ(Pokes(), 0) << "paused time holds it";
  Time::SetTimeScale(1);
  engine_->Frame(0.1f);
  EXPECT_EQ(Pokes(), 1);
  EXPECT_FALSE(probe->IsInvoking("Poke"));
  // A further second shows that the entry was dropped when it fired and not scheduled again.
  engine_->RunFrames(10, 0.1f);
  EXPECT_EQ(Pokes(), 1) << "once";
}

TEST_F(Operations, InvokeRepeatingUntilCancelled) {
  // The first number is the delay before the first call, the second the gap between later ones.
  probe->InvokeRepeating("Poke", 0.2f, 0.3f);
  engine_->RunFrames(12, 0.1f);  // 1.2 s: calls at 0.2, 0.5, 0.8 and 1.1
  EXPECT_EQ(Pokes(), 4);
  EXPECT_TRUE(probe->IsInvoking("Poke"));
  probe->CancelInvoke("Poke");
  EXPECT_FALSE(probe->IsInvoking());
  // The next call was due at 1.4 s. These frames run on to 2.2 s, so a cancel that left the entry
  // behind would show as extra pokes.
  engine_->RunFrames(10, 0.1f);
  EXPECT_EQ(Pokes(), 4);
}

TEST_F(Operations, CancelInvokeWithoutNameCancelsEverything) {
  probe->Invoke("Poke", 0.1f);
  probe->InvokeRepeating("SetFlag", 0.1f, 0.1f);
  // A second component with the same operation pending shows that the cancel is limited to the
  // component it is called on.
  EngineProbe* other = MakeProbe("other");
  other->Invoke("Poke", 0.1f);
  probe->CancelInvoke();
  EXPECT_FALSE(probe->IsInvoking());
  EXPECT_TRUE(other->IsInvoking());
  // 0.3 s is past the 0.1 s delay of all three calls, so whatever was still scheduled has fired by
  // now.
  engine_->RunFrames(3, 0.1f);
  EXPECT_EQ(Pokes(), 0);
  EXPECT_EQ(CountOf("op.SetFlag"), 0);
  EXPECT_EQ(CountOf("other.Poke"), 1);
}

// Both hooks change the component's pending calls while one of those calls is running, so the
// engine must cope with its schedule growing and shrinking during the pass.
TEST_F(Operations, AnInvokedOperationMayScheduleAndCancel) {
  EngineProbe::Hook() = [](EngineProbe& p, const std::string& e) {
    // The journal line is written before the hook runs: the count is 1, then 2, and each time a
    // new call is scheduled; at 3 the chain stops. That gives the three pokes expected below.
    if (e == "Poke" && CountOf("op.Poke") < 3) p.Invoke("Poke", 0.1f);
    // A repeating call that cancels itself during its first run must not be put back for the next
    // interval.
    if (e == "SetFlag") p.CancelInvoke("SetFlag");
  };
  probe->Invoke("Poke", 0.1f);
  probe->InvokeRepeating("SetFlag", 0.1f, 0.1f);
  engine_->RunFrames(10, 0.1f);
  EXPECT_EQ(Pokes(), 3);
  EXPECT_EQ(CountOf("op.SetFlag"), 1);
}

TEST_F(Operations, InvokesEndWithTheComponent) {
  probe->InvokeRepeating("Poke", 0.1f, 0.1f);
  engine_->RunFrames(2, 0.1f);
  // Destroys the component, not its object. The probe must not be used after this; the count below
  // comes from the journal, which outlives it.
  eng::Engine::Get().Destroy(probe);
  engine_->RunFrames(5, 0.1f);
  EXPECT_EQ(Pokes(), 2);
}

// The name is looked up when Invoke is called, not when the delay runs out: the error is there
// although no frame has run, and nothing stays pending.
TEST_F(Operations, InvokeOfAnUnknownOperationIsLogged) {
  eng::LogCapture log;
  probe->Invoke("Explode", 0.1f);
  EXPECT_TRUE(log.Contains("Invoke: 'EngineProbe' has no operation 'Explode'", eng::LogLevel::Error));
  EXPECT_FALSE(probe->IsInvoking());
}

TEST_F(Operations, SendMessageReachesEveryComponentWithTheOperation) {
  auto* child = probe->gameObject().AddComponent<EngineProbeChild>();
  // This component has no SetCount or Poke, so it is passed over and the return value is 2, the
  // number of components that took the call.
  probe->gameObject().AddComponent<EngineMarker>();
  EXPECT_EQ(probe->gameObject().SendMessage("SetCount", Arg(5)), 2);
  EXPECT_EQ(probe->count, 5);
  EXPECT_EQ(child->count, 5) << "through the base type's operations";
  EXPECT_EQ(probe->gameObject().SendMessage("Poke"), 2);
  eng::GameObject* bare = eng::GameObject::Create("bare");
  eng::LogCapture log;
  // With no component to answer, the return value 0 is the only sign the caller gets.
  EXPECT_EQ(bare->SendMessage("Poke"), 0);
  EXPECT_TRUE(log.entries().empty()) << "nobody listening is no error";
}

TEST_F(Operations, CallOperationChecksTheArgumentKind) {
  struct Case {
    const char* op;
    Arg arg;
    const char* error;  // empty: the call goes through
  };
  const Case cases[] = {
      {"SetCount", Arg(4), ""},
      {"SetSpeed", Arg(3), ""},  // a whole number feeds a float
      {"SetSpeed", Arg(0.5f), ""},
      {"SetFlag", Arg(true), ""},
      {"SetLabelText", Arg("words"), ""},
      {"SetTarget", Arg(static_cast<eng::GameObject*>(nullptr)), ""},
      {"Poke", Arg(7), ""},  // an operation without argument ignores one given
      {"SetCount", Arg("four"), "Operation 'EngineProbe.SetCount' takes an int, not a string"},
      {"SetCount", Arg(2.5f), "Operation 'EngineProbe.SetCount' takes an int, not a float"},
      {"SetFlag", Arg(1), "Operation 'EngineProbe.SetFlag' takes a bool, not an int"},
      {"SetLabelText", Arg(false), "Operation 'EngineProbe.SetLabelText' takes a string, not a bool"},
      {"SetTarget", Arg("Car"), "Operation 'EngineProbe.SetTarget' takes an object, not a string"},
      {"Explode", Arg(), "'EngineProbe' has no operation 'Explode'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // A new capture for each case keeps an earlier case's error from satisfying or failing this
    // one.
    eng::LogCapture log;
    // Taken anew each time round, because the journal keeps growing over the cases.
    const size_t before = Journal().size();
    bool ok = eng::CallOperation(*probe, c.op, c.arg);
    EXPECT_EQ(ok, std::string(c.error).empty());
    if (ok) {
      // A call that goes through writes exactly one journal line, so this also catches an
      // operation run twice.
      EXPECT_EQ(Journal().size(), before + 1);
      EXPECT_TRUE(log.entries().empty());
    } else {
      EXPECT_EQ(Journal().size(), before) << "not called";
      EXPECT_TRUE(log.Contains(c.error, eng::LogLevel::Error));
    }
  }
  // The last accepted values stand: speed went to 3 and then 0.5, and count stayed 4 because
  // "four" and 2.5 were refused without touching it.
  EXPECT_FLOAT_EQ(probe->speed, 0.5f);
  EXPECT_EQ(probe->count, 4);
}

TEST_F(Operations, EventPassesItsValueToDynamicCalls) {
  eng::Event e;
  // The final `true` makes the call dynamic: it takes the value given to Invoke, here 12, in place
  // of its stored argument.
  e.calls.push_back({&probe->gameObject(), "EngineProbe", "SetCount", Arg(), true});
  // With `false` the stored 1.25 is used, whatever value the event is invoked with.
  e.calls.push_back({&probe->gameObject(), "EngineProbe", "SetSpeed", Arg(1.25f), false});
  e.Invoke(Arg(12));
  EXPECT_EQ(probe->count, 12);
  EXPECT_FLOAT_EQ(probe->speed, 1.25f);

  eng::LogCapture log;
  // The object exists but has no such component. The target is looked up when the event is
  // invoked, so adding the entry logs nothing yet.
  e.calls.push_back({&probe->gameObject(), "EngineMarker", "Poke", Arg(), false});
  e.Invoke(Arg(3));
  EXPECT_TRUE(log.Contains("Event target 'op' has no component 'EngineMarker'", eng::LogLevel::Error));
  EXPECT_EQ(probe->count, 3) << "the other calls still run";
}

}  // namespace
}  // namespace engtest
