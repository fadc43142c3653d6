// A picture as the game loads it: its size for the UI, then the whole image for drawing.
#include <string>

#include "fuzz/FuzzTarget.hpp"
#include "platform/engine/Files.hpp"
#include "platform/render/Png.hpp"
#include "platform/ui/Pictures.hpp"

STUNTWAY_FUZZ_TARGET(Picture) {
  fuzz::EnsureEngine();
  const std::string file = "fuzz/picture.png";
  const std::string path = eng::Paths::Join(eng::Paths::Assets(), file);
  FUZZ_CHECK(eng::WriteFileAtomic(path, std::string(reinterpret_cast<const char*>(data), size)));
  eng::Pictures::Clear();
  eng::Pictures::Get(file);
  std::string error;
  eng::PixelImage image = eng::ReadPng(path, error, 2048);
  FUZZ_CHECK(image.empty() != error.empty());
  FUZZ_CHECK(image.rgba.size() == size_t(image.width) * size_t(image.height) * 4);
}
