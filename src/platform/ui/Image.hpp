#pragma once
// A picture (or a plain coloured rect when it has none), optionally filled in part: bars and
// radial timers show `fillAmount` 0..1 of the picture.
#include <string>

#include "platform/ui/Graphic.hpp"

namespace eng {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic {
 public:
  std::string sprite;  // picture path under assets/, empty for a plain rect
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: the starting edge, 0 to 3.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void SetFillAmount(float v) { fillAmount = Clamp01(v); }
  bool filled() const { return imageType == ImageType::Filled; }
  // The picture's size in pixels; 0 x 0 when there is none or it cannot be read.
  Vec2 pictureSize() const;

  void OnEnable() override;
};

}  // namespace eng

ENG_ENUM(eng::ImageType, Simple, Sliced, Tiled, Filled);
ENG_ENUM(eng::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
