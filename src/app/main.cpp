// The game's entry point: reads the command line, starts the engine and runs the first scene.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/UiScript.hpp"
#include "app/WindowedRun.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/CommandLine.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/vehicle/AIDriver.hpp"

namespace {

// Fail prints this text to stderr after its message; --help prints it to stdout and adds the
// options registered with eng::CommandLine.
const char* kUsage =
    "usage: stuntway [options]\n"
    "  --headless           run without window or sound\n"
    "  --windowed           open a window (the default when there is a display)\n"
    "  --fullscreen         open full screen (F11 switches at any time)\n"
    "  --size WxH           window size in pixels (default 1280x720)\n"
    "  --screenshot FILE    write frame N (--frames N) as a PNG picture and end\n"
    "  --quality N          start at graphics quality level N (0 low, 1 medium, 2 high)\n"
    "  --no-vsync           do not wait for the display between frames\n"
    "  --gles               draw through OpenGL ES 3.0, as a phone does\n"
    "  --stats              print the frame rate and drawing times at the end\n"
    "  --scene NAME         start at this scene instead of the first\n"
    "  --data-dir DIR       keep progress and preferences in DIR\n"
    "  --assets DIR         read the game's data from DIR\n"
    "  --seed N             fix every random draw (default 0)\n"
    "  --frames N           end the run after N frames, exit status 0 (sooner when the game quits:\n"
    "                       a --bot run ends once the bot has played, whichever comes first)\n"
    "  --frame-time S       frame length in seconds (default 1/60 headless; windowed runs measure\n"
    "                       real time unless this is given or a screenshot is taken)\n"
    "  --realtime           headless frames in real time instead of as fast as possible\n"
    "  --log-file F         also write the log to F\n"
    "  --validate-assets    load every layout and template, check every reference and operation\n"
    "  --version            print the version\n"
    "  --help               print this help\n";

// What Parse read from the command line. main may still switch headless on, for --validate-assets
// or when no display is found, so decisions after the window step must read it from here.
struct Options {
  bool headless = false;
  bool windowed = false;
  // frameTime holds 1/60 whether or not the option was typed, so this flag is what tells a
  // windowed run to use a fixed frame length.
  bool frameTimeGiven = false;
  app::WindowedOptions window;
  std::string scene;
  std::string dataDir;
  std::string assets;
  std::uint64_t seed = 0;
  // -1 means the option was not given; 0 is a valid request and runs no headless frames.
  long frames = -1;
  float frameTime = 1.0f / 60.0f;
  bool realtime = false;
  std::string logFile;
  bool validate = false;
};

// Exits with status 2 and never returns, so Parse can go on using a checked value without an else
// branch.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "stuntway: %s\n%s", message.c_str(), kUsage);
  std::exit(2);
}

// The whole text must be a number: "12" uses 2 of 2 characters and passes, "12x" uses 2 of 3 and
// fails. Empty or overflowing text makes stold throw, which also counts as failure. Fractions pass
// here, so callers that need whole numbers check that themselves.
bool ParseNumber(const std::string& text, long double& out) {
  try {
    size_t used = 0;
    out = std::stold(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

// Reads the arguments from left to right, so a repeated option keeps its last value. Rules that
// involve two options are checked after the loop, which makes their order on the command line
// irrelevant.
Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i on to the argument it returns, so that the loop does not read the value as an
    // option. Each branch may therefore call it only once.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail(a + " needs a value");
      return argv[++i];
    };
    long double n = 0;
    if (a == "--headless") o.headless = true;
    else if (a == "--windowed") o.windowed = true;
    else if (a == "--fullscreen") o.window.window.fullscreen = true, o.windowed = true;
    else if (a == "--size") {
      std::string v = value();
      int w = 0, h = 0;
      char x = 0, extra = 0;
      // Exactly three conversions must succeed: "1280x720" gives 3, "1280" gives 1, and
      // "1280x720p" gives 4 because the trailing letter lands in extra.
      if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 ||
          h < 64 || w > 16384 || h > 16384)
        Fail("--size takes WIDTHxHEIGHT, each 64 to 16384");
      o.window.window.width = w;
      o.window.window.height = h;
    } else if (a == "--screenshot") o.window.screenshot = value();
    else if (a == "--quality") {
      // The range is tested before the cast, so n fits an int by then. The cast back finds
      // fractions: 1.5 becomes 1 and no longer equals n.
      if (!ParseNumber(value(), n) || n < 0 || n > 100 || n != (long double)(int)n) Fail("--quality takes a level number");
      o.window.quality = int(n);
    } else if (a == "--no-vsync") o.window.window.vsync = false;
    else if (a == "--gles") o.window.window.gles = true;
    else if (a == "--stats") o.window.stats = true;
    else if (a == "--scene") o.scene = value();
    else if (a == "--data-dir") o.dataDir = value();
    else if (a == "--assets") o.assets = value();
    else if (a == "--seed") {
      if (!ParseNumber(value(), n) || n < 0 || n != (long double)(std::uint64_t)n) Fail("--seed takes a whole number");
      o.seed = std::uint64_t(n);
    } else if (a == "--frames") {
      if (!ParseNumber(value(), n) || n < 0 || n != (long double)(long)n) Fail("--frames takes a whole number");
      o.frames = long(n);
    } else if (a == "--frame-time") {
      // Zero is refused and exactly 1 is accepted.
      if (!ParseNumber(value(), n) || n <= 0 || n > 1) Fail("--frame-time takes seconds between 0 and 1");
      o.frameTime = float(n);
      o.frameTimeGiven = true;
    } else if (a == "--realtime") o.realtime = true;
    else if (a == "--log-file") o.logFile = value();
    else if (a == "--validate-assets") o.validate = true;
    else if (a == "--version") {
      std::printf("stuntway %s\n", STUNTWAY_VERSION);
      // Leaves at once, so arguments after --version are not even checked.
      std::exit(0);
    } else if (a == "--help" || a == "-h") {
      std::printf("%s", kUsage);
      // Options registered by other parts of the program follow the built-in ones; a flag has an
      // empty valueName and is listed by its name alone.
      for (auto& opt : eng::CommandLine::All()) {
        std::string head = opt.name + (opt.valueName.empty() ? "" : " " + opt.valueName);
        std::printf("  %-20s %s\n", head.c_str(), opt.help.c_str());
      }
      std::exit(0);
    } else if (const eng::CommandLine::Option* opt = eng::CommandLine::Find(a)) {
      // A flag must not call value(), or it would swallow the option that follows it.
      std::string v = opt->valueName.empty() ? std::string() : value();
      // An empty string means the option was accepted; other text is the reason for refusing it.
      std::string error = opt->apply(v);
      if (!error.empty()) Fail(a + ": " + error);
    } else {
      Fail("unknown option " + a);
    }
  }
  // --fullscreen sets windowed too, so it also conflicts with --headless.
  if (o.headless && o.windowed) Fail("--headless and --windowed exclude each other");
  if (!o.window.screenshot.empty()) {
    if (o.headless) Fail("--screenshot needs a window; leave out --headless");
    // frames starts at -1, so a missing --frames is caught here as well as --frames 0.
    if (o.frames < 1) Fail("--screenshot needs --frames N (N of 1 or more): the frame to take");
  }
  return o;
}

// Checks every scene of the build list and every .json file below the templates folder, and
// returns the exit status. It needs the engine to exist, as both the scene list and the assets
// path come from it.
int ValidateAssets() {
  int errors = 0;
  std::vector<std::string> files;
  for (const std::string& scene : eng::Engine::Get().buildScenes()) files.push_back(eng::Layout::ScenePath(scene));
  // With an error code, a missing templates folder reads as "not a directory" instead of throwing.
  std::error_code ec;
  std::filesystem::path templates = std::filesystem::path(eng::Paths::Assets()) / "templates";
  if (std::filesystem::is_directory(templates, ec))
    for (auto& e : std::filesystem::recursive_directory_iterator(templates, ec))
      if (e.is_regular_file() && e.path().extension() == ".json")
        files.push_back(std::filesystem::relative(e.path(), eng::Paths::Assets()).string());
  // An empty build list is an error in itself; otherwise a run that checked no scene could pass.
  if (eng::Engine::Get().buildScenes().empty()) {
    eng::Log::Error("No scenes in scenes/build.json");
    ++errors;
  }
  for (const std::string& f : files) {
    try {
      // Caught file by file, so one run reports every broken file, and each adds one to the count.
      eng::Layout::Validate(f);
    } catch (const eng::LayoutError& e) {
      eng::Log::Error(e.what());
      ++errors;
    }
  }
  eng::Engine::Get().Frame(0);  // frees what the checks built
  std::printf("validate-assets: %zu files checked, %d with errors\n", files.size(), errors);
  return errors == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = Parse(argc, argv);
  if (!o.logFile.empty() && !eng::Log::SetFile(o.logFile)) Fail("cannot open the log file " + o.logFile);

  std::string assets = o.assets.empty() ? eng::Paths::FindAssets(argv[0]) : o.assets;
  // scenes/build.json marks a folder as the assets folder. A wrong --assets is reported, not
  // replaced by a search.
  if (assets.empty() || !eng::FileExists(eng::Paths::Join(assets, "scenes/build.json"))) {
    std::fprintf(stderr, "stuntway: cannot find the game's assets folder%s%s; use --assets DIR\n",
                 o.assets.empty() ? "" : " at ", o.assets.c_str());
    return 2;
  }
  // The window comes first: without a display the run goes on headless.
  if (o.validate) o.headless = true;
  // Declared before the engine, so it is destroyed after it and outlives everything the engine
  // does.
  std::unique_ptr<eng::Window> window;
  if (!o.headless) {
    eng::Window::Failure failure;
    std::string error;
    window = eng::Window::Open(o.window.window, failure, error);
    // Only a missing display falls back to headless. A screenshot cannot be taken without a
    // window, so then this too ends with status 3.
    if (!window && failure == eng::Window::Failure::NoDisplay && o.window.screenshot.empty()) {
      std::fprintf(stderr, "stuntway: %s; running headless\n", error.c_str());
      o.headless = true;
    } else if (!window) {
      std::fprintf(stderr, "stuntway: cannot open the game window: %s\n", error.c_str());
      return 3;
    }
  }

  eng::EngineOptions eo;
  eo.assetsDir = assets;
  eo.dataDir = o.dataDir;
  eo.seed = o.seed;
  eo.headless = o.headless;
  eo.drawData = !o.headless;
  eng::Engine engine(eo);

  // Returns before any scene is loaded and before the start and finish hooks.
  if (o.validate) return ValidateAssets();

  std::string first = o.scene.empty() ? eng::SceneManager::NameOfBuildIndex(0) : o.scene;
  if (!engine.LoadFirstScene(first)) return 1;
  eng::CommandLine::RunStartHooks();

  int status = 0;
  app::UiScript* script = app::UiScript::Requested();
  if (window) {
    o.window.frames = o.frames;
    o.window.script = script;
    // Scripts and screenshots get a fixed frame length, so the same frame number is the same
    // moment of game time.
    if (o.frameTimeGiven || !o.window.screenshot.empty() || script) o.window.fixedFrameTime = o.frameTime;
    status = app::RunWindowed(engine, *window, o.window);
  } else if (script) {
    // The script ends the run; its screenshots need a window.
    while (script->BeforeFrame(o.frameTime) && !eng::Application::quitRequested()) {
      // BeforeFrame, Frame and TakeScreenshot keep this order for each frame; BeforeFrame
      // returning false ends the run.
      engine.Frame(o.frameTime);
      script->TakeScreenshot();
    }
    status = script->failed() ? 1 : 0;
  } else {
    // A headless run without --frames is a short demo: it ends by itself, a bot run once the bot
    // has played its level (at most two minutes of frames).
    long frames = o.frames >= 0 ? o.frames : eng::AIDriver::botRequested ? 7200 : 600;
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames && !eng::Application::quitRequested(); ++i) {
      engine.Frame(o.frameTime);
      if (o.realtime) {
        // The deadline advances from the previous deadline, not from the present, so a slow frame
        // is made up by shorter sleeps: at 1/60 s the tenth deadline is about 167 ms after the
        // start.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(o.frameTime));
        std::this_thread::sleep_until(next);
      }
    }
  }
  eng::CommandLine::RunFinishHooks();
  std::printf("stuntway: ran %ld frames (%.2f s of game time) in scene '%s'\n", eng::Time::frameCount(),
              eng::Time::time(), eng::SceneManager::GetActiveScene().name.c_str());
  return status;
}
