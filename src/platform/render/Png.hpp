#pragma once
// PNG pictures in and out (libpng), as 8-bit RGBA with the top row first.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct PixelImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
  bool empty() const { return width == 0 || height == 0; }
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Reads any PNG (palette, grey, 16-bit, with or without alpha) as RGBA. An empty image and an
// error text when the file is missing, damaged or larger than `maxSide` pixels on a side.
PixelImage ReadPng(const std::string& path, std::string& error, int maxSide = 8192);
// Writes `image` (fully, then renamed over `path`). False with an error text on failure.
bool WritePng(const std::string& path, const PixelImage& image, std::string& error);

}  // namespace eng
