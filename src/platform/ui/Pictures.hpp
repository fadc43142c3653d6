#pragma once
// Pictures are PNG files under assets/, referenced by their path there
// ("pictures/icons/coin.png"). Headless runs read only the size; the renderer draws them.
#include <string>

namespace eng {

struct PictureInfo {
  bool ok = false;
  int width = 0, height = 0;
};

class Pictures {
 public:
  // The picture's size, read once per path. A picture that cannot be read logs one error and
  // reads as empty (not ok, size 0); an empty path is no picture and logs nothing.
  static const PictureInfo& Get(const std::string& path);
  // Forgets what was read (a test replaces files).
  static void Clear();
};

}  // namespace eng
