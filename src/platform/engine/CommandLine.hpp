#pragma once
// Command-line options that parts of the game add for themselves (the UI's --dump-ui, the
// vehicle package's --bot, ...), so the entry point need not know each of them.
//
//   static const bool registered = eng::CommandLine::Add({"--bot", "", "drive the player car with the bot",
//                                                        [](const std::string&) { g_bot = true; }});
#include <functional>
#include <string>
#include <vector>

namespace eng {

class CommandLine {
 public:
  struct Option {
    std::string name;       // "--bot"
    std::string valueName;  // empty for a flag, else shown in the help ("FILE")
    std::string help;
    // Takes the option's value (empty for a flag); returns an error text, empty when fine.
    std::function<std::string(const std::string& value)> apply;
  };
  static bool Add(Option option);
  static const std::vector<Option>& All();
  static const Option* Find(const std::string& name);

  // Runs once the first scene is loaded, before the first frame (e.g. attach the bot).
  static bool OnStart(std::function<void()> hook);
  // Runs after the last frame, before the engine stops (e.g. print the UI tree).
  static bool OnFinish(std::function<void()> hook);
  static void RunStartHooks();
  static void RunFinishHooks();
};

}  // namespace eng
