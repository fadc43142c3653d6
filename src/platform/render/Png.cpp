/*
 * Moves pictures between PNG files and PixelImage memory through libpng's simplified interface.
 * Reading goes in two steps, header first and pixels second, so the size can be judged before
 * memory is taken for it. Writing goes to a neighbouring temporary file that then takes the
 * target's name. Failures come back through the error text, not as exceptions of this code's own.
 */
#include "platform/render/Png.hpp"

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace eng {

PixelImage ReadPng(const std::string& path, std::string& error, int maxSide) {
  PixelImage out;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    error = img.message[0] ? img.message : "cannot read the file";
    png_image_free(&img);
    return out;
  }
  // Only the header has been read here, so a huge claimed size is refused before the pixel buffer
  // is allocated. At the default limit, 8192x8192 passes and 8193x1 does not.
  if (img.width == 0 || img.height == 0 || img.width > unsigned(maxSide) || img.height > unsigned(maxSide)) {
    error = "picture size " + std::to_string(img.width) + "x" + std::to_string(img.height) + " out of range";
    png_image_free(&img);
    return out;
  }
  img.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
    error = img.message[0] ? img.message : "damaged picture data";
    png_image_free(&img);
    return out;
  }
  out.width = int(img.width);
  out.height = int(img.height);
  out.rgba = std::move(pixels);
  return out;
}

bool WritePng(const std::string& path, const PixelImage& image, std::string& error) {
  // The buffer must match the size exactly, because libpng is given no buffer length: 2x3 pixels
  // need 24 bytes.
  if (image.empty() || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
    error = "no picture to write";
    return false;
  }
  std::error_code ec;
  std::filesystem::path target(path);
  // A folder that cannot be made is not reported here; the write below then fails and gives the
  // error.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string temporary = path + ".part";
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(image.width);
  img.height = png_uint_32(image.height);
  img.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&img, temporary.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    error = img.message[0] ? img.message : "cannot write " + temporary;
    std::remove(temporary.c_str());
    return false;
  }
  // A failed write leaves an existing picture at the path untouched, since the rename comes last.
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    error = "cannot write " + path + ": " + ec.message();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace eng
