#include "platform/ui/Image.hpp"

#include "platform/ui/Pictures.hpp"

namespace eng {

Vec2 Image::pictureSize() const {
  const PictureInfo& p = Pictures::Get(sprite);
  return {float(p.width), float(p.height)};
}

// Reads the picture when the image first shows, so a broken path is reported at once.
void Image::OnEnable() { Pictures::Get(sprite); }

ENG_COMPONENT(Image) {
  t.base<Graphic>();
  t.field("sprite", &Image::sprite);
  t.field("imageType", &Image::imageType);
  t.field("fillMethod", &Image::fillMethod);
  t.field("fillAmount", &Image::fillAmount);
  t.field("fillOrigin", &Image::fillOrigin);
  t.field("fillClockwise", &Image::fillClockwise);
  t.field("preserveAspect", &Image::preserveAspect);
}

}  // namespace eng
