#include "platform/ui/Image.hpp"

#include <algorithm>

#include "platform/ui/Pictures.hpp"

namespace eng {

Vec2 Image::pictureSize() const {
  const PictureInfo& p = Pictures::Get(sprite);
  return {float(p.width), float(p.height)};
}

// Reads the picture when the image first shows, so a broken path is reported at once.
void Image::OnEnable() { Pictures::Get(sprite); }

std::array<SlicePiece, 9> SliceRect(const Rect& rect, Vec2 picture, const RectOffset& border, float scale) {
  // Border sizes as picture fractions (for the picture) and as screen pixels (for the rect).
  float l = std::max(0, border.left), r = std::max(0, border.right);
  float b = std::max(0, border.bottom), t = std::max(0, border.top);
  float pw = std::max(picture.x, 1.0f), ph = std::max(picture.y, 1.0f);
  // A border wider than the picture would show parts of it twice.
  if (l + r > pw) l *= pw / (l + r), r = pw - l;
  if (b + t > ph) b *= ph / (b + t), t = ph - b;
  float s = std::max(scale, 0.0f);
  float fx = l + r > 0 ? std::min(1.0f, rect.width / ((l + r) * s)) : 1;
  float fy = b + t > 0 ? std::min(1.0f, rect.height / ((b + t) * s)) : 1;
  const float xs[4] = {rect.x, rect.x + l * s * fx, rect.xMax() - r * s * fx, rect.xMax()};
  const float ys[4] = {rect.y, rect.y + b * s * fy, rect.yMax() - t * s * fy, rect.yMax()};
  const float us[4] = {0, l / pw, 1 - r / pw, 1};
  const float vs[4] = {0, b / ph, 1 - t / ph, 1};
  std::array<SlicePiece, 9> out;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      out[size_t(row * 3 + col)] = {{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                                    us[col], vs[row], us[col + 1], vs[row + 1]};
  return out;
}

ENG_COMPONENT(Image) {
  t.base<Graphic>();
  t.field("sprite", &Image::sprite);
  t.field("imageType", &Image::imageType);
  t.field("fillMethod", &Image::fillMethod);
  t.field("fillAmount", &Image::fillAmount);
  t.field("fillOrigin", &Image::fillOrigin);
  t.field("fillClockwise", &Image::fillClockwise);
  t.field("preserveAspect", &Image::preserveAspect);
  t.field("border", &Image::border);
  t.field("sliceScale", &Image::sliceScale);
}

}  // namespace eng
