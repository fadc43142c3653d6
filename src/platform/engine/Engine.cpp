/*
 * Owns the game objects, drives each frame and loads scenes. A frame starts queued components,
 * takes the fixed steps, then goes through Update, delayed calls, routines and LateUpdate, and
 * ends with scene loading and the freeing of what died. Destroying marks objects and components
 * dead at once but keeps their memory until FreeDead, so callbacks and loops in progress can still
 * look at them. A new scene is built inactive, and it wakes after the old one has been destroyed.
 * A global pointer gives access to the running engine.
 */
#include "platform/engine/Engine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"

namespace eng {
namespace {
Engine* g_engine = nullptr;
// Created on the first call, so subsystems can register from static initialisers.
std::vector<std::function<std::unique_ptr<Subsystem>()>>& Factories() {
  static std::vector<std::function<std::unique_ptr<Subsystem>()>> f;
  return f;
}
// The extra step leaves room for the cut-off fraction of the division and for time carried over
// from the frame before.
constexpr int kMaxStepsPerFrame = int(Time::maximumDeltaTime / Time::fixedDeltaTime) + 1;
}  // namespace

Engine::Engine(const EngineOptions& options) {
  // Set first, so that code called further down, such as a subsystem factory, can already reach
  // the engine.
  g_engine = this;
  Random::Seed(options.seed);
  Application::SetHeadless(options.headless);
  Application::SetBuildsDrawData(options.drawData);
  Application::CancelQuit();
  if (!options.dataDir.empty()) Paths::SetDataDir(options.dataDir);
  else Paths::UseDefaults();
  if (!options.assetsDir.empty()) Paths::SetAssets(options.assetsDir);
  // The directories must be set by now: the preferences path is made from them, and the build list
  // below needs the assets.
  Prefs::Open(Paths::Join(Paths::Config(), "prefs.json"));
  if (!Paths::Assets().empty()) buildScenes_ = Layout::BuildList();
  for (auto& make : Factories()) subsystems_.push_back(make());
}

bool Engine::RegisterSubsystem(std::function<std::unique_ptr<Subsystem>()> factory) {
  Factories().push_back(std::move(factory));
  return true;
}

Engine::~Engine() {
  // Tear down like a quit: every object gets its OnDisable and OnDestroy. By index: an
  // OnDestroy may create objects.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]->alive() && !objects_[i]->transform().parent()) DestroyTree(*objects_[i]);
  routines_.clear();
  // Subsystems must outlive the teardown above, since DestroyTree reports each object to them. The
  // global pointer is cleared last, so callbacks can still call Get.
  subsystems_.clear();
  objects_.clear();
  Prefs::SaveIfChanged();
  g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) throw std::logic_error("no engine is running");
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

// ---- frame loop -----------------------------------------------------------------------------

void Engine::Frame(float realSeconds) {
  TimeState& t = time;
  t.unscaledDeltaTime = realSeconds;
  t.realtime += realSeconds;
  // A long frame is cut to maximumDeltaTime before scaling, while realtime takes its full length.
  // A time scale of 0 stops scaled time, and with it delayed calls and scaled waits that are not
  // yet due.
  t.deltaTime = std::min(realSeconds, Time::maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  for (auto& s : subsystems_) s->FrameBegin();
  RunStarts();

  t.fixedAccumulator += t.deltaTime;
  int steps = 0;
  // Lets a sum that rounding left a hair below one step still count as a step.
  const double eps = 1e-9;
  while (t.fixedAccumulator + eps >= Time::fixedDeltaTime && steps < kMaxStepsPerFrame) {
    t.fixedAccumulator -= Time::fixedDeltaTime;
    t.fixedTime += Time::fixedDeltaTime;
    t.inFixedStep = true;
    ForEachComponent(0, &Component::FixedUpdate);
    for (auto& s : subsystems_) s->FixedStep(Time::fixedDeltaTime);
    t.inFixedStep = false;
    ++steps;
  }
  // Give up on time we cannot catch up; a remainder below one step is kept for the next frame.
  if (steps == kMaxStepsPerFrame && t.fixedAccumulator + eps >= Time::fixedDeltaTime) t.fixedAccumulator = 0;

  // Components created during the fixed steps get their Start here, in time for this frame's
  // Update.
  RunStarts();
  ForEachComponent(1, &Component::Update);
  RunInvokes();
  RunRoutines();
  for (auto& s : subsystems_) s->AfterUpdate();
  ForEachComponent(2, &Component::LateUpdate);
  for (auto& s : subsystems_) s->AfterLateUpdate();
  EndOfFrame();
}

void Engine::RunFrames(int count, float realSeconds) {
  // Quitting is checked between frames, so a frame under way finishes whole.
  for (int i = 0; i < count && !Application::quitRequested(); ++i) Frame(realSeconds);
}

// The condition is tested before each frame and once after the last, so it is asked even with
// maxFrames 0. It also comes before the quit check: a condition met in the frame that asked to
// quit still returns true.
bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames, float realSeconds) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    if (Application::quitRequested()) return false;
    Frame(realSeconds);
  }
  return done();
}

// Pass 0, 1 or 2 has bit 1, 2 or 4 in idlePasses_, which the base class's own callbacks set. A
// component that ran such a default leaves the pass list after the loop and is not called in that
// pass again. An override must therefore not call the base version, or it is dropped as well.
void Engine::ForEachComponent(int pass, void (Component::*callback)()) {
  std::vector<Component*>& list = passes_[pass];
  const unsigned char bit = 1u << pass;
  bool idle = false;
  // Components added during the pass wait for their Start, so the pass stops at today's end.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    // Dead components stay in the list until FreeDead, hence the test of gone_.
    if (c->gone_ || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
    (c->*callback)();
    idle |= (c->idlePasses_ & bit) != 0;
  }
  if (idle) std::erase_if(list, [bit](const Component* c) { return c->idlePasses_ & bit; });
}

void Engine::RunStarts() {
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> batch;
    // Start may queue further components. Swapping the queue out keeps this loop's batch fixed,
    // and the outer loop takes the newcomers within the same call.
    batch.swap(startQueue_);
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when enabled
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::RunInvokes() {
  // By index, with the size read anew: an operation may append entries, and one that is already
  // due runs in this same pass.
  for (size_t i = 0; i < invokes_.size(); ++i) {
    InvokeEntry& e = invokes_[i];
    Component* c = e.target.get();
    if (!c || time.time + 1e-9 < e.due) continue;
    // Everything needed from the entry is copied or updated before the call, because a new entry
    // may move the vector's storage and leave `e` dangling.
    std::string op = e.op;
    // The next time counts from the due time, not from now, and an entry fires once per pass. With
    // rate 0.5, due 2.0 and time 3.2, it fires once and becomes due at 2.5, so it catches up over
    // the next frames. The minimum moves the due time on even at rate 0.
    if (e.rate >= 0) e.due += std::max(e.rate, 1e-6f);
    else e.target.reset();
    CallOperation(*c, op);  // may add or cancel invokes
  }
  // One-time and cancelled calls were only emptied so far, which kept the indices of the loop
  // valid.
  std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.target; });
  for (auto& d : delayedDestroys_)
    if (d.object && time.time + 1e-9 >= d.due) Destroy(d.object.get());
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
}

// ---- routines -------------------------------------------------------------------------------

static bool Ready(const Wait& w, const Engine::TimeState& t) {
  switch (w.kind) {
    case Wait::Kind::Frame: return true;
    case Wait::Kind::ScaledTime: return t.time + 1e-9 >= w.until;
    case Wait::Kind::RealTime: return t.realtime + 1e-9 >= w.until;
    case Wait::Kind::Condition: return !w.condition || w.condition();
    case Wait::Kind::Operation: return !w.operation || w.operation->isDone;
    case Wait::Kind::Routine: return !w.routine || w.routine->done;
  }
  return true;
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  if (!owner.owner_->activeInHierarchy_ || !owner.alive()) {
    Log::Warning("Routine couldn't be started because the game object '" + owner.owner_->name + "' is inactive");
    return {};
  }
  s->owner = &owner;
  s->ownerLife = owner.life();
  // Listed before the first run, so that StopRoutines finds the routine if its own first part
  // destroys or deactivates the owner.
  routines_.push_back(s);
  Resume(*s);
  return RoutineHandle(s);
}

void Engine::Resume(RoutineState& s) {
  s.resuming = true;
  s.handle.resume();
  s.resuming = false;
  // A coroutine's frame must not be destroyed while it runs, so a stop asked for during the run is
  // carried out here, once control is back.
  if (s.handle.done() || s.stopRequested) {
    s.done = true;
    s.handle.destroy();
    s.handle = {};
  } else {
    // Stops a second run in the same frame: a routine that first waits during Update of frame 7 is
    // passed over by RunRoutines in frame 7 and can go on in frame 8.
    s.suspendedFrame = time.frameCount;
  }
}

void Engine::StopRoutine(const RoutineHandle& h) {
  RoutineState* s = h.state().get();
  if (!s || s->done) return;
  if (s->resuming) {
    s->stopRequested = true;  // it is running now: ends when it next waits
    return;
  }
  // Marked done before the frame is destroyed: destructors of the routine's locals may ask for a
  // stop again, and that call must return early.
  s->done = true;
  if (s->handle) s->handle.destroy();
  s->handle = {};
}

void Engine::StopRoutines(const Component& owner) {
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i]->owner == &owner) StopRoutine(RoutineHandle(routines_[i]));
}

void Engine::RunRoutines() {
  // Routines started during the loop lie beyond `n` and wait for the next frame.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    // The shared pointer is copied, because a resumed routine may start another one and move the
    // vector's storage.
    std::shared_ptr<RoutineState> s = routines_[i];
    if (s->done) continue;
    if (!s->ownerLife->object) {
      StopRoutine(RoutineHandle(s));
      continue;
    }
    if (s->suspendedFrame >= time.frameCount) continue;
    // A wait condition may stop this routine or destroy its owner: the stop waits until the
    // condition has returned, as the routine's frame holds the condition.
    s->resuming = true;
    bool ready = Ready(s->handle.promise().wait, time);
    s->resuming = false;
    if (s->stopRequested) StopRoutine(RoutineHandle(s));
    else if (ready) Resume(*s);
  }
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

// ---- delayed calls --------------------------------------------------------------------------

void Engine::ScheduleInvoke(Component& c, const std::string& op, float delay, float rate) {
  if (!c.type() || !c.type()->FindOp(op)) {
    Log::Error("Invoke: '" + (c.type() ? c.type()->name : std::string("component")) + "' has no operation '" + op + "'");
    return;
  }
  // A negative delay counts as none. The entry holds a Ref, which is empty once the component is
  // destroyed.
  invokes_.push_back({Ref<Component>(&c), op, time.time + std::max(delay, 0.0f), rate});
}

// Empties the matching entries without erasing them, since RunInvokes may be in the middle of the
// list. A null `op` matches every operation of the component.
void Engine::CancelInvokes(const Component& c, const std::string* op) {
  for (auto& e : invokes_)
    if (e.target.get() == &c && (!op || e.op == *op)) e.target.reset();
}

bool Engine::IsInvoking(const Component& c, const std::string* op) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return e.target.get() == &c && (!op || e.op == *op); });
}

// ---- objects --------------------------------------------------------------------------------

GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
  auto g = std::unique_ptr<GameObject>(new GameObject());
  g->name = name;
  // Serials grow with creation and give the tag lists their order.
  g->serial_ = nextSerial_++;
  tagged_[g->tag.str()].push_back(g.get());
  g->scene_ = activeScene_.handle;
  GameObject* raw = g.get();
  objects_.push_back(std::move(g));
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->children_.push_back(&raw->transform_);
    // A child belongs to its parent's scene, which during a build differs from the active one set
    // above.
    raw->scene_ = parent->gameObject().scene_;
  }
  bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  // Objects added below an unfinished build join it and stay inactive until FinishBuild opens
  // them.
  raw->building_ = parent && parent->gameObject().building_;
  raw->activeInHierarchy_ = parentActive && !raw->building_;
  return raw;
}

GameObject* Engine::CreateBuildRoot(const std::string& name, int sceneHandle) {
  GameObject* g = CreateObject(name, nullptr);
  g->building_ = true;
  g->activeInHierarchy_ = false;
  g->scene_ = sceneHandle;
  return g;
}

// The list is in creation order and may still hold objects destroyed in this frame, so callers
// must test alive().
const std::vector<GameObject*>& Engine::Tagged(std::string_view tag) const {
  static const std::vector<GameObject*> none;
  auto it = tagged_.find(tag);
  return it == tagged_.end() ? none : it->second;
}

// The object must carry its new tag already. It is inserted by serial, not appended: into a list
// with serials 3 and 9, an object with serial 5 goes between them.
void Engine::OnTagChanged(GameObject& g, const std::string& oldTag) {
  if (auto it = tagged_.find(oldTag); it != tagged_.end()) std::erase(it->second, &g);
  std::vector<GameObject*>& list = tagged_[g.tag.str()];
  auto later = std::upper_bound(list.begin(), list.end(), g.serial_,
                                [](std::uint64_t serial, const GameObject* o) { return serial < o->serial_; });
  list.insert(later, &g);
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (o->alive()) out.push_back(o.get());
  return out;
}

void Engine::OnComponentAdded(Component& c) {
  c.slot_ = components_.size();
  components_.push_back(&c);
  for (int pass = 0; pass < 3; ++pass)
    if (!(c.idlePasses_ & (1u << pass))) passes_[pass].push_back(&c);
  // On an inactive object nothing is called yet; WakeComponents makes up for it at the first
  // activation.
  if (c.owner_->activeInHierarchy_) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed or disabled the component, deactivated its object, or enabled it
    // already, so the state is read again.
    if (c.alive() && c.enabled_ && c.owner_->activeInHierarchy_ && !c.enableCalled_) {
      c.enableCalled_ = true;
      c.OnEnable();
    }
    // A disabled component is queued too. RunStarts then drops it, and enabling it later queues it
    // again.
    if (!c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(Ref<Component>(&c));
    }
  }
}

void Engine::OnEnabledChanged(Component& c) {
  // Before Awake a change of `enabled` makes no callback; waking the object later reads the flag.
  if (!c.owner_->activeInHierarchy_ || !c.awoken_) return;
  if (c.enabled_ && !c.enableCalled_) {
    // Set before the callback, so that a change made from inside it sees OnEnable as already
    // called. The flag pairs each OnEnable with one OnDisable.
    c.enableCalled_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(Ref<Component>(&c));
    }
  } else if (!c.enabled_ && c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
}

void Engine::OnActiveChanged(GameObject& g) {
  Transform* p = g.transform_.parent_;
  SetActiveInHierarchy(g, !p || p->gameObject().activeInHierarchy_);
}

void Engine::SetActiveInHierarchy(GameObject& g, bool parentActive) {
  if (!g.alive()) return;
  bool now = parentActive && g.activeSelf_ && !g.building_;
  // An unchanged result ends the descent, because the children depend on their ancestors through
  // this value alone.
  if (now == g.activeInHierarchy_) return;
  g.activeInHierarchy_ = now;
  if (!(now ? WakeComponents(g) : SleepComponents(g))) return;
  // Children get the object's present state rather than `now`, as a callback above may have
  // switched the object again.
  for (size_t i = 0; i < g.transform_.children_.size(); ++i)
    SetActiveInHierarchy(g.transform_.children_[i]->gameObject(), g.activeInHierarchy_);
}

// Index loops: callbacks may add components or children. False when a callback destroyed the object.
bool Engine::WakeComponents(GameObject& g) {
  Ref<GameObject> self(&g);
  for (size_t i = 0; i < g.components_.size(); ++i) {
    Component* c = g.components_[i].get();
    if (!c->alive()) continue;
    if (!g.activeInHierarchy_) break;  // a callback deactivated it again
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->alive() && c->enabled_ && !c->enableCalled_ && g.activeInHierarchy_) {
      c->enableCalled_ = true;
      c->OnEnable();
    }
    if (c->alive() && !c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      startQueue_.push_back(Ref<Component>(c));
    }
    if (!self) return false;
  }
  return true;
}

bool Engine::SleepComponents(GameObject& g) {
  Ref<GameObject> self(&g);
  for (size_t i = 0; i < g.components_.size(); ++i) {
    Component* c = g.components_[i].get();
    if (!c->alive()) continue;
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
    // Deactivation ends the routines of disabled components too, and reactivation does not bring
    // them back. Clearing `enabled` alone leaves them running.
    StopRoutines(*c);
    if (!self) return false;
  }
  return true;
}

void Engine::FinishBuild(const std::vector<GameObject*>& roots) {
  // The whole build is active before the first Awake, so that Awake can find the other objects
  // (by name or tag, among its children) as in a scene that is already running.
  std::vector<GameObject*> order;
  // Opens parents before their children, so `order` lists an object ahead of its descendants, and
  // an inactive parent keeps its whole subtree out.
  std::function<void(GameObject&, bool)> open = [&](GameObject& g, bool parentActive) {
    g.building_ = false;
    g.activeInHierarchy_ = parentActive && g.activeSelf_;
    if (g.activeInHierarchy_) order.push_back(&g);
    for (Transform* c : g.transform_.children_) open(c->gameObject(), g.activeInHierarchy_);
  };
  for (GameObject* r : roots) {
    Transform* p = r->transform_.parent_;
    open(*r, !p || p->gameObject().activeInHierarchy_);
  }
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());  // Awake may destroy objects
  for (auto& r : refs)
    if (r && r->activeInHierarchy_) WakeComponents(*r);
}

// Makes no callbacks and tells no subsystem, unlike DestroyTree, so it suits a build that
// FinishBuild has not opened. The memory goes with the next FreeDead.
void Engine::DiscardBuild(const std::vector<GameObject*>& roots) {
  std::function<void(GameObject&)> kill = [&](GameObject& g) {
    for (Transform* c : g.transform_.children_) kill(c->gameObject());
    for (auto& c : g.components_) {
      if (c->slot_ < components_.size() && components_[c->slot_] == c.get()) components_[c->slot_] = nullptr;
      c->gone_ = true;
      c->Kill();
    }
    g.transform_.Kill();
    g.Kill();
  };
  for (GameObject* r : roots) {
    r->transform_.Detach();
    kill(*r);
  }
  deadPending_ = true;
}

void Engine::Destroy(GameObject* g) {
  if (!g || !g->alive()) return;
  // Detaching first takes the object out of its parent's child list, which would otherwise keep a
  // pointer to freed memory.
  g->transform_.Detach();
  DestroyTree(*g);
}

void Engine::Destroy(GameObject* g, float delay) {
  if (!g || !g->alive()) return;
  if (delay <= 0) return Destroy(g);
  // Counts in scaled time and is carried out by RunInvokes. If the object dies earlier, its Ref is
  // empty and the entry lapses.
  delayedDestroys_.push_back({Ref<GameObject>(g), time.time + delay});
}

void Engine::DestroyTree(GameObject& g) {
  // Subsystems hear of the object while its components still exist.
  for (auto& s : subsystems_) s->ObjectDestroyed(g);
  for (size_t i = 0; i < g.components_.size(); ++i)
    if (g.components_[i]->alive()) DestroyComponentNow(*g.components_[i]);
  // Children go with their parent; copy the list, their callbacks may re-parent.
  std::vector<Transform*> kids = g.transform_.children_;
  for (Transform* c : kids)
    if (c->gameObject().alive()) DestroyTree(c->gameObject());
  if (g.transform_.watched_) ++Transform::watchedVersion_;
  g.transform_.Kill();
  g.Kill();
  deadPending_ = true;
}

void Engine::Destroy(Component* c) {
  if (!c || !c->alive()) return;
  DestroyComponentNow(*c);
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
  // A component that never had Awake gets no OnDestroy either.
  if (c.awoken_) c.OnDestroy();
  StopRoutines(c);
  CancelInvokes(c, nullptr);
  // The slot is emptied, not erased: erasing would shift the slots of later components and upset a
  // loop over the list. FreeDead closes the gaps.
  if (c.slot_ < components_.size() && components_[c.slot_] == &c) components_[c.slot_] = nullptr;
  c.gone_ = true;
  // Marked dead after its callbacks, so OnDisable and OnDestroy still run on a live component.
  c.Kill();
  deadPending_ = true;
}

void Engine::FreeDead() {
  if (!deadPending_) return;
  deadPending_ = false;
  // The lists of plain pointers must be cleaned before their owners are freed, as the tests read
  // the dead components and objects themselves.
  for (auto& list : passes_) std::erase_if(list, [](const Component* c) { return c->gone_; });
  for (auto& o : objects_) {
    if (!o->alive()) continue;
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
  }
  for (auto& [tag, list] : tagged_) std::erase_if(list, [](const GameObject* o) { return !o->alive(); });
  // Dead objects are detached already; their children died with them.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
  std::erase(components_, nullptr);
  // Closing the gaps moved the later entries: with slot 1 of 0 to 3 emptied, the component from
  // slot 2 now sits in slot 1.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
}

void Engine::EndOfFrame() {
  StepAsyncLoad();
  // Comes before FreeDead, so that a replaced scene is freed in the same frame.
  ApplySceneLoad();
  FreeDead();
  Prefs::SaveIfChanged();
  ++time.frameCount;
}

void Engine::NotifyApplication(bool pauseEvent, bool value) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    if (pauseEvent) c->OnApplicationPause(value);
    else c->OnApplicationFocus(value);
  }
}

// ---- scenes ---------------------------------------------------------------------------------

bool Engine::RequestSceneLoad(int buildIndex, std::shared_ptr<AsyncOperation> async) {
  // A bad index leaves a load that is already pending untouched.
  if (buildIndex < 0 || buildIndex >= int(buildScenes_.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " does not exist");
    return false;
  }
  if (pending_ && pending_->async) {
    // A later load replaces this one; whoever waits on it must not wait forever.
    Log::Warning("Scene load of '" + buildScenes_[size_t(pending_->buildIndex)] + "' replaced by a later load");
    pending_->async->isDone = true;
  }
  pending_ = std::make_unique<PendingLoad>();
  pending_->buildIndex = buildIndex;
  pending_->async = std::move(async);
  // Just the asynchronous load reads ahead; without `async` the list stays empty and the next
  // ApplySceneLoad builds the scene.
  if (pending_->async) pending_->toRead = {Layout::ScenePath(buildScenes_[size_t(buildIndex)])};
  return true;
}

// Reading accounts for at most 0.9 of the progress; ApplySceneLoad sets 1 when the load ends. With
// 2 of 4 files read it shows 0.45, and if 4 more files turn up it stays there until the share read
// passes that mark.
void Engine::StepAsyncLoad() {
  if (!pending_ || !pending_->async) return;
  PendingLoad& p = *pending_;
  // Read a bounded amount each frame: the load spreads over frames in a repeatable way.
  size_t budget = 256 * 1024;
  while (p.read < p.toRead.size() && budget > 0) {
    size_t size = Layout::Preload(p.toRead[p.read]);
    // Files are read whole, so a frame can exceed the budget: after one of 200 KB, 56 KB remain, a
    // next one of 100 KB is still read, and then reading stops until the next frame.
    budget = size >= budget ? 0 : budget - size;
    ++p.read;
    // Files already listed are not added again, which also ends the search when files refer to
    // each other in a circle.
    for (auto& more : Layout::FilesOf(p.toRead[p.read - 1]))
      if (std::find(p.toRead.begin(), p.toRead.end(), more) == p.toRead.end()) p.toRead.push_back(more);
  }
  // Templates found on the way add files to read; the progress shown never goes back.
  p.async->progress =
      std::max(p.async->progress, 0.9f * float(p.read) / float(std::max<size_t>(p.toRead.size(), 1)));
}

void Engine::ApplySceneLoad() {
  if (!pending_) return;
  PendingLoad& p = *pending_;
  if (p.async && (p.read < p.toRead.size() || !p.async->allowSceneActivation)) return;
  // Taken out before callbacks run, so that a load requested from an OnDestroy or Awake below
  // becomes the next pending one.
  std::unique_ptr<PendingLoad> load = std::move(pending_);
  const std::string& name = buildScenes_[size_t(load->buildIndex)];

  int handle = nextSceneHandle_++;
  std::vector<GameObject*> roots;
  try {
    // Built while the old scene still stands: if the layout fails, that scene simply goes on, and
    // the operation is marked done so that waiting code continues.
    roots = Layout::BuildScene(Layout::ScenePath(name), handle);
  } catch (const LayoutError& e) {
    Log::Error(std::string("Scene '") + name + "' failed to load: " + e.what());
    if (load->async) {
      load->async->progress = 1;
      load->async->isDone = true;
    }
    return;
  }
  // The old scene goes first, then the new one comes alive.
  int old = activeScene_.handle;
  // Objects that an OnDestroy creates without a parent still get the old scene's handle, so the
  // growing loop reaches and destroys them too.
  for (size_t i = 0; i < objects_.size(); ++i) {  // by index: an OnDestroy may create objects
    GameObject& o = *objects_[i];
    if (o.alive() && !o.transform_.parent_ && o.scene_ == old && !o.building_) DestroyTree(o);
  }
  // Switched before FinishBuild, so that root objects created in an Awake belong to the new scene.
  activeScene_ = Scene{name, load->buildIndex, handle};
  FinishBuild(roots);
  Log::Info("Scene '" + name + "' loaded");
  if (load->async) {
    load->async->progress = 1;
    load->async->isDone = true;
  }
}

bool Engine::LoadFirstScene(const std::string& name) {
  int index = SceneManager::BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return false;
  }
  RequestSceneLoad(index, nullptr);
  // Builds the scene right away instead of at the end of a frame, so it stands before the first
  // frame runs.
  ApplySceneLoad();
  FreeDead();
  // ApplySceneLoad returns nothing, and a failed build leaves the active scene as it was, so
  // success is read from the index.
  return activeScene_.buildIndex == index;
}

}  // namespace eng
