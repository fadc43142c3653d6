#pragma once
// What the renderer keeps on the graphics card: meshes (uploaded once per mesh object, dropped
// when the mesh is gone), pictures as textures (by path; one that cannot be read is a white
// texture and logs once) and cube maps for skies.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.hpp"

namespace eng {

struct Mesh;

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLuint lookVbo = 0;  // vertex colours and surfaces of a merged mesh
  GLsizei indexCount = 0;
  Vec3 center;  // bounding sphere in mesh space
  float radius = 0;
};

class GpuCache {
 public:
  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // Null for a mesh without triangles.
  const GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh);
  // Frees the meshes whose mesh objects are gone; call once a frame.
  void Sweep();
  GLuint Texture(const std::string& picture);
  GLuint CubeMap(const std::vector<std::string>& faces);
  GLuint white() const { return white_; }
  size_t meshCount() const { return meshes_.size(); }

 private:
  struct MeshEntry {
    std::weak_ptr<const Mesh> source;
    GpuMesh gpu;
  };
  std::map<const Mesh*, MeshEntry> meshes_;
  std::map<std::string, GLuint> textures_;
  std::map<std::vector<std::string>, GLuint> cubes_;
  GLuint white_ = 0;
};

}  // namespace eng
