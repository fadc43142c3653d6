// A font file as the text drawing opens it: characters looked up, measured and drawn.
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzTarget.hpp"
#include "platform/engine/Files.hpp"
#include "platform/render/Fonts.hpp"

// Each input overwrites the same scratch file, because the library is given its fonts by path.
STUNTWAY_FUZZ_TARGET(Font) {
  fuzz::EnsureEngine();
  const std::string path = fuzz::ScratchDir() + "/font.ttf";
  FUZZ_CHECK(eng::WriteFileAtomic(path, std::string(reinterpret_cast<const char*>(data), size)));
  eng::FontLibrary fonts(nlohmann::json::array({{{"file", path}, {"package", "fuzz"}, {"covers", "all"}}}));
  fonts.installedCount();
  for (int pixels : {12, 48}) {
    fonts.Metrics(pixels);
    // Letters of several scripts, a space, and an emoji beyond 16 bits; the input font may lack
    // any of them.
    for (char32_t c : {U'A', U'g', U' ', U'\u0628', U'\u0915', U'\u6C34', U'\uFFFD', char32_t(0x1F600)}) {
      eng::FontGlyph g = fonts.Resolve(c);
      fonts.Advance(g, pixels);
      eng::GlyphBitmap b = fonts.Render(g, pixels);
      // One entry per pixel with no row padding: 10 by 12 needs 120, zero width needs none.
      // Widening before multiplying avoids int overflow.
      FUZZ_CHECK(b.coverage.size() == size_t(b.width) * size_t(b.height));
    }
  }
}
