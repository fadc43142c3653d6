/*
 * Keeps the list of graphics quality levels and the index of the chosen one for the whole process.
 * A subsystem made with each engine calls Reload, which resets to one default level and then takes
 * over the quality file if it parses completely. The accessors read that shared state directly, so
 * the index must stay inside the list and the list must not become empty.
 */
#include "platform/render/QualitySettings.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {
namespace {

struct State {
  std::vector<QualityLevel> levels{QualityLevel{"Default"}};
  int current = 0;
};
// Made on first use, so it is ready whichever static initialiser or engine start asks first.
State& S() {
  static State s;
  return s;
}

struct QualityFile {
  int defaultLevel = 0;
  std::vector<QualityLevel> levels;
};

// An absent key leaves `out` as it was, so the defaults written in QualityLevel apply to each
// level separately.
template <class T>
void Read(const json& o, const char* key, T& out, LoadContext& c) {
  if (o.contains(key)) Codec<T>::Read(o[key], out, c);
}

QualityFile Parse(const std::string& file) {
  const json& doc = Layout::Load(file);
  LoadContext c(file);
  QualityFile q;
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() || doc["levels"].empty())
    c.Fail("expected {\"default\": n, \"levels\": [...]}");
  Read(doc, "default", q.defaultLevel, c);
  for (const json& l : doc["levels"]) {
    // Names the place for error messages: with two levels already accepted, the next is
    // "levels[2]".
    c.objectPath = "levels[" + std::to_string(q.levels.size()) + "]";
    if (!l.is_object()) c.Fail("expected an object");
    QualityLevel level;
    Read(l, "name", level.name, c);
    Read(l, "shadows", level.shadows, c);
    Read(l, "shadowMapSize", level.shadowMapSize, c);
    Read(l, "shadowDistance", level.shadowDistance, c);
    Read(l, "softShadows", level.softShadows, c);
    Read(l, "antiAliasing", level.antiAliasing, c);
    Read(l, "edgeSmoothing", level.edgeSmoothing, c);
    Read(l, "drawDistance", level.drawDistance, c);
    Read(l, "particleShare", level.particleShare, c);
    Read(l, "renderScale", level.renderScale, c);
    if (level.shadowMapSize < 64 || level.shadowMapSize > 8192) c.Fail("shadowMapSize must be 64..8192");
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(level.renderScale >= 0.25f && level.renderScale <= 1)) c.Fail("renderScale must be 0.25..1");
    q.levels.push_back(level);
  }
  // The default can be checked only once the levels are counted: three levels allow 0 to 2.
  c.objectPath = "default";
  if (q.defaultLevel < 0 || q.defaultLevel >= int(q.levels.size())) c.Fail("names no level");
  return q;
}

class QualityLoader final : public Subsystem {
 public:
  QualityLoader() { QualitySettings::Reload(); }
};
[[maybe_unused]] const bool registered = Engine::RegisterSubsystem([] { return std::make_unique<QualityLoader>(); });

}  // namespace

int QualitySettings::GetQualityLevel() { return S().current; }

// With three levels, 5 becomes 2 and -1 becomes 0, so current() can index without a check of its
// own.
void QualitySettings::SetQualityLevel(int index, bool) {
  int last = int(S().levels.size()) - 1;
  if (index < 0 || index > last) {
    int clamped = index < 0 ? 0 : last;
    Log::Warning("No graphics quality level " + std::to_string(index) + "; using level " + std::to_string(clamped));
    index = clamped;
  }
  S().current = index;
}

// The reference points into the shared list, and Reload replaces that list; do not hold it across
// a reload.
const QualityLevel& QualitySettings::current() { return S().levels[size_t(S().current)]; }
const std::vector<QualityLevel>& QualitySettings::levels() { return S().levels; }

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> out;
  for (auto& l : S().levels) out.push_back(l.name);
  return out;
}

// The reset comes first, so a missing or broken file leaves the single default level, not the
// previous engine's levels.
void QualitySettings::Reload() {
  S() = State{};
  // An assets folder without the file (a test's) has one level; a broken file is an error.
  if (Paths::Assets().empty() || !FileExists(Paths::Join(Paths::Assets(), "render/quality.json"))) return;
  try {
    // Parsed into a local value, so an error halfway through changes nothing in the shared state.
    QualityFile q = Parse("render/quality.json");
    S().levels = q.levels;
    S().current = q.defaultLevel;
  } catch (const LayoutError& e) {
    Log::Error(std::string(e.what()) + "; one default quality level is used");
  }
}

}  // namespace eng
