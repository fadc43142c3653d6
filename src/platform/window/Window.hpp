#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (or OpenGL ES 3.0 when
// asked), functions through libepoxy. Opening fails softly when there is no display, so the caller can run headless,
// and names what is missing when the display has no OpenGL 3.3.
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // An OpenGL ES 3.0 context instead of desktop 3.3 core, as a phone offers.
  bool gles = false;
  std::string title = "Stuntway";
};

class Window {
 public:
  enum class Failure { None, NoDisplay, NoOpenGL };

  // The window, or null with `failure` and `error` set.
  static std::unique_ptr<Window> Open(const WindowOptions& options, Failure& failure, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drawable size in pixels (may differ from the window size on high-density screens).
  int width() const;
  int height() const;
  // Drawable pixels per window unit, for turning mouse coordinates into pixels.
  float pixelScale() const;
  bool fullscreen() const;
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
  void Swap();
  SDL_Window* sdl() const { return window_; }
  // "OpenGL 4.5 (Core Profile) Mesa ... on llvmpipe", for the log.
  const std::string& description() const { return description_; }
  bool gles() const { return gles_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string description_;
  bool gles_ = false;
};

}  // namespace eng
