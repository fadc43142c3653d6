#pragma once
// A picture (or a plain coloured rect when it has none), optionally filled in part: bars and
// radial timers show `fillAmount` 0..1 of the picture. A sliced picture keeps its `border` (the
// corners and edges, in picture pixels) at one size however far the rect stretches it, so a
// rounded panel stays round at any shape.
#include <array>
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
  RectOffset border;      // sliced: picture pixels kept unstretched on each side
  float sliceScale = 1;   // sliced: canvas units per border pixel

  void SetFillAmount(float v) { fillAmount = Clamp01(v); }
  bool filled() const { return imageType == ImageType::Filled; }
  // The picture's size in pixels; 0 x 0 when there is none or it cannot be read.
  Vec2 pictureSize() const;

  void OnEnable() override;
};

// One of the nine pieces of a sliced picture: where it goes on screen and the part of the
// picture it shows (u, v from 0 at the left and bottom to 1 at the right and top).
struct SlicePiece {
  Rect rect;
  float u0, v0, u1, v1;
};

// The nine pieces of a picture of `picture` pixels, its `border` drawn at `scale` screen pixels
// per picture pixel, stretched over `rect`. A rect narrower or lower than its two borders shrinks
// them alike until they meet, so corners never overlap or turn inside out.
std::array<SlicePiece, 9> SliceRect(const Rect& rect, Vec2 picture, const RectOffset& border, float scale);

}  // namespace eng

ENG_ENUM(eng::ImageType, Simple, Sliced, Tiled, Filled);
ENG_ENUM(eng::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
