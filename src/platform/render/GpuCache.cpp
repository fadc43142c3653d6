/*
 * Turns meshes and picture files into OpenGL objects on first request and returns the cached ones
 * afterwards. A mesh entry is keyed by the mesh's address and holds only a weak pointer, so the
 * cache never keeps a mesh alive and can tell when its entry is stale. Textures and cube maps are
 * keyed by path and kept until the cache is destroyed. The constructor, the destructor and each
 * upload call OpenGL directly, so they need its context to be current. The shared white texture
 * stands in for pictures that are empty or unreadable.
 */
#include "platform/render/GpuCache.hpp"

#include <algorithm>
#include <cstring>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/geometry/Mesh.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Shader.hpp"
#include "platform/ui/Pictures.hpp"

namespace eng {
namespace {

// Interleaved layout of the main vertex buffer, bound to shader attributes 0, 1 and 2 in Upload; a
// change here must be matched there.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
};

// Optional second buffer, attributes 3 and 4, one entry per vertex.
struct VertexLook {
  float color[4];
  float surface[4];
};

// The names in the struct are left as they were, so callers must drop the entry afterwards or they
// would be deleted twice.
void Free(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  if (m.lookVbo) glDeleteBuffers(1, &m.lookVbo);
}

// Missing normals become straight up and missing uvs zero, so the shorter arrays of a mesh are
// never read past their end.
GpuMesh Upload(const Mesh& mesh) {
  GpuMesh g;
  size_t n = mesh.positions.size();
  std::vector<Vertex> verts(n);
  Vec3 lo = n ? mesh.positions[0] : Vec3{}, hi = lo;
  for (size_t i = 0; i < n; ++i) {
    Vec3 p = mesh.positions[i];
    Vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vec3::Up();
    Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
    verts[i] = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {uv.x, uv.y}};
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // The sphere is centred on the bounding box and reaches the farthest vertex. Vertices at x 0 and
  // x 2 on one line give centre 1 and radius 1. An empty mesh gets radius 0.
  g.center = (lo + hi) * 0.5f;
  for (const Vec3& p : mesh.positions) g.radius = std::max(g.radius, Distance(p, g.center));
  // Indices naming missing vertices would read past the buffer on the card.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.indices.size());
  // A triangle with one bad index is dropped whole, which keeps the following triples aligned.
  // Leftover indices are ignored too: 7 indices yield at most two triangles.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    if (mesh.indices[t] < n && mesh.indices[t + 1] < n && mesh.indices[t + 2] < n)
      indices.insert(indices.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
  g.indexCount = GLsizei(indices.size());
  glGenVertexArrays(1, &g.vao);
  // The vertex array stays bound from here on because it records the index buffer binding and the
  // attribute setup that follow.
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  VertexAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
  VertexAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
  VertexAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
  // Without looks in its vertices, a mesh reads the constant ones the renderer sets.
  if (mesh.colors.size() == n && mesh.surfaces.size() == n && n > 0) {
    // This needs both arrays to match the vertex count exactly; otherwise lookVbo stays 0, which
    // Free also checks.
    std::vector<VertexLook> looks(n);
    for (size_t i = 0; i < n; ++i) {
      const Color &c = mesh.colors[i], &s = mesh.surfaces[i];
      looks[i] = {{c.r, c.g, c.b, c.a}, {s.r, s.g, s.b, s.a}};
    }
    glGenBuffers(1, &g.lookVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.lookVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(looks.size() * sizeof(VertexLook)), looks.data(), GL_STATIC_DRAW);
    VertexAttribute(3, 4, sizeof(VertexLook), offsetof(VertexLook, color));
    VertexAttribute(4, 4, sizeof(VertexLook), offsetof(VertexLook, surface));
  }
  // Unbinding keeps a later index buffer binding from being recorded in this mesh's vertex array.
  glBindVertexArray(0);
  return g;
}

// The picture as RGBA, the bottom row first as 2D textures are addressed (cube faces take the
// top row first); empty when unreadable.
PixelImage LoadPicture(const std::string& picture, bool bottomRowFirst) {
  if (!Pictures::Get(picture).ok) return {};  // checks the path and logs what is wrong, once
  std::string error;
  PixelImage img = ReadPng(Paths::Join(Paths::Assets(), picture), error);
  if (img.empty()) {
    Log::Error("Picture '" + picture + "' cannot be read (" + error + "); it shows white");
    return img;
  }
  if (!bottomRowFirst) return img;
  size_t row = size_t(img.width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 change places, and
  // the middle row stays.
  for (int y = 0; y < img.height / 2; ++y) {
    std::uint8_t* a = &img.rgba[size_t(y) * row];
    std::uint8_t* b = &img.rgba[size_t(img.height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return img;
}

}  // namespace

GpuCache::GpuCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and without them this single-level texture would
  // be incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Unreadable pictures are stored under the white texture's name, so they are skipped in the loop
// and white_ is deleted once at the end.
GpuCache::~GpuCache() {
  for (auto& [p, e] : meshes_) Free(e.gpu);
  for (auto& [p, t] : textures_)
    if (t != white_) glDeleteTextures(1, &t);
  for (auto& [f, t] : cubes_) glDeleteTextures(1, &t);
  glDeleteTextures(1, &white_);
}

// The pointer stays valid until the entry is erased, by Sweep or by a call here that finds it
// stale. A mesh without usable triangles is cached as well, so it is not uploaded again on each
// call even though the result is null.
const GpuMesh* GpuCache::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end() && it->second.source.expired()) {  // a new mesh where a freed one lived
    Free(it->second.gpu);
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it == meshes_.end()) it = meshes_.emplace(mesh.get(), MeshEntry{mesh, Upload(*mesh)}).first;
  return it->second.gpu.indexCount > 0 ? &it->second.gpu : nullptr;
}

// Run it when no pointer from MeshFor is still in use, as the entries of expired meshes go away
// here.
void GpuCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// A cache hit binds nothing while a miss leaves the new texture bound, so callers must bind the
// result themselves.
GLuint GpuCache::Texture(const std::string& picture) {
  if (picture.empty()) return white_;
  auto it = textures_.find(picture);
  if (it != textures_.end()) return it->second;
  PixelImage img = LoadPicture(picture, true);
  GLuint t = white_;
  if (!img.empty()) {
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // The minifying filter set below reads the mipmaps, so they have to exist.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  // Failures are stored too, as white_, so a bad picture is not read from disk again on every
  // call.
  textures_[picture] = t;
  return t;
}

// The key is the whole list in order, so the same six pictures in another order make another cube
// map.
GLuint GpuCache::CubeMap(const std::vector<std::string>& faces) {
  auto it = cubes_.find(faces);
  if (it != cubes_.end()) return it->second;
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_CUBE_MAP, t);
  // A cube map needs six square faces of one size; a face that is not shows plain grey.
  std::vector<PixelImage> images;
  for (size_t i = 0; i < 6; ++i) images.push_back(i < faces.size() ? LoadPicture(faces[i], false) : PixelImage{});
  // The first face sets the size for all six. If it is missing or not square the side becomes 1,
  // and any larger face then turns grey.
  int side = images[0].width == images[0].height && !images[0].empty() ? images[0].width : 1;
  for (size_t i = 0; i < 6; ++i) {
    PixelImage& img = images[i];
    if (img.width != side || img.height != side) {
      // A picture that is not empty came from faces[i], so the index in the message is in range
      // even when the list is short.
      if (!img.empty())
        Log::Error("Sky face '" + faces[i] + "' is " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                   "; the six faces must be square and of one size, so it shows grey");
      img = {side, side, std::vector<std::uint8_t>(size_t(side) * size_t(side) * 4, 200)};
    }
    // OpenGL numbers the face targets consecutively as +x, -x, +y, -y, +z, -z, which fixes the
    // order of the list.
    glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i), 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
  }
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  for (GLenum w : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
    glTexParameteri(GL_TEXTURE_CUBE_MAP, w, GL_CLAMP_TO_EDGE);
  cubes_[faces] = t;
  return t;
}

}  // namespace eng
