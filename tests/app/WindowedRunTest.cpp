// The game in a window under Xvfb (a virtual X display with Mesa's software OpenGL): the test
// track with its car and a UI layout of several scripts, checked by colour ranges in the
// screenshot rather than exact pixels, so other drivers pass too. Xvfb comes with
// scripts/install-deps; without it these tests fail and say so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/Png.hpp"
#include "support/TestEngine.hpp"
#include "support/TestPaths.hpp"

namespace {

struct GameRun {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs the game with `args` (fixed words from this file, no outside input reaches the shell).
// The sanitizers' leak check is off for the game here: Mesa and the X libraries keep memory to
// the end of the process; the headless tests check the game's own memory.
GameRun Game(const test::TempDir& dir, const std::string& args, bool display, const std::string& env = "") {
  // The game's own exit status is kept in a file: xvfb-run's can be about its own clean-up.
  std::string game = std::string(STUNTWAY_BINARY) + " --data-dir " + dir.file("data") + " " + args + " >" +
                     dir.file("out.txt") + " 2>" + dir.file("err.txt") + "; echo $? >" + dir.file("status.txt");
  std::string cmd = std::string("env ") + (display ? "" : "-u DISPLAY -u WAYLAND_DISPLAY ") + "ASAN_OPTIONS=detect_leaks=0 " + env + " " +
                    "timeout 120 " +
                    // Tests running side by side start looking for a free display at different numbers.
                    (display ? "xvfb-run -a -n " + std::to_string(100 + getpid() % 800) + " -s '-screen 0 1280x720x24' " : "") +
                    "sh -c '" + game + "'";
  GameRun r;
  std::system(cmd.c_str());
  std::string status = Slurp(dir.file("status.txt"));
  r.status = status.empty() ? -1 : std::atoi(status.c_str());
  r.out = Slurp(dir.file("out.txt"));
  r.err = Slurp(dir.file("err.txt"));
  return r;
}

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

// A scene of the test's own, beside the game's data (shaders, fonts, quality levels), drawn in a
// window at 960x540 and quality 1; its third frame read back. `r` tells how the run went (an
// empty picture and the reason when it failed).
eng::PixelImage DrawFixtureScene(const test::TempDir& dir, const std::string& name, const std::string& objects,
                                 GameRun& r) {
  namespace fs = std::filesystem;
  fs::path assets = dir.file("assets");
  fs::create_directories(assets / "scenes");
  for (const auto& e : fs::directory_iterator(STUNTWAY_SOURCE_ASSETS))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), assets / e.path().filename());
  std::ofstream(assets / "scenes/build.json") << R"({"scenes": [")" << name << R"("]})";
  std::ofstream(assets / "scenes" / (name + ".json")) << R"({"name": ")" << name << R"(", "objects": [)" << objects << "]}";
  std::string shot = dir.file(name + ".png");
  r = Game(dir, "--assets " + assets.string() + " --scene " + name + " --size 960x540 --quality 1 --screenshot " + shot +
                    " --frames 3",
           true);
  std::string error;
  eng::PixelImage img = eng::ReadPng(shot, error);
  if (!error.empty()) r.err += "\n" + error;
  return img;
}

struct Area {
  int x0, y0, x1, y1;  // pixels from the top-left, x1 and y1 excluded
};

struct Colour {
  double r = 0, g = 0, b = 0;
};

Colour Mean(const eng::PixelImage& img, Area a) {
  Colour c;
  int n = 0;
  for (int y = a.y0; y < a.y1; ++y)
    for (int x = a.x0; x < a.x1; ++x, ++n) {
      const std::uint8_t* p = img.pixel(x, y);
      c.r += p[0], c.g += p[1], c.b += p[2];
    }
  if (n) c.r /= n, c.g /= n, c.b /= n;
  return c;
}

// The mean grey of the square of side 2 * half around (x, y).
double Brightness(const eng::PixelImage& img, int x, int y, int half) {
  Colour c = Mean(img, {x - half, y - half, x + half, y + half});
  return (c.r + c.g + c.b) / 3;
}

template <class F>
int Count(const eng::PixelImage& img, Area a, F&& test) {
  int n = 0;
  for (int y = a.y0; y < a.y1; ++y)
    for (int x = a.x0; x < a.x1; ++x)
      if (test(img.pixel(x, y))) ++n;
  return n;
}

bool Yellow(const std::uint8_t* p) { return p[0] > 190 && p[1] > 170 && p[2] < 110; }
bool White(const std::uint8_t* p) { return p[0] > 190 && p[1] > 190 && p[2] > 190; }

class WindowedRun : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HaveXvfb()) << "xvfb-run or Xvfb is missing: run scripts/install-deps (xvfb xauth libgl1-mesa-dri)";
  }
  test::TempDir dir;
};

// At 960 x 540 the UI's canvas units are 0.75 pixels (its reference is 1280 x 720). At quality 0
// the world is drawn smaller and stretched over the window; the UI and the checks stay the same.
TEST_P(WindowedRun, DrawsTheTrackTheCarAndTextWhereTheLayoutPutsIt) {
  std::string shot = dir.file("track.png");
  GameRun r = Game(dir,
               std::string(GetParam()) + " --scene TestTrack --overlay templates/showcase/Languages.json --size 960x540 "
                                         "--screenshot " + shot + " --frames 40",
               true);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string error;
  eng::PixelImage img = eng::ReadPng(shot, error);
  ASSERT_EQ(img.width, 960) << error << "\n" << r.err;
  ASSERT_EQ(img.height, 540);

  // Not blank: the picture has many colours.
  int distinct = Count(img, {0, 0, 960, 540}, [&, seen = std::vector<bool>(4096)](const std::uint8_t* p) mutable {
    size_t k = size_t(p[0] >> 4) << 8 | size_t(p[1] >> 4) << 4 | size_t(p[2] >> 4);
    bool fresh = !seen[k];
    seen[k] = true;
    return fresh;
  });
  EXPECT_GT(distinct, 40);

  Colour sky = Mean(img, {640, 8, 940, 60});
  EXPECT_GT(sky.b, 150) << "sky blue at the top right";
  EXPECT_GT(sky.b, sky.r + 40);
  Colour road = Mean(img, {330, 480, 410, 530});  // left of the centre line
  EXPECT_LT(std::max({road.r, road.g, road.b}) - std::min({road.r, road.g, road.b}), 30) << "grey road below";
  EXPECT_GT(road.r, 50);
  EXPECT_LT(road.r, 180);
  // The car is its model: red paint above a dark bumper, diffuser and tyres, read without a fault.
  int carRed = Count(img, {330, 220, 630, 420}, [](const std::uint8_t* p) { return p[0] > 150 && p[1] < 90 && p[2] < 90; });
  EXPECT_GT(carRed, 2000) << "the red car ahead of the camera";
  int carDark = Count(img, {380, 360, 580, 420}, [](const std::uint8_t* p) { return p[0] < 45 && p[1] < 45 && p[2] < 45; });
  EXPECT_GT(carDark, 1500) << "its bumper and tyres under the paint";
  EXPECT_EQ(r.err.find("Model '"), std::string::npos) << r.err;

  // The yellow title sits in its rect (x 24..420, y 18..57); the white Arabic line is set to
  // the right of its rect and the Japanese one to the left.
  EXPECT_GT(Count(img, {24, 18, 420, 57}, Yellow), 300);
  EXPECT_LT(Count(img, {24, 60, 420, 200}, Yellow), 20) << "the lines below the title are white";
  Area arabic{24, 60, 420, 95}, japanese{24, 96, 420, 131};
  int arabicLeft = Count(img, {arabic.x0, arabic.y0, 222, arabic.y1}, White);
  int arabicRight = Count(img, {222, arabic.y0, arabic.x1, arabic.y1}, White);
  EXPECT_GT(arabicRight, 150);
  EXPECT_GT(arabicRight, arabicLeft * 2);
  int japaneseLeft = Count(img, {japanese.x0, japanese.y0, 222, japanese.y1}, White);
  int japaneseRight = Count(img, {222, japanese.y0, japanese.x1, japanese.y1}, White);
  EXPECT_GT(japaneseLeft, 150);
  EXPECT_GT(japaneseLeft, japaneseRight);
}

// The phone's OpenGL ES 3.0 runs the same shaders with their version line swapped; it is tried at
// the lowest quality level, the one that draws the world smaller, and at the highest, whose
// edges are smoothed in a pass over the finished picture.
INSTANTIATE_TEST_SUITE_P(Apis, WindowedRun, ::testing::Values("--quality 1", "--gles --quality 0", "--gles --quality 2"),
                         [](const auto& info) {
                           std::string p = info.param;
                           return std::string(p[2] == 'g' ? "OpenGLES" : "OpenGL") + "Quality" + p.back();
                         });

// Two blocks above a floor of two halves, out of the picture, throw their shadows ahead: onto the
// left half, which takes shadows, and onto the right half, whose renderer refuses them.
TEST(WindowedShadows, FallOnlyWhereTheyAreReceived) {
  ASSERT_TRUE(HaveXvfb()) << "xvfb-run or Xvfb is missing: run scripts/install-deps (xvfb xauth libgl1-mesa-dri)";
  test::TempDir dir;
  auto block = [](const char* name, int x) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 4, -8], "components": [{"type": "PrimitiveMesh", "shape": "Box", "size": [2, 0.5, 2]}]})";
  };
  // Matt halves: without a highlight, a lit half is one brightness all over.
  auto half = [](const char* name, int x, const char* receive) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           R"(, -0.05, 0], "components": [{"type": "PrimitiveMesh", "shape": "Box", "size": [10, 0.1, 30], "color": [0.6, 0.6, 0.6]},)" +
           R"({"type": "MeshRenderer", "material": {"smoothness": 0}, "receiveShadows": )" + receive + "}]}";
  };
  std::string objects =
      std::string(R"({"name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera", "clearFlags": "SolidColor"}]},)") +
      R"({"name": "Sun", "rotation": [45, 0, 0], "components": [{"type": "Light"}]},)" + block("LeftBlock", -3) + "," +
      block("RightBlock", 3) + "," + half("Left", -5, "true") + "," + half("Right", 5, "false");
  GameRun r;
  eng::PixelImage img = DrawFixtureScene(dir, "Shadows", objects, r);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(img.width, 960) << r.err;
  // The camera looks straight down with +z up the picture: each shadow lies 4 m ahead of its
  // block, 3 m to the side of the middle (x 340 and 620, y 457 in the picture).
  auto brightness = [&](int x, int y) { return Brightness(img, x, y, 20); };
  EXPECT_LT(brightness(340, 457), brightness(340, 150) * 0.8) << "the shadow on the left half";
  EXPECT_NEAR(brightness(620, 457), brightness(620, 150), 3) << "no shadow on the right half";
  EXPECT_GT(brightness(620, 457), 100) << "the right half is lit";
}

// Thick bright fog between the camera and two far boxes on black: the lit one goes into the
// fog's colour, the additive glow fades to nothing (fogged towards the bright colour and added,
// it would turn white).
TEST(WindowedFog, TurnsSurfacesIntoItsColourAndFadesGlows) {
  ASSERT_TRUE(HaveXvfb()) << "xvfb-run or Xvfb is missing: run scripts/install-deps (xvfb xauth libgl1-mesa-dri)";
  test::TempDir dir;
  auto box = [](const char* name, int x, const char* kind) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 100], "components": [{"type": "PrimitiveMesh", "shape": "Box", "size": [8, 8, 1]},)" +
           R"({"type": "MeshRenderer", "material": {"kind": ")" + kind + R"(", "color": [0.2, 0.2, 0.2]}}]})";
  };
  std::string objects =
      std::string(R"({"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0]}]},)") +
      R"({"name": "Sun", "rotation": [45, 0, 0], "components": [{"type": "Light"}]},)" +
      R"({"name": "Environment", "components": [{"type": "RenderEnvironment", "fog": true, "fogColor": [1, 1, 1], "fogDensity": 0.02}]},)" +
      box("Lit", -20, "Lit") + "," + box("Glow", 20, "Additive");
  GameRun r;
  eng::PixelImage img = DrawFixtureScene(dir, "Fog", objects, r);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(img.width, 960) << r.err;
  auto brightness = [&](int x, int y) { return Brightness(img, x, y, 10); };
  // Each box is 20 m to a side of the middle, 100 m ahead: 94 pixels at this size.
  EXPECT_GT(brightness(480 - 94, 270), 200) << "the lit box in the fog's white";
  EXPECT_LT(brightness(480 + 94, 270), 30) << "the glow faded out, not white";
  EXPECT_LT(brightness(480, 100), 10) << "the background stays black";
}

TEST(WindowedRunFallback, WithoutOpenGL33TheGameNamesWhatIsMissingAndFails) {
  ASSERT_TRUE(HaveXvfb()) << "xvfb-run or Xvfb is missing: run scripts/install-deps (xvfb xauth libgl1-mesa-dri)";
  test::TempDir dir;
  // Mesa told to offer no more than OpenGL 3.1.
  GameRun r = Game(dir, "--scene TestTrack --frames 5", true, "MESA_GL_VERSION_OVERRIDE=3.1");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("stuntway: cannot open the game window: the display offers no OpenGL 3.3 core profile context"),
            std::string::npos)
      << r.err;
}

TEST(WindowedRunFallback, WithoutADisplayTheGameSaysSoOnceAndRunsHeadless) {
  test::TempDir dir;
  GameRun r = Game(dir, "--scene TestTrack --frames 5", false);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("stuntway: no display (DISPLAY is not set); running headless\n"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("ran 5 frames"), std::string::npos) << r.out;

  GameRun shot = Game(dir, "--scene TestTrack --frames 5 --screenshot " + dir.file("x.png"), false);
  EXPECT_EQ(shot.status, 3) << "a screenshot needs a window";
  EXPECT_NE(shot.err.find("cannot open the game window: no display"), std::string::npos) << shot.err;

  GameRun both = Game(dir, "--headless --frames 5 --screenshot " + dir.file("x.png"), false);
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("--screenshot needs a window"), std::string::npos) << both.err;
}

}  // namespace
