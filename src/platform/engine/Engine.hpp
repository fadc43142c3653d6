#pragma once
// The engine core: owns the objects of the loaded scenes, runs the frame loop in a fixed order
// and drives routines, delayed calls and subsystems (physics, UI, audio, rendering).
//
// One frame: input and subsystems' frame start; Start of new components; physics steps
// (FixedUpdate, then each subsystem's step); Update; due delayed calls; routines; subsystems'
// update (tweens); LateUpdate; subsystems' late update (cameras, drawing); end of frame:
// scene changes, freeing destroyed objects, writing changed preferences.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"

namespace eng {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void FrameBegin() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void AfterUpdate() {}
  virtual void AfterLateUpdate() {}
  // Called before an object's components are destroyed.
  virtual void ObjectDestroyed(GameObject&) {}
};

struct EngineOptions {
  std::string assetsDir;  // empty: found next to the executable or in the source tree
  std::string dataDir;    // empty: the XDG directories
  std::uint64_t seed = 0;
  bool headless = true;
  bool drawData = true;  // see Application::buildsDrawData
};

class Engine {
 public:
  explicit Engine(const EngineOptions& options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  // Subsystems that every engine gets (physics, UI, tweens, audio), in registration order.
  // Parts of the platform register a factory once, at static initialisation.
  static bool RegisterSubsystem(std::function<std::unique_ptr<Subsystem>()> factory);

  // Runs one frame that lasted `realSeconds`.
  void Frame(float realSeconds);
  // Runs frames of `realSeconds` each until `count` have run or the application quits.
  void RunFrames(int count, float realSeconds = 1.0f / 60.0f);
  // Runs frames until `done` returns true or `maxFrames` have run; true when `done` held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, float realSeconds = 1.0f / 60.0f);

  // Loads the scene now (outside a frame), as the first scene of a run.
  bool LoadFirstScene(const std::string& name);

  template <class T>
  T* AddSubsystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    subsystems_.push_back(std::move(s));
    return raw;
  }
  template <class T>
  T* GetSubsystem() const {
    for (auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Objects: creation, destruction, copies.
  GameObject* CreateObject(const std::string& name, Transform* parent);
  // A root object of a layout being built: asleep until FinishBuild.
  GameObject* CreateBuildRoot(const std::string& name, int sceneHandle);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void Destroy(GameObject* object, float delaySeconds);
  // Every live object, in creation order (inactive ones too).
  std::vector<GameObject*> AllObjects() const;
  // The objects with this tag, in creation order; destroyed ones among them until the frame ends.
  const std::vector<GameObject*>& Tagged(std::string_view tag) const;
  // The first live object in creation order for which `f` returns true, or null; `f` must not
  // create or destroy objects.
  template <class F>
  GameObject* FirstObject(F&& f) const {
    for (auto& o : objects_)
      if (o->alive() && f(*o)) return o.get();
    return nullptr;
  }
  // Every live component, in creation order (of inactive objects too).
  const std::vector<Component*>& AllComponents() const { return components_; }

  // Objects built by a layout start inactive ("building") and come alive here, in order.
  void FinishBuild(const std::vector<GameObject*>& roots);
  // Frees a failed build's objects without calling them.
  void DiscardBuild(const std::vector<GameObject*>& roots);

  // Internal hooks used by GameObject, Component and the facades.
  struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double time = 0, realtime = 0, fixedTime = 0;
    double fixedAccumulator = 0;
    long frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
  };
  TimeState time;
  int activeSceneHandle() const { return activeScene_.handle; }
  const Scene& activeScene() const { return activeScene_; }
  const std::vector<std::string>& buildScenes() const { return buildScenes_; }
  bool RequestSceneLoad(int buildIndex, std::shared_ptr<AsyncOperation> async);

  void OnActiveChanged(GameObject& object);
  void OnTagChanged(GameObject& object, const std::string& oldTag);
  void OnComponentAdded(Component& c);
  void OnEnabledChanged(Component& c);
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const RoutineHandle& h);
  void StopRoutines(const Component& owner);
  void ScheduleInvoke(Component& c, const std::string& op, float delay, float rate);
  void CancelInvokes(const Component& c, const std::string* op);
  bool IsInvoking(const Component& c, const std::string* op) const;
  void NotifyApplication(bool pauseEvent, bool value);
  void MarkPersistent(GameObject& root) { root.scene_ = -1; }

 private:
  void RunStarts();
  // Pass 0 FixedUpdate, 1 Update, 2 LateUpdate.
  void ForEachComponent(int pass, void (Component::*callback)());
  void RunInvokes();
  void RunRoutines();
  void EndOfFrame();
  void ApplySceneLoad();
  void StepAsyncLoad();
  void SetActiveInHierarchy(GameObject& g, bool parentActive);
  bool WakeComponents(GameObject& g);
  bool SleepComponents(GameObject& g);
  void DestroyTree(GameObject& g);
  void DestroyComponentNow(Component& c);
  void FreeDead();
  void Resume(RoutineState& s);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::uint64_t nextSerial_ = 0;
  // Objects by tag, each list in creation order.
  std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
  std::vector<Component*> components_;  // null where destroyed, compacted at the end of the frame
  // Per frame pass, in creation order, the components that may have work in it: one whose
  // callback turns out to be the empty default leaves that list. Destroyed ones leave at the
  // end of the frame.
  std::vector<Component*> passes_[3];
  std::vector<Ref<Component>> startQueue_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  struct InvokeEntry {
    Ref<Component> target;
    std::string op;
    double due;
    float rate;  // < 0: once
  };
  std::vector<InvokeEntry> invokes_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  bool deadPending_ = false;

  std::vector<std::string> buildScenes_;
  Scene activeScene_;
  int nextSceneHandle_ = 1;
  struct PendingLoad {
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> async;
    std::vector<std::string> toRead;  // files still to read for an asynchronous load
    size_t read = 0;
  };
  std::unique_ptr<PendingLoad> pending_;
};

}  // namespace eng
