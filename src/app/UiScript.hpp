#pragma once
// A script that plays the game as a player would, for whole-program runs and screenshots of a
// path through the screens (`--ui-script FILE`). Each step works the UI through UiDriver by
// object path and takes one or more frames; the loop that runs the frames (headless or in a
// window) asks the script before each frame and ends the run when it is done or has failed.
//
// One step a line; '#' starts a comment:
//   wait SECONDS                 let the game run
//   wait-for PATH [SECONDS]      until an active object has this path (default up to 60 s)
//   wait-scene NAME [SECONDS]    until this scene is the active one
//   click PATH                   press and release the pointer over the element's centre, once
//                                it has shown uncovered for two frames (up to 10 s)
//   key NAME [TIMES]             press and release a key (Escape, Return, Tab, arrows, Space,
//                                Backspace, Home, End), once or TIMES times
//   type TEXT                    type the rest of the line after one space, spaces included
//   drive                        the computer driver takes the player's car
//   screenshot FILE              in a window: write the next frame as a PNG
//   say TEXT                     print a line (where the run is)
// Like a player, the script closes a full-screen ad once it has played (in a window, ads wait
// for that; headless they end by themselves). Times are game seconds. A step that cannot be done (no such element, something on top of
// it, a wait that runs out) ends the run with the line number and what went wrong.
#include <optional>
#include <string>
#include <vector>

namespace app {

class UiScript {
 public:
  // The script of `--ui-script`, when one was given.
  static UiScript* Requested();

  // Reads a script; false with `error` set when it cannot be read or has an unknown step.
  bool Load(const std::string& file, std::string& error);
  // Feeds the input of the next frame of `frameSeconds`; false once the script has ended.
  bool BeforeFrame(float frameSeconds);
  // A picture asked for by the step just run, to be written after the next frame.
  std::optional<std::string> TakeScreenshot();
  bool failed() const { return failed_; }

 private:
  struct Step {
    int line = 0;
    std::string verb, path, text;
    double seconds = 0;
  };
  bool Fail(const std::string& what);
  // Presses a played ad's close button over two frames; true while it does.
  bool CloseAdWhenPlayed();
  // True when the current step is over after this frame's input.
  bool Advance(const Step& s, float frameSeconds);

  std::vector<Step> steps_;
  size_t current_ = 0;
  int phase_ = 0;
  int steady_ = 0;
  int adClose_ = 0;  // frames in a row in which a click's element was there and uncovered
  double waited_ = 0;
  bool failed_ = false;
  std::optional<std::string> screenshot_;
};

}  // namespace app
