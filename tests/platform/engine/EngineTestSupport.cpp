/*
 * Records what the engine does to its components, so that tests can check the order of callbacks.
 * Each probe callback goes through Note, which adds a "label.event" line to one journal and then
 * calls an optional hook, and the query helpers filter those lines. The journal, the hook and the
 * label for the next probe are statics shared by all tests in the process. The fixture therefore
 * resets the journal and the hook before it starts a new engine, and drops the hook before it
 * destroys that engine.
 */
#include "EngineTestSupport.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>

#include <unistd.h>

#include "support/TestPaths.hpp"

namespace engtest {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // The process id separates test programs running at the same time, and the counter separates
  // folders within one program.
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("stuntway-engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A process id can come round again, so a folder left over under the same name is removed first.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error-code form reports a failed removal without throwing, which a destructor must not do.
  fs::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  fs::path p = path_ / relative;
  fs::create_directories(p.parent_path());
  // Binary mode keeps the text byte for byte. The unnamed stream closes at the end of this
  // statement, so the file is complete on return.
  std::ofstream(p, std::ios::binary) << text;
}

std::string FixtureAssets() { return std::string(STUNTWAY_SOURCE_ASSETS) + "/../tests/data/engine"; }

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// The dot is part of the match, so asking for "a" does not pick up "ab.Awake".
std::vector<std::string> EventsOf(const std::string& label) {
  std::vector<std::string> out;
  for (const std::string& line : Journal())
    if (line.rfind(label + ".", 0) == 0) out.push_back(line.substr(label.size() + 1));
  return out;
}

std::vector<std::string> LifecycleLines() {
  std::vector<std::string> out;
  for (const std::string& line : Journal()) {
    // Searches for the last dot because a label may contain dots itself: "a.b.Update" gives
    // "Update".
    std::string event = line.substr(line.rfind('.') + 1);
    if (event != "Update" && event != "LateUpdate" && event != "FixedUpdate") out.push_back(line);
  }
  return out;
}

int CountOf(const std::string& line) { return int(std::count(Journal().begin(), Journal().end(), line)); }

void ProbeTuning::Reflect(eng::RecordBuilder<ProbeTuning>& t) {
  t.field("gears", &ProbeTuning::gears);
  t.field("ratio", &ProbeTuning::ratio);
  t.field("names", &ProbeTuning::names);
}

EngineProbe* AddProbe(eng::GameObject& g, const std::string& label) {
  // Awake runs inside AddComponent, so the label goes in through the constructor.
  EngineProbe::NextLabel() = label;
  EngineProbe* p = g.AddComponent<EngineProbe>();
  // Cleared so that a probe created later by other means gets the default label instead of this
  // one.
  EngineProbe::NextLabel().clear();
  return p;
}

std::vector<EngineProbe*> FindProbes(const std::string& label) {
  std::vector<EngineProbe*> out;
  // The cast also accepts types derived from the probe. The list may still hold components that
  // are no longer alive, and these are skipped.
  for (eng::Component* c : eng::Engine::Get().AllComponents())
    if (auto* p = dynamic_cast<EngineProbe*>(c); p && p->alive() && p->label == label) out.push_back(p);
  return out;
}

EngineProbe* FindProbe(const std::string& label) {
  auto all = FindProbes(label);
  return all.empty() ? nullptr : all.front();
}

std::string& EngineProbe::NextLabel() {
  static std::string next;
  return next;
}

std::function<void(EngineProbe&, const std::string&)>& EngineProbe::Hook() {
  static std::function<void(EngineProbe&, const std::string&)> hook;
  return hook;
}

void EngineProbe::Note(const std::string& event) {
  Journal().push_back(label + "." + event);
  // A hook that acts on a probe can lead back into Note, and the lines from that come after this
  // one.
  if (Hook()) Hook()(*this, event);
}

// The strings are the names by which data finds fields and operations, so they must stay as they
// are when a C++ member is renamed.
ENG_COMPONENT(EngineProbe) {
  t.field("label", &EngineProbe::label);
  t.field("count", &EngineProbe::count);
  t.field("speed", &EngineProbe::speed);
  t.field("weight", &EngineProbe::weight);
  t.field("flag", &EngineProbe::flag);
  t.field("mode", &EngineProbe::mode);
  t.field("offset", &EngineProbe::offset);
  t.field("turn", &EngineProbe::turn);
  t.field("tint", &EngineProbe::tint);
  t.field("numbers", &EngineProbe::numbers);
  t.field("words", &EngineProbe::words);
  t.field("target", &EngineProbe::target);
  t.field("anchor", &EngineProbe::anchor);
  t.field("peer", &EngineProbe::peer);
  t.field("targets", &EngineProbe::targets);
  t.field("tuning", &EngineProbe::tuning);
  t.field("onPoke", &EngineProbe::onPoke);
  t.op("Poke", &EngineProbe::Poke);
  t.op("SetCount", &EngineProbe::SetCount);
  t.op("SetSpeed", &EngineProbe::SetSpeed);
  t.op("SetLabelText", &EngineProbe::SetLabelText);
  t.op("SetFlag", &EngineProbe::SetFlag);
  t.op("SetTarget", &EngineProbe::SetTarget);
}

ENG_COMPONENT(EngineMarker) { t.field("value", &EngineMarker::value); }

ENG_COMPONENT(EngineProbeChild) {
  t.base<EngineProbe>();
  t.field("extra", &EngineProbeChild::extra);
}

void EngineTest::SetUp() {
  // Cleared before the engine exists, so the journal starts with this test's events.
  Journal().clear();
  EngineProbe::Hook() = nullptr;
  eng::EngineOptions o;
  o.assetsDir = AssetsDir();
  o.dataDir = data_.str();
  // A fixed seed gives each test the same random sequence.
  o.seed = 1;
  engine_ = std::make_unique<eng::Engine>(o);
}

void EngineTest::TearDown() {
  EngineProbe::Hook() = nullptr;  // it may hold the test's locals
  // Ending the engine here, not in the fixture's destructor, means it is gone before data_ removes
  // its folder.
  engine_.reset();
}

EngineProbe* EngineTest::MakeProbe(const std::string& label, eng::Transform* parent) {
  eng::GameObject* g = eng::GameObject::Create(label, parent);
  return AddProbe(*g, label);
}

}  // namespace engtest
