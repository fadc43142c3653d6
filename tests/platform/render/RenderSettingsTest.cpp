/*
 * Checks how materials, scene look and quality levels are read from JSON and how bad values are
 * handled. Materials throw on bad input, while the render and quality settings keep or clamp to
 * something usable and log it. Those settings are reached through static calls but belong to the
 * running engine, so the tests create a fixture before using them and a log capture before the
 * step whose message they expect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSettings.hpp"
#include "support/TestEngine.hpp"

namespace {

using eng::json;
using eng::Material;
using eng::MaterialKind;

// Bad input leaves as a LayoutError from the codec. A string literal passed here becomes a JSON
// string, not parsed text, so it takes the shared-file route; inline materials must go through
// json::parse first.
Material Read(const json& j) {
  eng::LoadContext c("test.json");
  Material m;
  eng::Codec<Material>::Read(j, m, c);
  return m;
}

TEST(Material, ReadsInlineOrFromASharedFile) {
  test::EngineFixture fx;
  Material inline_ = Read(json::parse(R"({"kind": "Unlit", "color": [1, 0, 0, 0.5], "texture": "pictures/icons/coin.png"})"));
  EXPECT_EQ(inline_.kind, MaterialKind::Unlit);
  EXPECT_EQ(inline_.color.a, 0.5f);
  EXPECT_EQ(inline_.texture, "pictures/icons/coin.png");

  Material sky = Read("materials/sky/Sunny.json");
  EXPECT_TRUE(sky.isSky());
  EXPECT_EQ(sky.file, "materials/sky/Sunny.json");
  eng::SaveContext s;
  EXPECT_EQ(eng::Codec<Material>::Write(sky, s), json("materials/sky/Sunny.json")) << "copies share the file";
  EXPECT_EQ(eng::Codec<Material>::Write(inline_, s)["kind"], "Unlit");
}

TEST(Material, NamesWhatIsWrong) {
  test::EngineFixture fx;
  struct Case {
    json value;
    const char* words;
  } cases[] = {
      {json::parse(R"({"colour": [1, 1, 1]})"), "unknown material field 'colour'"},
      {json::parse(R"({"kind": "Shiny"})"), "not a member of the enumeration"},
      {json::parse(R"({"kind": "SkyCube", "faces": ["a.png"]})"), "six faces"},
      {json("materials/none.json"), "materials/none.json: cannot be read"},
      {json("../../etc/passwd"), "relative to the assets folder"},
      {json(7), "expected a material"},
  };
  for (const Case& c : cases) {
    try {
      Read(c.value);
      // Recording a failure here does not throw, so the loop goes on to the next case. An
      // exception of another type is not caught and fails the whole test.
      ADD_FAILURE() << "accepted " << c.value.dump();
    } catch (const eng::LayoutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
}

TEST(RenderSettings, EachEngineStartsFromTheDefaultsAndASceneSetsItsLook) {
  {
    // The inner scope ends this engine before the next one starts, so the fog set here would show
    // up below if settings outlived their engine.
    test::EngineFixture fx;
    eng::RenderSettings::SetFog(true);
    eng::RenderSettings::SetFogDensity(-3);
    EXPECT_EQ(eng::RenderSettings::fogDensity(), 0) << "no negative fog";
  }
  test::EngineFixture fx;
  EXPECT_FALSE(eng::RenderSettings::fog());

  auto* sun = eng::GameObject::Create("Sun")->AddComponent<eng::Light>();
  auto* env = eng::GameObject::Create("Look")->AddComponent<eng::RenderEnvironment>();
  EXPECT_EQ(eng::RenderSettings::sun(), nullptr) << "applied when it wakes, with the values it had then";
  env->sun = sun;
  env->fog = true;
  env->fogColor = {0.1f, 0.2f, 0.3f, 1};
  env->skybox.skyTop = {1, 0, 0, 1};
  // The component already woke inside AddComponent, with its default fields. Changing fields
  // afterwards has no effect on the settings until Awake runs again.
  env->Awake();
  EXPECT_EQ(eng::RenderSettings::sun(), sun);
  EXPECT_TRUE(eng::RenderSettings::fog());
  EXPECT_EQ(eng::RenderSettings::fogColor().b, 0.3f);
  EXPECT_EQ(eng::RenderSettings::skybox().skyTop.r, 1);

  eng::LogCapture log;
  Material plain;
  // A default-made material is not a sky, so it is refused and the sky applied above remains.
  eng::RenderSettings::SetSkybox(plain);
  EXPECT_TRUE(log.Contains("A material that is not a sky cannot be the sky; the sky stays", eng::LogLevel::Warning));
  EXPECT_TRUE(eng::RenderSettings::skybox().isSky());
  eng::Engine::Get().Destroy(&sun->gameObject());
  // A frame of zero length runs before the check, so the sun has to be gone by the end of that
  // frame, not straight after Destroy.
  eng::Engine::Get().Frame(0);
  EXPECT_EQ(eng::RenderSettings::sun(), nullptr) << "a destroyed sun reads as none";
}

TEST(QualitySettings, LevelsComeFromTheFileAndAnIndexIsClampedWithAWarning) {
  test::EngineFixture fx;
  EXPECT_EQ(eng::QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
  eng::QualitySettings::SetQualityLevel(2, false);
  EXPECT_TRUE(eng::QualitySettings::current().edgeSmoothing);
  EXPECT_FALSE(eng::QualitySettings::levels()[0].shadows);

  eng::LogCapture log;
  // Three levels give the indices 0 to 2, so 3 becomes 2 and, further down, -1 becomes 0.
  eng::QualitySettings::SetQualityLevel(3);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 2);
  EXPECT_TRUE(log.Contains("No graphics quality level 3; using level 2", eng::LogLevel::Warning));
  eng::QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 0);
}

TEST(QualitySettings, ABrokenFileLeavesOneLevelAndAnError) {
  // Declared first so that the folder outlives the engine that uses it; locals are destroyed in
  // reverse order.
  test::TempDir assets;
  std::filesystem::create_directories(assets.file("render"));
  std::filesystem::create_directories(assets.file("scenes"));
  std::ofstream(assets.file("scenes/build.json")) << R"({"scenes": []})";
  // The single level has index 0, so a default of 4 points past the end of the list.
  std::ofstream(assets.file("render/quality.json")) << R"({"default": 4, "levels": [{"name": "Only"}]})";
  // The capture has to exist before the fixture, because the quality file is read, and its error
  // logged, while the engine starts.
  eng::LogCapture log;
  test::EngineFixture fx(assets.path());
  EXPECT_EQ(eng::QualitySettings::levels().size(), 1u);
  EXPECT_TRUE(log.Contains("render/quality.json: object 'default': names no level; one default quality level is used",
                           eng::LogLevel::Error));
}

}  // namespace
