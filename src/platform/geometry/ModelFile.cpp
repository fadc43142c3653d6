/*
 * Turns glTF bytes into a ModelFile with the TinyGLTF library and keeps loaded models by path.
 * Load checks the path and reads the file, Parse lets the library decode it without touching other
 * files, and a Reader then converts the result. The Reader works in a fixed order, materials,
 * meshes, nodes, then roots, because each stage checks its indices against the one before. The
 * first failure writes a reason into the shared error string and ends the parse, so callers get a
 * complete model or null.
 */
#include "platform/geometry/ModelFile.hpp"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <map>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"

namespace eng {
namespace {

// Far beyond any game model; a file past them is refused rather than filling memory.
constexpr size_t kMaxVertices = 1 << 20;
// That is 3145728 indices, or 1048576 triangles. Read applies this cap to every accessor, vertex
// data included; the vertex cap is tested in Primitive once the positions are in.
constexpr size_t kMaxIndices = 3 << 20;

// The default loaders would read files beside the model and decode pictures; a model is one
// file and its pictures are not drawn, so both are turned off.
bool NoFileExists(const std::string&, void*) { return false; }
std::string SameFilePath(const std::string& path, void*) { return path; }
// The text added to `err` is what Parse hands back as its reason when the load fails.
bool NoReadFile(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err) *err += "external file '" + path + "' refused: a model must be one self-contained file\n";
  return false;
}
bool NoWriteFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }
// Returning true reports the picture as handled, so a model with embedded pictures still loads;
// false would fail the whole load.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

// glTF colours are linear; the renderer works in display colours.
float ToDisplay(double linear) { return float(std::pow(std::clamp(linear, 0.0, 1.0), 1 / 2.2)); }

// Converts one decoded model. It holds references only, so the glTF model and the error string
// must outlive it, and `error` must start empty because Primitive tests it to tell which check
// failed.
struct Reader {
  const tinygltf::Model& gltf;
  std::string& error;

  // Returns false so that a caller can record the reason and leave in one statement.
  bool Fail(const std::string& why) {
    error = why;
    return false;
  }

  // The accessor's elements as floats (`width` per element) or whole numbers, bounds-checked
  // against its buffer.
  bool Read(int index, int width, std::vector<float>* floats, std::vector<std::uint32_t>* ints) {
    if (index < 0 || size_t(index) >= gltf.accessors.size()) return Fail("accessor " + std::to_string(index) + " missing");
    const tinygltf::Accessor& a = gltf.accessors[size_t(index)];
    if (a.sparse.isSparse) return Fail("sparse accessors are not supported");
    if (a.bufferView < 0 || size_t(a.bufferView) >= gltf.bufferViews.size()) return Fail("accessor without buffer data");
    const tinygltf::BufferView& view = gltf.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= gltf.buffers.size()) return Fail("buffer view without buffer");
    const std::vector<unsigned char>& data = gltf.buffers[size_t(view.buffer)].data;
    int components = tinygltf::GetNumComponentsInType(std::uint32_t(a.type));
    int size = tinygltf::GetComponentSizeInBytes(std::uint32_t(a.componentType));
    // An unknown type or component type gives a count or size that is not positive, so it ends
    // here too, before either is used in arithmetic.
    if (components != width || size <= 0) return Fail("accessor of the wrong type");
    if (floats && a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) return Fail("vertex data must be floats");
    if (ints && a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT && a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
      return Fail("indices must be unsigned whole numbers");
    if (a.count > kMaxIndices) return Fail("accessor too large");
    size_t element = size_t(components) * size_t(size);
    // A stride of zero means the elements are packed end to end. Otherwise vertex attributes may
    // be interleaved, with other data between two elements.
    size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element) return Fail("buffer view stride shorter than its elements");
    size_t start = view.byteOffset + a.byteOffset;
    // The order matters: the sizes are unsigned, so each subtraction is made only after a test has
    // shown that it cannot wrap below zero. `start` is used only after these tests pass.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset || a.byteOffset > view.byteLength)
      return Fail("buffer view outside its buffer");
    // The last element needs no padding after it. Three positions of 12 bytes at a stride of 16
    // need 2 * 16 + 12 = 44 bytes, not 48. An empty accessor skips the test, as count - 1 would
    // wrap.
    if (a.count > 0 && (a.count - 1) * stride + element > view.byteLength - a.byteOffset)
      return Fail("accessor outside its buffer view");
    // Values are appended, and a failure midway leaves those already read, so callers pass empty
    // vectors and drop them on failure.
    if (floats) floats->reserve(floats->size() + a.count * size_t(components));
    if (ints) ints->reserve(ints->size() + a.count * size_t(components));
    for (size_t i = 0; i < a.count; ++i) {
      const unsigned char* p = data.data() + start + i * stride;
      for (int k = 0; k < components; ++k, p += size) {
        if (floats) {
          float f;
          // Copied bytewise because an offset from the file need not be aligned for a float. The
          // size is 4 here, since float components were required above.
          std::memcpy(&f, p, 4);
          if (!std::isfinite(f)) return Fail("vertex data not finite");
          floats->push_back(f);
        } else if (size == 1) {
          ints->push_back(*p);
        } else if (size == 2) {
          std::uint16_t v;
          std::memcpy(&v, p, 2);
          ints->push_back(v);
        } else {
          std::uint32_t v;
          std::memcpy(&v, p, 4);
          ints->push_back(v);
        }
      }
    }
    return true;
  }

  // Builds one mesh from one primitive. Positions come first, as their count is what normals,
  // texture coordinates and indices are checked against. `out` supplies the materials and receives
  // the triangle count.
  bool Primitive(const tinygltf::Primitive& p, ModelFile& out, ModelPrimitive& result) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return Fail("only triangle lists are drawn");
    auto attr = [&](const char* name) {
      auto it = p.attributes.find(name);
      return it == p.attributes.end() ? -1 : it->second;
    };
    std::vector<float> pos, nor, uv;
    // A missing attribute gives -1, which Read refuses, so positions are required while normals
    // and texture coordinates are optional.
    if (!Read(attr("POSITION"), 3, &pos, nullptr)) return false;
    size_t n = pos.size() / 3;
    if (n > kMaxVertices) return Fail("too many vertices");
    // A failed Read has already set `error`, and that reason is kept. If `error` is still empty,
    // the read worked and only the count differs.
    if (attr("NORMAL") >= 0 && (!Read(attr("NORMAL"), 3, &nor, nullptr) || nor.size() != pos.size()))
      return Fail(error.empty() ? "normals do not match the positions" : error);
    if (attr("TEXCOORD_0") >= 0 && (!Read(attr("TEXCOORD_0"), 2, &uv, nullptr) || uv.size() / 2 != n))
      return Fail(error.empty() ? "texture coordinates do not match the positions" : error);
    auto mesh = std::make_shared<Mesh>();
    if (p.indices >= 0) {
      if (!Read(p.indices, 1, nullptr, &mesh->indices)) return false;
    } else {
      // Without indices the vertices are taken in order, three to a triangle.
      for (size_t i = 0; i < n; ++i) mesh->indices.push_back(std::uint32_t(i));
    }
    if (mesh->indices.size() % 3) return Fail("index count not a multiple of three");
    // This must come before the normals are built, because that loop uses the indices to address
    // positions and normals directly.
    for (std::uint32_t i : mesh->indices)
      if (i >= n) return Fail("index past the last vertex");
    // Triangle 0, 1, 2 becomes 0, 2, 1. The computed normals below rely on this order together
    // with the mirrored x; changing only one of the two would turn them inward.
    for (size_t t = 0; t < mesh->indices.size(); t += 3) std::swap(mesh->indices[t + 1], mesh->indices[t + 2]);
    mesh->positions.resize(n);
    mesh->uvs.resize(n);
    for (size_t i = 0; i < n; ++i) {
      mesh->positions[i] = {-pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
      if (!uv.empty()) mesh->uvs[i] = {uv[i * 2], uv[i * 2 + 1]};
    }
    if (!nor.empty()) {
      mesh->normals.resize(n);
      for (size_t i = 0; i < n; ++i) mesh->normals[i] = Vec3{-nor[i * 3], nor[i * 3 + 1], nor[i * 3 + 2]}.Normalized();
    } else {
      // Smooth normals from the faces around each vertex (clockwise from the front).
      mesh->normals.assign(n, Vec3{});
      // The cross product is added at its full length, which is twice the triangle's area, so
      // large faces weigh more than slivers in a shared vertex's normal.
      for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        const std::uint32_t* f = &mesh->indices[t];
        Vec3 face = Cross(mesh->positions[f[1]] - mesh->positions[f[0]], mesh->positions[f[2]] - mesh->positions[f[0]]);
        for (int k = 0; k < 3; ++k) mesh->normals[f[k]] += face;
      }
      // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise
      // and gets up instead.
      for (Vec3& v : mesh->normals) v = v.SqrLength() > 0 ? v.Normalized() : Vec3::Up();
    }
    if (p.material >= 0 && size_t(p.material) >= out.materials.size()) return Fail("primitive names a missing material");
    result.material = p.material;
    mesh->color = p.material >= 0 ? out.materials[size_t(p.material)].baseColor : Color{1, 1, 1, 1};
    // Counted once per primitive of the file, however many nodes show the mesh.
    out.triangles += long(mesh->triangleCount());
    result.mesh = std::move(mesh);
    return true;
  }

  // Converts colour factors to display values, so a linear 0.5 becomes about 0.73. Alpha is
  // coverage rather than colour and is only clamped. A factor without the expected number of
  // entries leaves the default of ModelMaterial.
  ModelMaterial Material(const tinygltf::Material& m) {
    ModelMaterial r;
    r.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
      r.baseColor = {ToDisplay(pbr.baseColorFactor[0]), ToDisplay(pbr.baseColorFactor[1]), ToDisplay(pbr.baseColorFactor[2]),
                     float(std::clamp(pbr.baseColorFactor[3], 0.0, 1.0))};
    r.metallic = float(std::clamp(pbr.metallicFactor, 0.0, 1.0));
    r.roughness = float(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
    if (m.emissiveFactor.size() == 3)
      r.emissive = {ToDisplay(m.emissiveFactor[0]), ToDisplay(m.emissiveFactor[1]), ToDisplay(m.emissiveFactor[2]), 1};
    r.blend = m.alphaMode == "BLEND";
    r.unlit = m.extensions.count("KHR_materials_unlit") > 0;
    return r;
  }

  // Splits a 4x4 matrix into position, rotation and scale, already mirrored. The caller must make
  // sure that it has 16 entries.
  static void Decompose(const std::vector<double>& m, ModelNode& node) {
    // Column-major; mirrored as S M S with S = diag(-1, 1, 1).
    auto at = [&](int row, int col) {
      // Only entries with exactly one of row and column being 0 change sign. A translation of 5
      // along x, stored at index 12, is row 0 and column 3 and becomes -5, while the entry at row
      // 0, column 0 is kept.
      double sign = (row == 0) != (col == 0) ? -1 : 1;
      return float(m[size_t(col * 4 + row)] * sign);
    };
    node.position = {at(0, 3), at(1, 3), at(2, 3)};
    Vec3 c[3];
    for (int col = 0; col < 3; ++col) c[col] = {at(0, col), at(1, col), at(2, col)};
    node.scale = {c[0].Length(), c[1].Length(), c[2].Length()};
    // Column lengths are never negative, and a quaternion cannot hold a reflection. A negative
    // determinant is therefore put into the x scale, and dividing by it below leaves a proper
    // rotation.
    if (Dot(Cross(c[0], c[1]), c[2]) < 0) node.scale.x = -node.scale.x;
    for (int k = 0; k < 3; ++k) {
      float s = k == 0 ? node.scale.x : k == 1 ? node.scale.y : node.scale.z;
      // A scale of zero leaves a zero column instead of dividing by zero.
      c[k] = s != 0 ? c[k] * (1 / s) : Vec3{};
    }
    // Rotation matrix columns c0..c2 to a quaternion.
    float trace = c[0].x + c[1].y + c[2].z;
    // The branch is chosen by the trace or the largest diagonal entry, which keeps the divisor s
    // away from zero. The identity has trace 3, so s = 4 and w = 1. A half turn about x has trace
    // -1 and takes the second branch, where s = 4 and x = 1.
    Quat q;
    if (trace > 0) {
      float s = std::sqrt(trace + 1) * 2;
      q = {(c[1].z - c[2].y) / s, (c[2].x - c[0].z) / s, (c[0].y - c[1].x) / s, s / 4};
    } else if (c[0].x > c[1].y && c[0].x > c[2].z) {
      float s = std::sqrt(std::max(1 + c[0].x - c[1].y - c[2].z, 1e-12f)) * 2;
      q = {s / 4, (c[1].x + c[0].y) / s, (c[2].x + c[0].z) / s, (c[1].z - c[2].y) / s};
    } else if (c[1].y > c[2].z) {
      float s = std::sqrt(std::max(1 + c[1].y - c[0].x - c[2].z, 1e-12f)) * 2;
      q = {(c[1].x + c[0].y) / s, s / 4, (c[2].y + c[1].z) / s, (c[2].x - c[0].z) / s};
    } else {
      float s = std::sqrt(std::max(1 + c[2].z - c[0].x - c[1].y, 1e-12f)) * 2;
      q = {(c[2].x + c[0].z) / s, (c[2].y + c[1].z) / s, s / 4, (c[0].y - c[1].x) / s};
    }
    node.rotation = q.Normalized();
  }

  bool Build(ModelFile& out) {
    // Materials come first because Primitive checks material indices against this list and copies
    // the base colour from it.
    for (const tinygltf::Material& m : gltf.materials) out.materials.push_back(Material(m));
    // Each mesh becomes its primitives once; nodes that share a mesh share them.
    std::vector<std::vector<ModelPrimitive>> meshes(gltf.meshes.size());
    for (size_t i = 0; i < gltf.meshes.size(); ++i)
      for (const tinygltf::Primitive& p : gltf.meshes[i].primitives) {
        ModelPrimitive prim;
        // The right-hand text is put together before Fail assigns it, so the inner reason survives
        // with the mesh name in front.
        if (!Primitive(p, out, prim)) return Fail("mesh '" + gltf.meshes[i].name + "': " + error);
        meshes[i].push_back(std::move(prim));
      }
    // Filled in while the nodes are read; -1 marks a node that no other node has claimed as a
    // child.
    std::vector<int> parent(gltf.nodes.size(), -1);
    for (size_t i = 0; i < gltf.nodes.size(); ++i) {
      const tinygltf::Node& g = gltf.nodes[i];
      ModelNode node;
      node.name = g.name;
      if (g.matrix.size() == 16) {
        Decompose(g.matrix, node);
      } else {
        // The same mirroring as in Decompose, written out for separate values: x of the position
        // changes sign, y and z of the rotation do, and the scale is unaffected.
        if (g.translation.size() == 3) node.position = {-float(g.translation[0]), float(g.translation[1]), float(g.translation[2])};
        if (g.rotation.size() == 4)
          node.rotation = Quat{float(g.rotation[0]), -float(g.rotation[1]), -float(g.rotation[2]), float(g.rotation[3])}.Normalized();
        if (g.scale.size() == 3) node.scale = {float(g.scale[0]), float(g.scale[1]), float(g.scale[2])};
      }
      // One infinite or NaN part makes the whole sum not finite, and opposite infinities add up to
      // NaN, so a single test covers all ten numbers.
      if (!std::isfinite(node.position.x + node.position.y + node.position.z + node.scale.x + node.scale.y + node.scale.z +
                         node.rotation.x + node.rotation.y + node.rotation.z + node.rotation.w))
        return Fail("node '" + g.name + "' has a pose that is not finite");
      if (g.mesh >= 0) {
        if (size_t(g.mesh) >= meshes.size()) return Fail("node '" + g.name + "' names a missing mesh");
        // Copies the list, but the entries point to the same meshes.
        node.primitives = meshes[size_t(g.mesh)];
      }
      for (int c : g.children) {
        // Each node may be claimed once, so a child listed twice is refused as well. The cycle
        // test below relies on every node having at most one parent.
        if (c < 0 || size_t(c) >= gltf.nodes.size() || size_t(c) == i || parent[size_t(c)] >= 0)
          return Fail("node '" + g.name + "' has a child that is missing or has another parent");
        parent[size_t(c)] = int(i);
      }
      node.children = g.children;
      // Nodes are added in the file's order, none skipped, so child and scene indices from the
      // file fit `nodes` unchanged.
      out.nodes.push_back(std::move(node));
    }
    // A cycle has no way up to a node without a parent.
    for (size_t i = 0; i < parent.size(); ++i) {
      // The way up through a tree of three nodes visits at most three, so a fourth step proves a
      // cycle.
      size_t steps = 0;
      for (int at = int(i); at >= 0; at = parent[size_t(at)])
        if (++steps > parent.size()) return Fail("the node tree has a cycle");
    }
    // The file's default scene is used, else its first one. A file without scenes takes every node
    // without a parent as a root.
    int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : gltf.scenes.empty() ? -1 : 0;
    if (scene >= int(gltf.scenes.size())) return Fail("the default scene is missing");
    if (scene >= 0) {
      for (int n : gltf.scenes[size_t(scene)].nodes) {
        if (n < 0 || size_t(n) >= out.nodes.size() || parent[size_t(n)] >= 0) return Fail("the scene names a node that is missing or not a root");
        out.roots.push_back(n);
      }
    } else {
      for (size_t i = 0; i < parent.size(); ++i)
        if (parent[i] < 0) out.roots.push_back(int(i));
    }
    return true;
  }
};

}  // namespace

std::shared_ptr<const ModelFile> ModelFile::Parse(std::string_view bytes, std::string& error) {
  error.clear();
  tinygltf::TinyGLTF loader;
  // The callbacks must be in place before loading, since the library asks them for files while it
  // parses.
  loader.SetFsCallbacks({&NoFileExists, &SameFilePath, &NoReadFile, &NoWriteFile, nullptr});
  loader.SetImageLoader(&SkipImage, nullptr);
  tinygltf::Model gltf;
  std::string err, warn;
  bool ok;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // Binary files begin with these four bytes; anything else is tried as JSON text.
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "glTF")
    ok = loader.LoadBinaryFromMemory(&gltf, &err, &warn, data, unsigned(std::min<size_t>(bytes.size(), 0xffffffffu)), "");
  else
    ok = loader.LoadASCIIFromString(&gltf, &err, &warn, bytes.data(), unsigned(std::min<size_t>(bytes.size(), 0xffffffffu)), "");
  // Trailing line breaks, such as the one NoReadFile adds, are cut so that the reason fits inside
  // a longer message.
  if (!ok) {
    while (!err.empty() && err.back() == '\n') err.pop_back();
    error = err.empty() ? "not a glTF 2.0 file" : err;
    return nullptr;
  }
  auto out = std::make_shared<ModelFile>();
  Reader reader{gltf, error};
  // On failure the partly filled model is dropped here. On success nothing in it refers to `gltf`,
  // because the vertex data was copied.
  if (!reader.Build(*out)) return nullptr;
  return out;
}

std::shared_ptr<const ModelFile> ModelFile::Load(const std::string& assetPath) {
  static std::map<std::string, std::shared_ptr<const ModelFile>> cache;
  std::string full = Paths::Join(Paths::Assets(), assetPath);
  auto it = cache.find(full);
  // A null entry counts as found too: a file that failed is neither read nor logged again, even if
  // it appears later.
  if (it != cache.end()) return it->second;
  std::string error;
  std::shared_ptr<const ModelFile> model;
  // Emptiness is tested first because front() needs a character. Two dots are refused anywhere in
  // the path, even inside a file name.
  if (assetPath.empty() || assetPath.find("..") != std::string::npos || assetPath.front() == '/') {
    error = "not a path under assets/";
  } else if (auto bytes = ReadFile(full)) {
    model = Parse(*bytes, error);
  } else {
    error = "file missing or unreadable";
  }
  if (!model) Log::Error("Model '" + assetPath + "' cannot be read (" + error + "); it draws empty");
  return cache.emplace(full, model).first->second;
}

// Returns an index into `nodes`, the first if several share the name, or -1 if none has it.
int ModelFile::FindNode(const std::string& name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return int(i);
  return -1;
}

}  // namespace eng
