// Routines: what they wait for, when they resume, and when they end.
#include "platform/engine/Routine.hpp"

#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"

namespace engtest {
namespace {

using eng::Routine;
using eng::RoutineHandle;
using eng::Time;
using Lines = std::vector<std::string>;

// Sets a flag when the routine's frame is freed, however the routine ends.
struct FrameGuard {
  // Points outside the routine's frame, since the flag is read after that frame is gone. The flag
  // must outlive the routine.
  bool* freed;
  ~FrameGuard() { *freed = true; }
};

// Writes "start", then "<n>@<frame>" after each wait.
template <class W>
Routine Repeat(Lines* log, bool* freed, int times, W wait) {
  // A local of the coroutine lives in its frame, so it is destroyed when the body ends and also
  // when a suspended frame is thrown away. It exists only once the body has begun to run.
  FrameGuard guard{freed};
  log->push_back("start");
  for (int i = 1; i <= times; ++i) {
    // The same wait object is awaited each time round, so a wait has to count from the moment it
    // is awaited, not from when it was made.
    co_await wait;
    log->push_back(std::to_string(i) + "@" + std::to_string(Time::frameCount()));
  }
}

// Takes the condition by value, which keeps it alive in the frame while the routine is suspended.
// There is no "start" line here, so the log stays empty until the routine resumes.
Routine WaitFor(Lines* log, eng::WaitUntil until) {
  co_await until;
  log->push_back("until@" + std::to_string(Time::frameCount()));
}

Routine AwaitRoutine(Lines* log, RoutineHandle other) {
  co_await other;
  log->push_back("after@" + std::to_string(Time::frameCount()));
}

Routine AwaitLoad(Lines* log, std::shared_ptr<eng::AsyncOperation> op) {
  co_await op;
  // Reads the active scene right after resuming, to show that the new scene is already in place
  // when the wait ends.
  log->push_back("loaded " + eng::SceneManager::GetActiveScene().name);
}

Routine Throws(Lines* log) {
  // Suspends first, so that the exception is thrown when the engine resumes the routine and not
  // inside StartCoroutine.
  co_await eng::NextFrame{};
  log->push_back("before");
  throw std::runtime_error("boom");
}

// Gives each test an owner component to start routines on, a log for them to write to and a flag
// for a freed frame. Routines advance only when frames are run. These tests start before frame 0,
// so after n frames the last frame number is n - 1.
class Routines : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    owner = MakeProbe("owner");
  }
  EngineProbe* owner = nullptr;
  Lines log;
  bool freed = false;
};

TEST_F(Routines, WaitForSecondsFollowsScaledTime) {
  owner->StartCoroutine(Repeat(&log, &freed, 2, eng::WaitForSeconds(0.5f)));
  EXPECT_EQ(log, Lines{"start"}) << "runs at once up to its first wait";
  // These are frames 0 to 3. The fifth frame, number 4, brings the time to 0.5 s, hence "1@4".
  engine_->RunFrames(4, 0.1f);  // 0.4 s
  EXPECT_EQ(log, Lines{"start"});
  engine_->Frame(0.1f);
  EXPECT_EQ(log, (Lines{"start", "1@4"}));
  Time::SetTimeScale(0);
  // Frames 5 to 24 are still counted although scaled time stands still. Five more, 25 to 29,
  // supply the second 0.5 s, hence "2@29".
  engine_->RunFrames(20, 0.1f);
  EXPECT_EQ(log.size(), 2u) << "scaled time stands still";
  Time::SetTimeScale(1);
  engine_->RunFrames(5, 0.1f);
  EXPECT_EQ(log, (Lines{"start", "1@4", "2@29"}));
  EXPECT_TRUE(freed);
}

TEST_F(Routines, WaitForSecondsRealtimeRunsAtTimeScaleZero) {
  Time::SetTimeScale(0);
  owner->StartCoroutine(Repeat(&log, &freed, 2, eng::WaitForSecondsRealtime(0.25f)));
  engine_->RunFrames(10, 0.1f);
  // 0.25 s has passed at 0.3 s, in frame 2. The second wait starts there and is due at 0.55 s,
  // which frame 5 reaches at 0.6 s; counting from 0.25 s would have given frame 4.
  EXPECT_EQ(log, (Lines{"start", "1@2", "2@5"}));
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
  owner->StartCoroutine(Repeat(&log, &freed, 3, eng::NextFrame{}));
  engine_->RunFrames(5, 0.02f);
  EXPECT_EQ(log, (Lines{"start", "1@1", "2@2", "3@3"})) << "started before frame 0: frame 0 is its first";
}

// All three waits are already satisfied when they begin: zero seconds, the next frame, and a
// condition that is true. Each still costs one frame, so starting in frame 3 means resuming in
// frame 4.
TEST_F(Routines, NeverResumeInTheFrameTheyStartedWaiting) {
  // Started inside Update: the routine pass of the same frame must leave them alone.
  bool readyNow = true;
  Lines zero, until, next;
  bool f1 = false, f2 = false;
  EngineProbe::Hook() = [&](EngineProbe& p, const std::string& e) {
    // The hook hears the events of all probes, so it must pick out one Update in one frame, or the
    // routines would be started again and again.
    if (p.label != "owner" || e != "Update" || Time::frameCount() != 3) return;
    p.StartCoroutine(Repeat(&zero, &f1, 1, eng::WaitForSeconds(0)));
    p.StartCoroutine(Repeat(&next, &f2, 1, eng::NextFrame{}));
    p.StartCoroutine(WaitFor(&until, eng::WaitUntil([&] { return readyNow; })));
  };
  engine_->RunFrames(6, 0.02f);
  EXPECT_EQ(zero, (Lines{"start", "1@4"}));
  EXPECT_EQ(next, (Lines{"start", "1@4"}));
  EXPECT_EQ(until, (Lines{"until@4"}));
}

TEST_F(Routines, WaitUntilChecksEachFrameAfterUpdate) {
  int frames = 0;
  EngineProbe::Hook() = [&](EngineProbe& p, const std::string& e) {
    if (p.label == "owner" && e == "Update") ++frames;
  };
  // Updates run before the routine pass: the third one, in frame 2, makes the condition true and
  // the pass of that frame sees it. With the order reversed the line would read "until@3".
  owner->StartCoroutine(WaitFor(&log, eng::WaitUntil([&] { return frames >= 3; })));
  engine_->RunFrames(5, 0.02f);
  EXPECT_EQ(log, Lines{"until@2"}) << "the third Update makes it true in the same frame";
}

TEST_F(Routines, AwaitAnotherRoutine) {
  Lines inner;
  // Its three waits end in frames 1, 2 and 3, so the routine waiting for it can go on in frame 3.
  RoutineHandle h = owner->StartCoroutine(Repeat(&inner, &freed, 3, eng::NextFrame{}));
  EXPECT_TRUE(h.running());
  owner->StartCoroutine(AwaitRoutine(&log, h));
  engine_->RunFrames(5, 0.02f);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(log, Lines{"after@3"}) << "in the routine pass where the awaited one ended";

  // A stopped routine counts as ended.
  Lines more;
  bool freed2 = false;
  RoutineHandle forever = owner->StartCoroutine(Repeat(&more, &freed2, 1000, eng::WaitForSeconds(100)));
  log.clear();
  owner->StartCoroutine(AwaitRoutine(&log, forever));
  // The stop frees the frame at once, before any further frame runs. The waiting routine must then
  // see the handle as ended, or it would wait for ever.
  owner->StopCoroutine(forever);
  EXPECT_TRUE(freed2);
  engine_->RunFrames(2, 0.02f);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Routines, AwaitASceneLoad) {
  ASSERT_TRUE(engine_->LoadFirstScene("Alpha"));
  owner = MakeProbe("keeper");
  // Needed because the load destroys the old scene's objects, and a routine ends with its owner.
  // Without this the routine would be gone before it could log.
  eng::SceneManager::DontDestroyOnLoad(&owner->gameObject());
  auto op = eng::SceneManager::LoadSceneAsync("Beta");
  owner->StartCoroutine(AwaitLoad(&log, op));
  engine_->RunFrames(4, 0.02f);
  EXPECT_EQ(log, Lines{"loaded Beta"});
}

TEST_F(Routines, StopOneOrAll) {
  Lines a, b, c;
  bool fa = false, fb = false, fc = false;
  RoutineHandle ha = owner->StartCoroutine(Repeat(&a, &fa, 100, eng::NextFrame{}));
  owner->StartCoroutine(Repeat(&b, &fb, 100, eng::NextFrame{}));
  EngineProbe* other = MakeProbe("other");
  other->StartCoroutine(Repeat(&c, &fc, 100, eng::NextFrame{}));
  engine_->Frame(0.02f);
  // Only "start" was logged in frame 0, so the stopped routine stays at one line while its
  // neighbour on the same owner gets a second.
  owner->StopCoroutine(ha);
  EXPECT_TRUE(fa);
  EXPECT_FALSE(ha.running());
  other->StopCoroutine(RoutineHandle());  // an empty handle is fine
  engine_->Frame(0.02f);
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 2u);
  owner->StopAllCoroutines();
  EXPECT_TRUE(fb);
  engine_->Frame(0.02f);
  EXPECT_EQ(b.size(), 2u);
  EXPECT_EQ(c.size(), 3u) << "another component's routines go on";
  EXPECT_FALSE(fc);
  // Ends the engine inside the test body, while `c` and `fc` still exist: freeing the last frame
  // writes to `fc`.
  engine_.reset();
  EXPECT_TRUE(fc) << "the engine's end frees the rest";
}

TEST_F(Routines, RoutineStoppingAllOfItsOwnersRoutinesFromInside) {
  Lines mine;
  bool f2 = false;
  RoutineHandle other = owner->StartCoroutine(Repeat(&mine, &f2, 100, eng::NextFrame{}));
  owner->StartCoroutine(WaitFor(&log, eng::WaitUntil([&] {
    // Stops the very routine whose condition is being evaluated. The condition is stored in that
    // routine's frame, so the frame has to stay until the call has returned.
    owner->StopAllCoroutines();  // inside the routine pass
    return true;
  })));
  engine_->RunFrames(3, 0.02f);
  EXPECT_TRUE(f2);
  EXPECT_FALSE(other.running());
}

TEST_F(Routines, EndWhenTheOwnerIsDestroyed) {
  RoutineHandle h = owner->StartCoroutine(Repeat(&log, &freed, 100, eng::NextFrame{}));
  engine_->Frame(0.02f);
  // The routine ends during Destroy itself, not at the next frame. `owner` must not be used
  // afterwards.
  eng::Engine::Get().Destroy(&owner->gameObject());
  EXPECT_TRUE(freed) << "the routine's frame goes with its owner";
  EXPECT_FALSE(h.running());
  engine_->RunFrames(3, 0.02f);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Routines, EndWhenTheOwnerDestroysItselfFromInside) {
  owner->StartCoroutine(WaitFor(&log, eng::WaitUntil([&] {
    // Destroys the owner, and so the routine, while its condition is being checked. Returning
    // false would normally mean being asked again next frame; a single OnDestroy shows that this
    // no longer happens.
    eng::Engine::Get().Destroy(&owner->gameObject());
    return false;
  })));
  engine_->RunFrames(3, 0.02f);
  EXPECT_EQ(CountOf("owner.OnDestroy"), 1);
}

TEST_F(Routines, StopWhenTheObjectBecomesInactiveAndDoNotResume) {
  RoutineHandle h = owner->StartCoroutine(Repeat(&log, &freed, 100, eng::NextFrame{}));
  engine_->Frame(0.02f);
  // Going inactive ends the routine for good, so activating the object again brings nothing back
  // and the log keeps its single "start".
  owner->gameObject().SetActive(false);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(freed);
  owner->gameObject().SetActive(true);
  engine_->RunFrames(3, 0.02f);
  EXPECT_EQ(log.size(), 1u);

  // A parent's deactivation stops the routines below it too.
  EngineProbe* child = MakeProbe("child", &owner->transform());
  Lines c;
  bool fc = false;
  child->StartCoroutine(Repeat(&c, &fc, 100, eng::NextFrame{}));
  owner->gameObject().SetActive(false);
  EXPECT_TRUE(fc);
}

TEST_F(Routines, DisablingTheComponentLeavesItsRoutinesRunning) {
  owner->StartCoroutine(Repeat(&log, &freed, 100, eng::NextFrame{}));
  // The enabled flag does not affect routines, unlike the object's active state: frame 1 still
  // adds a second line.
  owner->SetEnabled(false);
  engine_->RunFrames(2, 0.02f);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
  owner->gameObject().SetActive(false);
  eng::LogCapture capture;
  RoutineHandle h = owner->StartCoroutine(Repeat(&log, &freed, 1, eng::NextFrame{}));
  // A refused start returns an empty handle, which tests as false. The body has not run even to
  // its first wait.
  EXPECT_FALSE(h);
  EXPECT_TRUE(log.empty()) << "not run at all";
  EXPECT_TRUE(capture.Contains("Routine couldn't be started because the game object 'owner' is inactive",
                               eng::LogLevel::Warning));
}

TEST_F(Routines, AnErrorInsideEndsTheRoutineWithALogLine) {
  eng::LogCapture capture;
  RoutineHandle h = owner->StartCoroutine(Throws(&log));
  // The exception stops at the routine: it becomes a log line, and RunFrames returns normally.
  engine_->RunFrames(3, 0.02f);
  EXPECT_EQ(log, Lines{"before"});
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(capture.Contains("Routine ended by an error: boom", eng::LogLevel::Error));
}

}  // namespace
}  // namespace engtest
