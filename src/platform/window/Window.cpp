/*
 * Creates the SDL window and its GL context in one step and reports in words why that failed. Open
 * starts SDL's video, requests the context, checks what the driver gave and hands over a finished
 * window. The other methods pass window_ to SDL and keep no copy of size or full-screen state. The
 * destructor undoes whatever part of Open succeeded.
 */
#include "platform/window/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/engine/Log.hpp"

namespace eng {
namespace {
// A variable that is set but empty counts as unset.
bool DisplayNamed() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(var);
    if (v && *v) return true;
  }
  // Other SDL video drivers (kmsdrm, a test's offscreen driver) are chosen explicitly.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && *driver;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o, Failure& failure, std::string& error) {
  failure = Failure::None;
  // With no display named, the test stops here and SDL is not called, so its library is not loaded
  // for this.
  if (!DisplayNamed() || SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    failure = Failure::NoDisplay;
    error = DisplayNamed() ? std::string("cannot open the display: ") + SDL_GetError() : "no display (DISPLAY is not set)";
    return nullptr;
  }
  // The attributes must be set before SDL_CreateWindow, which chooses the pixel format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  const std::string wanted = o.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core profile";
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // From here on each early return destroys w, and its destructor balances the SDL_InitSubSystem
  // above. The error text is built before that cleanup.
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!w->window_) {
    failure = Failure::NoOpenGL;
    error = std::string("cannot create an OpenGL window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    failure = Failure::NoOpenGL;
    error = "the display offers no " + wanted + " context (" + SDL_GetError() + ")";
    return nullptr;
  }
  int version = epoxy_gl_version();
  bool desktop = epoxy_is_desktop_gl() != 0;
  // A driver may return another kind or version than requested. epoxy gives 3.3 as 33, so desktop
  // 3.2 (32) is refused, and so is a desktop context when ES was asked for.
  if (desktop == o.gles || version < (o.gles ? 30 : 33)) {
    failure = Failure::NoOpenGL;
    error = wanted + " is needed; the driver offers " + (desktop ? "OpenGL " : "OpenGL ES ") +
            std::to_string(version / 10) + "." + std::to_string(version % 10);
    return nullptr;
  }
  w->gles_ = o.gles;
  if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);  // adaptive, else plain
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  // glGetString can return null, and building a string from null is undefined, hence the "?".
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  w->description_ = std::string("OpenGL ") + (glVersion ? glVersion : "?") + " on " + (renderer ? renderer : "?");
  return w;
}

Window::~Window() {
  // The context goes before its window, and both before the video subsystem. Either may be null
  // after a failed Open.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

float Window::pixelScale() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // A 1280-unit window with 2560 drawable pixels gives 2.0; a zero width gives 1.0 instead of a
  // division by zero.
  return ww > 0 ? float(width()) / float(ww) : 1.0f;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test covers the mode that SetFullscreen
// uses.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace eng
