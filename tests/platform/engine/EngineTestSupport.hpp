#pragma once
// Shared pieces of the engine core's tests: a temporary folder, an engine per test, and a probe
// component that writes every callback it gets into one journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Routine.hpp"

namespace engtest {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  // Writes `text` to `relative` below the folder, creating parent folders.
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// The layouts the tests load: tests/data/engine in the source tree.
std::string FixtureAssets();

// "label.Event" lines in call order.
std::vector<std::string>& Journal();
// The events of one label, in order ("Awake", "OnEnable", ...).
std::vector<std::string> EventsOf(const std::string& label);
// Lines without the per-frame ones (Update, LateUpdate, FixedUpdate).
std::vector<std::string> LifecycleLines();
int CountOf(const std::string& line);

enum class ProbeMode { Idle, Drive, Crash };

struct ProbeTuning {
  int gears = 0;
  float ratio = 0;
  std::vector<std::string> names;
  static void Reflect(eng::RecordBuilder<ProbeTuning>& t);
};

class EngineProbe : public eng::Component {
 public:
  EngineProbe() : label(NextLabel().empty() ? "probe" : NextLabel()) {}
  // The label of the next probe made in code (see AddProbe).
  static std::string& NextLabel();

  std::string label;
  int count = 0;
  float speed = 0;
  double weight = 0;
  bool flag = false;
  ProbeMode mode = ProbeMode::Idle;
  eng::Vec3 offset;
  eng::Quat turn;
  eng::Color tint;
  std::vector<int> numbers;
  std::vector<std::string> words;
  eng::Ref<eng::GameObject> target;
  eng::Ref<eng::Transform> anchor;
  eng::Ref<EngineProbe> peer;
  std::vector<eng::Ref<eng::GameObject>> targets;
  ProbeTuning tuning;
  eng::Event onPoke;
  eng::GameObject* lastObject = nullptr;

  // Called after the journal line of every callback and operation, with the event's name.
  static std::function<void(EngineProbe&, const std::string& event)>& Hook();

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Poke() {
    Note("Poke");
    onPoke.Invoke();
  }
  void SetCount(int v) {
    count = v;
    Note("SetCount");
  }
  void SetSpeed(float v) {
    speed = v;
    Note("SetSpeed");
  }
  void SetLabelText(std::string v) {
    words.push_back(v);
    Note("SetLabelText");
  }
  void SetFlag(bool v) {
    flag = v;
    Note("SetFlag");
  }
  void SetTarget(eng::GameObject* g) {
    lastObject = g;
    Note("SetTarget");
  }

  void Note(const std::string& event);
};

// Adds a probe called `label` to `g`; its Awake is journaled under that label.
EngineProbe* AddProbe(eng::GameObject& g, const std::string& label);

// The first live probe with this label (of active or inactive objects); null when none.
EngineProbe* FindProbe(const std::string& label);
std::vector<EngineProbe*> FindProbes(const std::string& label);

// A second registered type, to tell components apart by type.
class EngineMarker : public eng::Component {
 public:
  int value = 0;
};

// A type derived from the probe, registered with the probe as its base.
class EngineProbeChild : public EngineProbe {
 public:
  int extra = 0;
};

// One engine per test, with a temporary data folder and the fixture layouts.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual std::string AssetsDir() const { return FixtureAssets(); }

  // An object with a probe called `label`.
  EngineProbe* MakeProbe(const std::string& label, eng::Transform* parent = nullptr);

  TempDir data_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace engtest

ENG_ENUM(engtest::ProbeMode, Idle, Drive, Crash);
