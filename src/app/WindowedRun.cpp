/*
 * Sets up drawing and sound for a window, then runs the frame loop. Each pass polls events, lets
 * an optional script feed its input, advances the engine, saves a picture if one is due, swaps and
 * sleeps until the frame's deadline. Without a renderer the run ends with status 3, while without
 * an audio device it goes on silently. A failed script or an unwritten screenshot makes the status
 * 1.
 */
#include "app/WindowedRun.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/UiScript.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/sdl/SdlAudioBackend.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/CommandLine.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/window/EventPump.hpp"
#include "platform/window/FramePacer.hpp"

namespace app {
namespace {

// Timings in milliseconds. The loop appends to all four lists once per swapped frame, so they stay
// equally long and one skip count fits them all.
struct Figures {
  std::vector<double> frameMs, drawMs, cullMs, submitMs;
  void Print() const {
    if (frameMs.size() < 2) return;
    auto mean = [](std::vector<double> v) {
      double s = 0;
      for (double x : v) s += x;
      return v.empty() ? 0.0 : s / double(v.size());
    };
    // The first frames compile shaders and upload meshes; they say nothing of the steady rate.
    size_t skip = std::min<size_t>(frameMs.size() / 4, 30);
    std::vector<double> f(frameMs.begin() + long(skip), frameMs.end());
    auto tail = [&](const std::vector<double>& v) { return std::vector<double>(v.begin() + long(skip), v.end()); };
    double fm = mean(f);
    std::printf("stuntway: %.1f frames per second (%.2f ms a frame); processor time a frame: world culling %.3f ms, "
                "world draw submission %.3f ms, all drawing with the UI %.3f ms\n",
                fm > 0 ? 1000.0 / fm : 0.0, fm, mean(tail(cullMs)), mean(tail(submitMs)), mean(tail(drawMs)));
  }
};

}  // namespace

int RunWindowed(eng::Engine& engine, eng::Window& window, const WindowedOptions& o) {
  std::string error;
  auto render = eng::RenderSystem::Create(window.gles() ? eng::GlslDialect::Es300 : eng::GlslDialect::Desktop330, error);
  if (!render) {
    std::fprintf(stderr, "stuntway: cannot draw: %s\n", error.c_str());
    return 3;
  }
  // The engine takes ownership here; the loop keeps only a plain pointer.
  eng::RenderSystem* renderer = engine.AddSubsystem(std::move(render));
  std::string audioError;
  if (auto audio = eng::SdlAudioBackend::Open(audioError)) {
    eng::Log::Info("Sound through " + audio->deviceDescription());
    // The backend gets the current volume and pause state before it is installed.
    audio->SetListener(eng::AudioListener::volume(), eng::AudioListener::pause());
    eng::AudioBackend::Install(std::move(audio));
  } else {
    std::fprintf(stderr, "stuntway: no audio device (%s); the game is silent\n", audioError.c_str());
  }
  eng::EventPump pump(&window);
  eng::Application::SetHasBackKey(true);  // Escape is the back key, as on a phone
  eng::FramePacer pacer;
  if (o.quality >= 0) eng::QualitySettings::SetQualityLevel(o.quality);
  eng::Log::Info("Window " + std::to_string(window.width()) + "x" + std::to_string(window.height()) + ", " +
                 window.description());

  Figures figures;
  int status = 0;
  // Counting from 1 makes `frame == o.frames` the last pass; a negative limit never ends the loop.
  for (long frame = 1; o.frames < 0 || frame <= o.frames; ++frame) {
    auto start = eng::FramePacer::Clock::now();
    pump.Poll();
    if (eng::Application::quitRequested()) break;
    // Passed on every frame so that a resized window is followed.
    renderer->SetScreenSize(window.width(), window.height());
    float dt = pacer.Measure(start);
    float frameTime = o.fixedFrameTime > 0 ? o.fixedFrameTime : dt;
    // Runs after polling and before the engine's frame, so that frame sees the script's input.
    // False also means a normal end, hence the separate check for failure.
    if (o.script && !o.script->BeforeFrame(frameTime)) {
      if (o.script->failed()) status = 1;
      break;
    }
    engine.Frame(frameTime);
    // A quit raised during the frame leaves before the picture, the swap and the timings.
    if (eng::Application::quitRequested()) break;
    std::optional<std::string> picture;
    if (!o.screenshot.empty() && frame == o.frames) picture = o.screenshot;
    if (o.script) picture = o.script->TakeScreenshot();
    if (picture) {
      // Read before the swap, while the frame just drawn is still at hand.
      eng::PixelImage image = renderer->ReadFrame();
      if (!eng::WritePng(*picture, image, error)) {
        std::fprintf(stderr, "stuntway: cannot write the screenshot: %s\n", error.c_str());
        status = 1;
      } else {
        eng::Log::Info("Screenshot of frame " + std::to_string(frame) + " written to " + *picture);
      }
    }
    window.Swap();
    // Measured from before polling until after the swap; the sleep below is left out, so the
    // printed rate can exceed the target rate.
    figures.frameMs.push_back(std::chrono::duration<double, std::milli>(eng::FramePacer::Clock::now() - start).count());
    figures.drawMs.push_back(renderer->cpuMilliseconds());
    figures.cullMs.push_back(renderer->sceneStats().cullMilliseconds);
    figures.submitMs.push_back(renderer->sceneStats().submitMilliseconds);
    // The deadline is reckoned from the start of the frame, so time already spent working shortens
    // the sleep.
    std::this_thread::sleep_until(pacer.Deadline(start, eng::Time::targetFrameRate()));
  }
  if (o.stats) figures.Print();
  // The device goes before the window; what stops afterwards stops on the null backend.
  eng::AudioBackend::Install(std::make_unique<eng::NullAudioBackend>());
  return status;
}

}  // namespace app
