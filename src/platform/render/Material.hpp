#pragma once
// How a surface is drawn: a colour (times the mesh's colour) and an optional picture, lit by the
// sun and ambient light or unlit, opaque, blended or additive; or a sky (a gradient of three
// colours with a sun disc, or a cube map of six pictures).
//
// In layouts a material is either an object with these fields or the path of a JSON file under
// assets/ holding one ("materials/sky/Sunny.json"), so that many objects share one material.
#include <string>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

enum class MaterialKind { Lit, Unlit, Transparent, Additive, SkyGradient, SkyCube };

struct Material {
  MaterialKind kind = MaterialKind::Lit;
  Color color{1, 1, 1, 1};
  std::string texture;  // picture path under assets/, empty for none
  float tiling = 1;     // texture repeats per mesh uv unit
  float smoothness = 0.3f;  // size and strength of the sun's highlight
  Color emission{0, 0, 0, 1};
  // Skies: the gradient's colours from straight up through the horizon to straight down.
  Color skyTop{0.22f, 0.45f, 0.85f, 1};
  Color skyHorizon{0.78f, 0.87f, 0.95f, 1};
  Color skyBottom{0.35f, 0.36f, 0.38f, 1};
  float sunSize = 0.04f;  // the sun disc's radius in radians; 0 hides it
  // Cube-map skies: +x, -x, +y, -y, +z, -z pictures.
  std::vector<std::string> faces;

  std::string file;  // the file it was read from, kept so copies write the same reference

  // The default sky: a gradient of the colours above.
  static Material DefaultSky() {
    Material m;
    m.kind = MaterialKind::SkyGradient;
    return m;
  }
  // Sprites (particles, billboards): additive, a soft round spot unless a texture is given.
  static Material Sprite() {
    Material m;
    m.kind = MaterialKind::Additive;
    return m;
  }
  bool isSky() const { return kind == MaterialKind::SkyGradient || kind == MaterialKind::SkyCube; }
  bool blended() const { return kind == MaterialKind::Transparent || kind == MaterialKind::Additive; }
};

template <>
struct Codec<Material> {
  static void Read(const json& j, Material& v, LoadContext& c);
  static json Write(const Material& v, SaveContext& s);
};

}  // namespace eng

ENG_ENUM(eng::MaterialKind, Lit, Unlit, Transparent, Additive, SkyGradient, SkyCube);
