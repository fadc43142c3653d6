#pragma once
// The graphics quality levels (assets/render/quality.json): what each level draws (shadows,
// anti-aliasing, draw distance, particle share). The level is chosen by index at any moment
// and the renderer follows it from the next frame; nothing restarts.
#include <string>
#include <vector>

namespace eng {

struct QualityLevel {
  std::string name;
  bool shadows = false;
  int shadowMapSize = 1024;  // pixels on a side
  float shadowDistance = 60;  // metres around the camera that cast and receive shadows
  bool softShadows = false;   // shadow edges blurred over more texels, at four times the cost
  int antiAliasing = 0;       // samples per pixel; 0 or 1 is none
  // The finished picture's edges smoothed in one pass over it: on a software renderer far
  // cheaper than more samples per pixel, in time and memory, for a little softness.
  bool edgeSmoothing = false;
  float drawDistance = 300;   // metres; farther objects are not drawn
  float particleShare = 1;    // share of each particle system's particles that are emitted
  // Share of the window's width and height the world is drawn at, then stretched over the
  // window (the UI is always drawn sharp): a software renderer's time goes with the pixels.
  float renderScale = 1;
};

class QualitySettings {
 public:
  static int GetQualityLevel();
  // Out-of-range indexes are clamped to the levels there are (with a warning). Every change is
  // cheap here, so `applyExpensiveChanges` makes no difference.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static const QualityLevel& current();
  static const std::vector<QualityLevel>& levels();
  static std::vector<std::string> names();
  // Rereads the file of the running engine's assets (the engine does it when it starts).
  static void Reload();
};

}  // namespace eng
