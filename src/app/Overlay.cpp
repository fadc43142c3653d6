// --overlay: a UI template placed over the first scene, for screenshots and picture checks
// (a scene's own layout stays as it is).
#include <string>

#include "platform/engine/CommandLine.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"

namespace {

std::string& OverlayFile() {
  static std::string file;
  return file;
}

[[maybe_unused]] const bool registered = [] {
  eng::CommandLine::Add({"--overlay", "TEMPLATE", "place this UI template (under assets/) over the first scene",
                         [](const std::string& v) -> std::string {
                           if (v.empty()) return "needs a template file";
                           OverlayFile() = v;
                           return "";
                         }});
  eng::CommandLine::OnStart([] {
    if (OverlayFile().empty()) return;
    if (eng::Layout::Instantiate(OverlayFile(), {}, eng::Quat::Identity()))
      eng::Log::Info("Overlay " + OverlayFile() + " placed");
  });
  return true;
}();

}  // namespace
