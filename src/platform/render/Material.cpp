/*
 * Reads and writes materials as JSON, either inline or as a path to a shared file. Both directions
 * walk the one list in Fields, so a field added there is read and written under the same name.
 * Read resolves a path through Layout, and Write gives the path back instead of the contents.
 */
#include "platform/render/Material.hpp"

#include "platform/engine/Layout.hpp"

namespace eng {
namespace {

// Material::file is left out on purpose of the format: it is no JSON field, so a "file" key is
// rejected as unknown.
template <class F>
void Fields(F&& field) {
  field("kind", &Material::kind);
  field("color", &Material::color);
  field("texture", &Material::texture);
  field("tiling", &Material::tiling);
  field("smoothness", &Material::smoothness);
  field("emission", &Material::emission);
  field("skyTop", &Material::skyTop);
  field("skyHorizon", &Material::skyHorizon);
  field("skyBottom", &Material::skyBottom);
  field("sunSize", &Material::sunSize);
  field("faces", &Material::faces);
}

void ReadObject(const json& j, Material& v, LoadContext& c) {
  if (!j.is_object()) c.Fail("expected a material (an object or a file name), got " + j.dump());
  for (auto& item : j.items()) {
    const std::string& key = item.key();
    const json& value = item.value();
    bool known = false;
    Fields([&](const char* name, auto member) {
      if (known || key != name) return;
      known = true;
      using F = std::remove_reference_t<decltype(v.*member)>;
      Codec<F>::Read(value, v.*member, c);
    });
    if (!known) c.Fail("unknown material field '" + key + "'");
  }
  // Checked after the loop because kind and faces may come in either order.
  if (v.kind == MaterialKind::SkyCube && v.faces.size() != 6) c.Fail("a cube-map sky needs six faces");
}

}  // namespace

void Codec<Material>::Read(const json& j, Material& v, LoadContext& c) {
  // Fields absent from the JSON get their defaults, not what v held before.
  v = Material{};
  if (!j.is_string()) {
    ReadObject(j, v, c);
    return;
  }
  std::string file = j.get<std::string>();
  const json* doc = nullptr;
  try {
    doc = &Layout::Load(file);
  } catch (const LayoutError& e) {
    c.Fail(std::string("material: ") + e.what());
  }
  LoadContext inner(file, &c);
  inner.objectPath = "material";
  // The file must hold an object; a string in it fails, so files cannot refer on to other files.
  ReadObject(*doc, v, inner);
  v.file = file;
}

json Codec<Material>::Write(const Material& v, SaveContext& s) {
  // Changes made in memory to a material read from a file are therefore not written.
  if (!v.file.empty()) return v.file;
  json o = json::object();
  Fields([&](const char* name, auto member) {
    using F = std::remove_reference_t<decltype(v.*member)>;
    o[name] = Codec<std::remove_const_t<F>>::Write(v.*member, s);
  });
  return o;
}

}  // namespace eng
