/*
 * Finds a picture's pixel size by reading the start of its PNG file and keeps the answer per path
 * in one map shared by all callers. Failed reads are kept too, so a bad path logs its error once
 * until the map is cleared. The references handed out point into that map and end with a clear.
 */
#include "platform/ui/Pictures.hpp"

#include <cstdint>
#include <map>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"

namespace eng {
namespace {

std::map<std::string, PictureInfo, std::less<>>& Cache() {
  static std::map<std::string, PictureInfo, std::less<>> c;
  return c;
}

// The casts through uint8_t stop bytes above 0x7F from sign-extending where char is signed; the
// caller must ensure that at + 3 lies inside the string.
std::uint32_t BigEndian32(const std::string& s, size_t at) {
  return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
         std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint32_t(std::uint8_t(s[at + 3]));
}

// The size from the PNG signature and header chunk; an error text when it is no PNG.
std::string ReadPngSize(const std::string& bytes, PictureInfo& out) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // 24 bytes hold the signature (8), chunk length (4), chunk type (4), width (4) and height (4).
  if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0) return "not a PNG file";
  if (bytes.compare(12, 4, "IHDR") != 0) return "PNG without a header chunk";
  std::uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return "PNG size out of range";
  out.width = int(w);
  out.height = int(h);
  out.ok = true;
  return "";
}

}  // namespace

const PictureInfo& Pictures::Get(const std::string& path) {
  auto it = Cache().find(path);
  if (it != Cache().end()) return it->second;
  PictureInfo info;
  if (!path.empty()) {
    std::string error;
    // A ".." is refused wherever it stands, even in a name such as "a..b.png".
    if (path.find("..") != std::string::npos || path.front() == '/') {
      error = "not a path under assets/";
    } else if (auto bytes = ReadFile(Paths::Join(Paths::Assets(), path))) {
      error = ReadPngSize(*bytes, info);
    } else {
      error = "file missing or unreadable";
    }
    if (!error.empty()) Log::Error("Picture '" + path + "' cannot be read (" + error + "); it shows empty");
  }
  return Cache().emplace(path, info).first->second;
}

void Pictures::Clear() { Cache().clear(); }

}  // namespace eng
