#pragma once
// Draws the world as `Camera::main()` sees it: every active MeshFilter (with its MeshRenderer's
// material, or lit in the mesh's colour), the sky, the sun's shadows, fog, particle systems and
// billboards, following RenderSettings and the current quality level. Objects beyond the draw
// distance or outside the view are skipped before anything is sent to the card.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GpuCache.hpp"
#include "platform/render/Mat4.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Shader.hpp"

namespace eng {

// Processor time the calling thread has used, in milliseconds.
double ThreadMilliseconds();

// Processor time of the game's thread (not the clock), so time spent waiting for the driver is
// not counted; a software driver's own work on this thread is.
struct SceneStats {
  double cullMilliseconds = 0;    // gathering what to draw, culling and sorting it
  double submitMilliseconds = 0;  // issuing the shadow, world, sky and particle draws
  double cpuMilliseconds() const { return cullMilliseconds + submitMilliseconds; }
  int candidates = 0, drawn = 0, drawCalls = 0, particles = 0;
  long triangles = 0;
};

class Camera;
class Light;

class SceneRenderer {
 public:
  // Null with `error` when a shader does not compile.
  static std::unique_ptr<SceneRenderer> Create(GpuCache& cache, GlslDialect dialect, std::string& error);
  ~SceneRenderer();

  // Draws into `framebuffer` (0 the window) of `width` x `height` pixels. Without a camera the
  // screen is cleared to black.
  void Render(GLuint framebuffer, int width, int height);
  const SceneStats& stats() const { return stats_; }

 private:
  struct Item {
    const GpuMesh* mesh;
    Mat4 model;
    const Material* material;  // null: lit, white, untextured
    Color color;               // the mesh's colour times the material's
    bool castShadows;
    bool receiveShadows;
    bool inView;  // false: only casts a shadow into the view
    float distance;
    Vec3 center;  // world bounding sphere
    float radius;
    unsigned variant = 0;  // of the lit shader: the features this draw needs
  };
  struct Sprite {
    Vec3 position;
    float width, height;
    Color color;
  };
  struct SpriteBatch {
    const Material* material;
    float distance;
    size_t first, count;  // in sprites_
  };

  explicit SceneRenderer(GpuCache& cache) : cache_(cache) {}
  void Gather(const Camera& camera, float aspect);
  void SetupShadowTarget(int size);
  // Where the shadow map lies this frame: shadowMatrix_ and the box it covers.
  void PlaceShadowMap(const Camera& camera, Vec3 sunDirection);
  void ShadowPass();
  bool ReachesShadowMap(const Item& it) const;
  unsigned LitVariant(const Item& it);
  void UseLit(unsigned variant);
  void DrawItems(bool blended);
  static void PlainVertexLook();
  void DrawSky(const Camera& camera, float aspect);
  void DrawSprites(const Camera& camera, const Mat4& viewProjection);

  GpuCache& cache_;
  std::unique_ptr<ShaderVariants> lit_, sky_;
  std::unique_ptr<ShaderProgram> shadow_, particle_;
  // The frame's shared uniforms of the lit shader, set on each variant as it comes into use.
  Mat4 viewProjection_;
  Vec3 eye_;
  GLuint emptyVao_ = 0, spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
  size_t spriteCapacity_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;

  std::vector<Item> items_;
  std::vector<Sprite> sprites_;
  std::vector<SpriteBatch> batches_;
  Material sprite_ = Material::Sprite();
  const Light* sun_ = nullptr;
  Vec3 sunDirection_{0.3f, -0.8f, 0.5f};
  Color sunColor_{0, 0, 0, 1};
  bool shadowsOn_ = false;
  Mat4 shadowMatrix_;
  Mat4 shadowView_;          // the sun's view, for the box below
  Vec3 shadowBoxCenter_;     // in the sun's view
  float shadowBoxRadius_ = 0;
  float shadowTexel_ = 0;
  SceneStats stats_;
};

}  // namespace eng
