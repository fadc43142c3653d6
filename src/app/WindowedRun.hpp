#pragma once
// The windowed game: the frame loop around a window, its renderer and its sound.
#include <string>

#include "platform/window/Window.hpp"

namespace eng {
class Engine;
}

namespace app {

class UiScript;

struct WindowedOptions {
  eng::WindowOptions window;
  long frames = -1;         // end after this many frames; -1 runs until quit
  std::string screenshot;   // write frame `frames` here as a PNG
  float fixedFrameTime = 0; // above 0: every frame advances by this much (reproducible pictures)
  int quality = -1;         // a quality level to start at; -1 the default
  bool stats = false;       // print frame rate and drawing times at the end
  UiScript* script = nullptr;  // plays the run's input and ends it; it may ask for screenshots
};

// Runs the loaded first scene in `window` until the player quits or `frames` have run.
// Returns the exit status.
int RunWindowed(eng::Engine& engine, eng::Window& window, const WindowedOptions& options);

}  // namespace app
