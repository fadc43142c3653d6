// A layout whose event names an operation or type that does not exist still loads: that call is
// left out with one error, the others work, and asset validation still rejects the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Files.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "support/TestEngine.hpp"

namespace {

struct WiringProbe : eng::Component {
  eng::Event onFire;
  int hits = 0;
  void Hit() { ++hits; }
};

}  // namespace

ENG_COMPONENT(WiringProbe) {
  t.field("onFire", &WiringProbe::onFire);
  t.op("Hit", &WiringProbe::Hit);
}

namespace {

TEST(EventWiring, MissingOperationIsLeftOutAndTheLayoutLoads) {
  test::TempDir assets;
  std::filesystem::create_directories(assets.file("templates"));
  std::ofstream(assets.file("templates/Probe.json")) << R"({"name": "Probe", "components": [{"type": "WiringProbe",
    "onFire": [{"target": "#self", "type": "WiringProbe", "op": "NoSuchOp"},
               {"target": "#self", "type": "NoSuchType", "op": "Hit"},
               {"target": "#self", "type": "WiringProbe", "op": "Hit"}]}], "id": "self"})";
  test::EngineFixture f(assets.path());
  eng::LogCapture log;
  eng::GameObject* g = eng::Layout::Instantiate("templates/Probe.json", {}, {});
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(log.Contains(
      "templates/Probe.json: object 'Probe': unknown operation 'NoSuchOp' of WiringProbe; the call is left out",
      eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("templates/Probe.json: object 'Probe': unknown component type 'NoSuchType'; the call is left out",
                           eng::LogLevel::Error));
  auto* probe = g->GetComponent<WiringProbe>();
  probe->onFire.Invoke();
  EXPECT_EQ(probe->hits, 1);
  // A copy carries the working call only, without new errors.
  log.Clear();
  eng::GameObject* copy = eng::Layout::Instantiate(*g);
  copy->GetComponent<WiringProbe>()->onFire.Invoke();
  EXPECT_EQ(copy->GetComponent<WiringProbe>()->hits, 1);
  EXPECT_TRUE(log.entries().empty());
  EXPECT_THROW(eng::Layout::Validate("templates/Probe.json"), eng::LayoutError);
}

}  // namespace
