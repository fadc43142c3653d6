// The game's calls into SDL, forwarded to the library once it is opened by the first of them
// (opening the window or the sound device): SDL brings some forty libraries of its own (X11,
// Wayland, sound servers), which a headless run never loads. Without the library, SDL_Init*
// fails and SDL_GetError says why, so the window and the sound fail as they would on a machine
// without a display or a sound device.
#include <SDL.h>

#include "platform/engine/SharedLibrary.hpp"

namespace {

eng::SharedLibrary& Sdl() {
  static eng::SharedLibrary library("libSDL2-2.0.so.0");
  return library;
}

}  // namespace

// Forwards a call; `fail` is the answer without the library.
#define SDL_FORWARD(type, name, params, args, fail) \
  type name params {                                \
    ENG_LIBRARY_FUNCTION(Sdl(), name);              \
    return real ? real args : fail;                 \
  }
#define SDL_FORWARD_VOID(name, params, args) \
  void name params {                         \
    ENG_LIBRARY_FUNCTION(Sdl(), name);       \
    if (real) real args;                     \
  }

extern "C" {

SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
SDL_FORWARD_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)

const char* SDL_GetError() {
  ENG_LIBRARY_FUNCTION(Sdl(), SDL_GetError);
  return real ? real() : Sdl().error().c_str();
}

SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
            (title, x, y, w, h, flags), nullptr)
SDL_FORWARD_VOID(SDL_DestroyWindow, (SDL_Window * window), (window))
SDL_FORWARD(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window), 0)
SDL_FORWARD_VOID(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags), -1)
SDL_FORWARD_VOID(SDL_DisableScreenSaver, (), ())
SDL_FORWARD_VOID(SDL_EnableScreenSaver, (), ())

SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
SDL_FORWARD_VOID(SDL_GL_DeleteContext, (SDL_GLContext context), (context))
SDL_FORWARD_VOID(SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
SDL_FORWARD_VOID(SDL_GL_SwapWindow, (SDL_Window * window), (window))

SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
SDL_FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event), -1)  // the window tests' input
SDL_FORWARD(const char*, SDL_GetScancodeName, (SDL_Scancode code), (code), "")
SDL_FORWARD_VOID(SDL_StartTextInput, (), ())
SDL_FORWARD_VOID(SDL_StopTextInput, (), ())
SDL_FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int index), (index), nullptr)
SDL_FORWARD_VOID(SDL_GameControllerClose, (SDL_GameController * controller), (controller))
SDL_FORWARD(const char*, SDL_GameControllerName, (SDL_GameController * controller), (controller), nullptr)
SDL_FORWARD(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * controller), (controller), nullptr)
SDL_FORWARD(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick), -1)

SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
            (const char* device, int capture, const SDL_AudioSpec* want, SDL_AudioSpec* have, int changes),
            (device, capture, want, have, changes), 0)
SDL_FORWARD_VOID(SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause))
SDL_FORWARD_VOID(SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))
SDL_FORWARD(const char*, SDL_GetCurrentAudioDriver, (), (), nullptr)

}  // extern "C"
