#include "platform/audio/AudioClips.hpp"

#include <cstdint>
#include <map>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"

namespace eng {
namespace {

std::uint64_t Little(const std::string& s, size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | std::uint8_t(s[at + size_t(i)]);
  return v;
}

// Seconds of a RIFF WAVE file: the data chunk's size over the format's bytes per second.
double WavLength(const std::string& s) {
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return -1;
  std::uint64_t byteRate = 0;
  for (size_t at = 12; at + 8 <= s.size();) {
    std::uint64_t size = Little(s, at + 4, 4);
    // The byte rate is the four bytes at 16 past the chunk's start: all of them in the file.
    if (s.compare(at, 4, "fmt ") == 0 && at + 20 <= s.size()) byteRate = Little(s, at + 16, 4);
    if (s.compare(at, 4, "data") == 0) {
      if (byteRate == 0) return -1;
      std::uint64_t available = s.size() - (at + 8);
      return double(std::min(size, available)) / double(byteRate);
    }
    at += 8 + size + (size & 1);
  }
  return -1;
}

// Seconds of an Ogg Vorbis file: the last page's granule position over the sample rate.
double OggLength(const std::string& s) {
  if (s.size() < 28 || s.compare(0, 4, "OggS") != 0) return -1;
  size_t segments = std::uint8_t(s[26]);
  size_t packet = 27 + segments;
  if (packet + 16 > s.size() || s[packet] != 1 || s.compare(packet + 1, 6, "vorbis") != 0) return -1;
  std::uint64_t rate = Little(s, packet + 12, 4);
  size_t last = s.rfind("OggS");
  if (rate == 0 || last == std::string::npos || last + 14 > s.size()) return -1;
  return double(Little(s, last + 6, 8)) / double(rate);
}

std::map<std::string, double, std::less<>>& Cache() {
  static std::map<std::string, double, std::less<>> c;
  return c;
}

}  // namespace

double AudioClips::Length(const std::string& path) {
  auto& cache = Cache();
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  double length = -1;
  std::string error;
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
    error = "not a path under assets/";
  } else if (auto bytes = ReadFile(Paths::Join(Paths::Assets(), path))) {
    length = WavLength(*bytes);
    if (length < 0) length = OggLength(*bytes);
    if (length < 0) error = "neither WAV nor Ogg Vorbis";
  } else {
    error = "file missing or unreadable";
  }
  if (!error.empty()) Log::Error("Sound '" + path + "' cannot be read (" + error + "); it plays silent");
  return cache.emplace(path, length).first->second;
}

void AudioClips::Clear() { Cache().clear(); }

}  // namespace eng
