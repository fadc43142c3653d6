/*
 * Turns the active scene into one frame of OpenGL draws. Render picks the sun, has Gather fill
 * items_, sprites_ and batches_, places the shadow box, gives visible items a shader variant and
 * sorts them, and only then draws: shadow depths, opaque meshes, sky, blended meshes, sprites. The
 * order matters, since LitVariant asks where the shadow box lies and the sort reads the variants.
 * The lists hold bare pointers to meshes and materials, so they serve only the frame that gathered
 * them. The passes share GL state, and each puts back what the next one counts on.
 */
#include "platform/render/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/engine/Engine.hpp"
#include "platform/geometry/Mesh.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/render/Billboard.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSettings.hpp"

namespace eng {

// Seconds times 1e3 plus nanoseconds times 1e-6, so 2 s and 500,000 ns give 2000.5. Use the
// difference of two readings taken on the same thread.
double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

namespace {

Mat4 LocalMatrix(const Transform& t) { return Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale()); }

// Walks up to the root and multiplies on the way back, the parent's matrix on the left so that the
// local one applies first. Nothing is cached, so the cost grows with the depth of the hierarchy.
Mat4 WorldMatrix(const Transform& t) {
  return t.parent() ? WorldMatrix(*t.parent()) * LocalMatrix(t) : LocalMatrix(t);
}

// The inverse transpose of the model's upper 3x3, column-major, for normals.
void NormalMatrix(const Mat4& model, float out[9]) {
  // Reading at(c, r) instead of at(r, c) does the transposing. A model stretched by 2 along x
  // scales a normal's x by 0.5, which keeps it at right angles to the stretched surface; the
  // result is not of unit length.
  Mat4 inv = model.Inverse();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.at(c, r);
}

// The lengths of the matrix's first three columns are its scales, which rotation does not change.
// The largest one sizes a bounding sphere: scales of 1, 3 and 2 give 3.
float MaxScale(const Mat4& m) {
  auto len = [&](int c) { return Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}.Length(); };
  return std::max({len(0), len(1), len(2)});
}

void SetColor(GLint loc, Color c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }
void SetRgb(GLint loc, Color c, float k = 1) { glUniform3f(loc, c.r * k, c.g * k, c.b * k); }
void SetVec(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The light set in RenderSettings wins while it is active; otherwise the first active one in the
// engine's component order is taken. Null means that there is no sun, and Render then uses black
// sunlight and no shadows.
const Light* FindSun() {
  if (Light* s = RenderSettings::sun(); s && s->isActiveAndEnabled()) return s;
  for (Component* c : Engine::Get().AllComponents())
    if (auto* l = dynamic_cast<Light*>(c); l && l->isActiveAndEnabled()) return l;
  return nullptr;
}

// Features of the lit shader's variants, in its bit order.
constexpr unsigned kLit = 1, kTexture = 2, kShadows = 4, kFog = 8, kSoftShadows = 16;
// Features of the sky shader's variants.
constexpr unsigned kCube = 1, kSun = 2, kSkyFog = 4;

// One corner of a sprite as it lies in the vertex buffer. Create describes these offsets to GL as
// attributes 0, 1 and 2, so a change here needs one there and in the particle shader.
struct SpriteVertex {
  float position[3];
  float uv[2];
  float color[4];
};

}  // namespace

// Needs a current GL context. On a failed load the half-built renderer is destroyed on return; its
// GL names are still 0 then, which the glDelete calls ignore.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(GpuCache& cache, GlslDialect dialect, std::string& error) {
  std::unique_ptr<SceneRenderer> r(new SceneRenderer(cache));
  // The place of a name in this list is its bit in the variant key, so the order must match kLit
  // to kSoftShadows above; the sky's list likewise matches kCube, kSun and kSkyFog.
  if (!(r->lit_ = ShaderVariants::Load("lit", dialect, {"LIT", "TEXTURE", "SHADOWS", "FOG", "SOFT_SHADOWS"}, error))) return nullptr;
  if (!(r->sky_ = ShaderVariants::Load("sky", dialect, {"CUBE", "SUN", "FOG"}, error))) return nullptr;
  if (!(r->shadow_ = ShaderProgram::Load("shadow", dialect, error))) return nullptr;
  if (!(r->particle_ = ShaderProgram::Load("particle", dialect, error))) return nullptr;
  // A core profile draws nothing without a vertex array bound, even when the shader reads no
  // attributes, so the sky gets an empty one.
  glGenVertexArrays(1, &r->emptyVao_);
  glGenVertexArrays(1, &r->spriteVao_);
  glGenBuffers(1, &r->spriteVbo_);
  glGenBuffers(1, &r->spriteIbo_);
  // The vertex array must be bound first: it records the index buffer bound below, and each
  // attribute call records the vertex buffer bound at that moment.
  glBindVertexArray(r->spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, r->spriteVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->spriteIbo_);
  VertexAttribute(0, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
  VertexAttribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
  VertexAttribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));
  glBindVertexArray(0);
  return r;
}

// The GL context must still be current here. The shadow names exist only once a frame with shadows
// has been drawn.
SceneRenderer::~SceneRenderer() {
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteBuffers(1, &spriteVbo_);
  glDeleteBuffers(1, &spriteIbo_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

// Sorts the active components into meshes, particle batches and billboards in one pass. A batch
// names a run of sprites_ by first index and count, so sprites_ must not be reordered afterwards.
void SceneRenderer::Gather(const Camera& camera, float aspect) {
  const QualityLevel& q = QualitySettings::current();
  items_.clear();
  sprites_.clear();
  batches_.clear();
  Vec3 eye = camera.transform().position();
  Mat4 vp = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  Frustum frustum = Frustum::FromViewProjection(vp);
  float drawDistance = std::min(q.drawDistance, camera.farClipPlane);
  // Sets `distance` even when the answer is no, because the shadow test below still needs it. The
  // nearest point of the sphere counts: at a draw distance of 500, a centre 515 away with radius
  // 20 passes, as 495 is within it.
  auto visible = [&](Vec3 center, float radius, float& distance) {
    distance = Distance(center, eye);
    return distance - radius <= drawDistance && frustum.SphereVisible(center, radius);
  };

  for (Component* c : Engine::Get().AllComponents()) {
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* filter = dynamic_cast<MeshFilter*>(c)) {
      // A filter without a MeshRenderer is still drawn, with default looks; one whose renderer is
      // disabled is not.
      auto* renderer = filter->GetComponent<MeshRenderer>();
      if (renderer && !renderer->enabled()) continue;
      const GpuMesh* mesh = cache_.MeshFor(filter->mesh);
      if (!mesh) continue;
      ++stats_.candidates;
      Mat4 model = WorldMatrix(filter->transform());
      Vec3 center = model.MultiplyPoint(mesh->center);
      float radius = mesh->radius * MaxScale(model);
      float distance = 0;
      bool inView = visible(center, radius, distance);
      // Shadow casters just outside the view still throw shadows into it.
      if (!inView && !(q.shadows && distance - radius < q.shadowDistance)) continue;
      const Material* material = renderer ? &renderer->material : nullptr;
      Color color = material ? Multiply(filter->mesh->color, material->color) : filter->mesh->color;
      items_.push_back({mesh, model, material, color, !renderer || renderer->castShadows,
                        !renderer || renderer->receiveShadows, inView, distance, center, radius});
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
      if (ps->particles().empty()) continue;
      auto* look = ps->GetComponent<ParticleRenderer>();
      const Material* material = look ? &look->material : &sprite_;
      // The count is filled in once the particles are culled. The whole batch sorts by the
      // distance of the system's own position, not by that of its particles.
      SpriteBatch b{material, Distance(ps->transform().position(), eye), sprites_.size(), 0};
      // Lower quality levels draw an even share of the particles; the simulation is the same.
      size_t stride = q.particleShare >= 1 ? 1 : size_t(std::lround(1 / std::max(q.particleShare, 0.05f)));
      const auto& particles = ps->particles();
      // A share of 0.3 gives a stride of round(3.33) = 3, so every third particle; a share of 0.7
      // rounds to 1 and draws them all. The floor of 0.05 caps the stride at 20 and keeps a share
      // of 0 from dividing by zero.
      for (size_t i = 0; i < particles.size(); i += stride) {
        const Particle& p = particles[i];
        // Each particle shrinks to half and fades out over its life.
        float t = Clamp01(p.age / p.lifetime);
        // Halfway through its life a particle has 0.75 of its size and, below, half its alpha.
        float size = p.size * (1 - 0.5f * t);
        float d = 0;
        if (!visible(p.position, size, d)) continue;
        Color color = Multiply(p.color, material->color);
        color.a *= 1 - t;
        sprites_.push_back({p.position, size, size, color});
      }
      // Culling may have dropped particles, or all of them, so the count comes from what was
      // really added and an empty batch is left out.
      b.count = sprites_.size() - b.first;
      if (b.count) batches_.push_back(b);
    } else if (auto* bb = dynamic_cast<Billboard*>(c)) {
      Vec3 p = bb->transform().position();
      float d = 0;
      // The longer side is more than half the diagonal, so the sphere holds the whole quad
      // whichever way it turns.
      if (!visible(p, std::max(bb->width, bb->height), d)) continue;
      // sprites_.size() is read before the sprite is added on the next line, so it is that
      // sprite's index.
      batches_.push_back({&bb->material, d, sprites_.size(), 1});
      sprites_.push_back({p, bb->width, bb->height, bb->material.color});
    }
  }
}

void SceneRenderer::SetupShadowTarget(int size) {
  // The storage is made again only when the map's size changes, as with another quality level; the
  // texture and framebuffer names are made once and reused.
  if (shadowSize_ == size) return;
  if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // Sixteen bits part the map's 400 m of depth into steps of 6 mm, far finer than its bias, at
  // half the memory of more.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes lookups through a shadow sampler return the result of comparing depths instead of the
  // depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has no colour attachment, so drawing and reading colour are switched off; some
  // drivers otherwise call it incomplete.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  shadowSize_ = size;
}

void SceneRenderer::PlaceShadowMap(const Camera& camera, Vec3 sunDir) {
  const QualityLevel& q = QualitySettings::current();
  // The map is a square shadowDistance wide, pushed ahead of the camera where shadows are seen.
  // For 100 m the radius is 50 and the centre lies 40 m ahead, so with a level view and the sun
  // overhead it reaches at least 10 m behind and 90 m in front.
  float radius = q.shadowDistance * 0.5f;
  Vec3 focus = camera.transform().position() + camera.transform().forward() * (radius * 0.8f);
  // With the sun almost straight up or down, the up vector would run along the view direction and
  // leave the roll undefined, so another axis stands in.
  Quat rot = Quat::LookRotation(sunDir, std::fabs(sunDir.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
  // Snapping the centre to whole shadow texels keeps shadow edges still while the camera moves.
  Mat4 lightView = Mat4::View({}, rot);
  // lightView turns but does not move, so the grid of texels stays put in the world as long as the
  // sun's direction does.
  Vec3 c = lightView.MultiplyPoint(focus);
  // In metres. A radius of 50 and a map of 2000 texels give 0.05, and a centre at 12.37 snaps to
  // floor(247.4) * 0.05 = 12.35.
  float texel = 2 * radius / float(q.shadowMapSize);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Centred on the focus, so 200 m each way along the sun's direction. SetupShadowTarget's 16-bit
  // depth rests on this range: 400 / 65536 is about 6 mm, and a wider range coarsens the steps.
  const float depthRange = 400;
  Mat4 proj = Mat4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - depthRange * 0.5f,
                          c.z + depthRange * 0.5f);
  shadowMatrix_ = proj * lightView;
  shadowView_ = lightView;
  shadowBoxCenter_ = c;
  shadowBoxRadius_ = radius;
  // In texture coordinates, unlike `texel` above, which is in metres.
  shadowTexel_ = 1.0f / float(q.shadowMapSize);
}

// Tests the bounding sphere against the box as the sun sees it, on two axes and without regard to
// depth. With a box radius of 50 and an item radius of 5, the centre must be less than 55 from the
// middle on both. Near corners it may say yes too often, never no wrongly. PlaceShadowMap must
// have run this frame.
bool SceneRenderer::ReachesShadowMap(const Item& it) const {
  Vec3 p = shadowView_.MultiplyPoint(it.center);
  float reach = shadowBoxRadius_ + it.radius;
  return std::fabs(p.x - shadowBoxCenter_.x) < reach && std::fabs(p.y - shadowBoxCenter_.y) < reach;
}

// Must run while items_ still holds the casters that are out of view, so before Render erases
// them. It leaves its own framebuffer and viewport set.
void SceneRenderer::ShadowPass() {
  const QualityLevel& q = QualitySettings::current();
  SetupShadowTarget(q.shadowMapSize);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, q.shadowMapSize, q.shadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // thin track surfaces must cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the sun, more on steep slopes, so that surfaces do not
  // shadow themselves. Too large an offset would part shadows from the feet of their casters.
  glPolygonOffset(1.5f, 2.0f);
  shadow_->Use();
  GLint loc = (*shadow_)["uLightModel"];
  for (const Item& it : items_) {
    if (!it.castShadows || (it.material && it.material->blended())) continue;
    // What casts into the map lies over it as the sun sees it, however far up the light.
    if (!ReachesShadowMap(it)) continue;
    Mat4 m = shadowMatrix_ * it.model;
    glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
    glBindVertexArray(it.mesh->vao);
    glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
  }
  // Left on, the offset would shift the depths of the world's meshes too.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Only what a draw needs: a software renderer runs the whole shader for every pixel.
unsigned SceneRenderer::LitVariant(const Item& it) {
  const Material* m = it.material;
  // An item without a material counts as lit; of the material kinds, only Lit and Transparent take
  // light.
  bool lit = !m || m->kind == MaterialKind::Lit || m->kind == MaterialKind::Transparent;
  unsigned v = lit ? kLit : 0;
  // The bit is set only when the cache yields a texture, so a name that gives none is drawn in
  // plain colour. It also implies a material, which DrawItems counts on.
  if (m && !m->texture.empty() && cache_.Texture(m->texture)) v |= kTexture;
  // Beyond the shadow map's box no shadow can fall, so leaving it out changes no pixel.
  if (lit && shadowsOn_ && it.receiveShadows && ReachesShadowMap(it))
    v |= QualitySettings::current().softShadows ? kShadows | kSoftShadows : kShadows;
  if (RenderSettings::fog()) v |= kFog;
  return v;
}

// Uniform values belong to a program, so each variant needs the frame's values when it comes into
// use. Those a variant leaves out have location -1, which GL ignores. Texture unit 0 holds the
// material's texture and unit 1 the shadow map.
void SceneRenderer::UseLit(unsigned variant) {
  ShaderProgram& s = lit_->Get(variant);
  s.Use();
  glUniformMatrix4fv(s["uViewProjection"], 1, GL_FALSE, viewProjection_.m);
  SetVec(s["uCameraPosition"], eye_);
  SetVec(s["uSunDirection"], sunDirection_);
  SetRgb(s["uSunColor"], sunColor_);
  SetRgb(s["uAmbient"], RenderSettings::ambientLight());
  SetRgb(s["uFogColor"], RenderSettings::fogColor());
  glUniform1f(s["uFogDensity"], RenderSettings::fogDensity());
  // Additive draws set this to 0 and the program remembers it, while opaque draws rely on finding
  // 1.
  glUniform1f(s["uFogTint"], 1);
  glUniform1f(s["uShadowTexel"], shadowTexel_);
  glUniformMatrix4fv(s["uShadowMatrix"], 1, GL_FALSE, shadowMatrix_.m);
  glUniform1i(s["uTexture"], 0);
  glUniform1i(s["uShadowMap"], 1);
}

// The look of the vertices of meshes that carry none: white, no emission or smoothness added.
void SceneRenderer::PlainVertexLook() {
  // Attributes 3 and 4 take these values wherever a mesh's vertex array leaves them disabled. They
  // belong to the context, not to the vertex array, so one call serves mesh after mesh.
  glVertexAttrib4f(3, 1, 1, 1, 1);
  glVertexAttrib4f(4, 0, 0, 0, 0);
}

// Draws one half of items_ in its sorted order, which keeps changes of program and texture few
// among the opaque ones. Variants are set only for items in view, so the others must be gone by
// now.
void SceneRenderer::DrawItems(bool blended) {
  // Starts at 0 on each call, so the first textured item binds its texture whatever was bound
  // before.
  GLuint boundTexture = 0;
  unsigned variant = ~0u;
  ShaderProgram* s = nullptr;
  for (const Item& it : items_) {
    bool itemBlended = it.material && it.material->blended();
    if (itemBlended != blended) continue;
    if (it.variant != variant || !s) {
      variant = it.variant;
      UseLit(variant);
      s = &lit_->Get(variant);
    }
    GLint uModel = (*s)["uModel"], uNormal = (*s)["uNormalMatrix"], uColor = (*s)["uColor"],
          uEmission = (*s)["uEmission"], uSmooth = (*s)["uSmoothness"], uTiling = (*s)["uTiling"];
    const Material* m = it.material;
    glUniformMatrix4fv(uModel, 1, GL_FALSE, it.model.m);
    float nm[9];
    NormalMatrix(it.model, nm);
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, nm);
    SetColor(uColor, it.color);
    SetRgb(uEmission, m ? m->emission : Color{0, 0, 0, 1});
    glUniform1f(uSmooth, m ? m->smoothness : 0.3f);
    GLuint tex = it.variant & kTexture ? cache_.Texture(m->texture) : 0;
    glUniform1f(uTiling, m ? m->tiling : 1.0f);
    if (tex && tex != boundTexture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, tex);
      boundTexture = tex;
    }
    if (blended) {
      // m is not null here, since an item without a material is not blended. Additive materials
      // add their colour, scaled by alpha, to what is there; the others mix with it.
      bool additive = m->kind == MaterialKind::Additive;
      glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      glUniform1f((*s)["uFogTint"], additive ? 0.0f : 1.0f);
    }
    glBindVertexArray(it.mesh->vao);
    glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    // A draw from vertex arrays leaves the constant value of their attributes undefined.
    if (it.mesh->lookVbo) PlainVertexLook();
    ++stats_.drawCalls;
    ++stats_.drawn;
    stats_.triangles += it.mesh->indexCount / 3;
  }
}

// Fills the screen with a single triangle that has no vertex data, its shader working from the
// vertex number and the inverse matrix.
void SceneRenderer::DrawSky(const Camera& camera, float aspect) {
  const Material& sky = RenderSettings::skybox();
  bool cube = sky.kind == MaterialKind::SkyCube;
  unsigned variant = (cube ? kCube : 0) | (!cube && sun_ && sky.sunSize > 0 ? kSun : 0) | (RenderSettings::fog() ? kSkyFog : 0);
  ShaderProgram& s = sky_->Get(variant);
  s.Use();
  // The camera's position is left out, so the sky stays infinitely far away however the camera
  // moves.
  Mat4 rotOnly = Mat4::View({}, camera.transform().rotation());
  Mat4 inv = (camera.ProjectionMatrix(aspect) * rotOnly).Inverse();
  glUniformMatrix4fv(s["uInverseViewProjection"], 1, GL_FALSE, inv.m);
  if (cube) {
    // Unit 2 leaves the shadow map on unit 1 for the blended meshes drawn next.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cache_.CubeMap(sky.faces));
    glUniform1i(s["uCubeMap"], 2);
  }
  SetRgb(s["uTop"], sky.skyTop);
  SetRgb(s["uHorizon"], sky.skyHorizon);
  SetRgb(s["uBottom"], sky.skyBottom);
  SetVec(s["uSunDirection"], sunDirection_);
  SetRgb(s["uSunColor"], sunColor_);
  glUniform1f(s["uSunSize"], sky.sunSize);
  SetRgb(s["uFogColor"], RenderSettings::fogColor());
  // Drawn after the opaque meshes, only where nothing was drawn (depth still at the far plane).
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Restores what Render set for the meshes; the blended pass relies on the culling and the depth
  // test.
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  ++stats_.drawCalls;
}

// Writes the quads of all batches into one vertex and one index buffer, then draws each batch as a
// slice of them. Sprites within a batch keep the order in which they were gathered.
void SceneRenderer::DrawSprites(const Camera& camera, const Mat4& vp) {
  if (batches_.empty()) return;
  // Far batches first, so nearer smoke covers farther.
  std::sort(batches_.begin(), batches_.end(), [](const SpriteBatch& a, const SpriteBatch& b) { return a.distance > b.distance; });
  // The quads lie along the camera's own axes, so they face its view plane.
  Vec3 right = camera.transform().right(), up = camera.transform().up();
  std::vector<SpriteVertex> verts;
  verts.reserve(sprites_.size() * 4);
  std::vector<std::uint32_t> indices;
  indices.reserve(sprites_.size() * 6);
  std::vector<size_t> order;  // sprites in batch order
  for (const SpriteBatch& b : batches_)
    for (size_t i = 0; i < b.count; ++i) order.push_back(b.first + i);
  for (size_t k = 0; k < order.size(); ++k) {
    const Sprite& sp = sprites_[order[k]];
    Vec3 r = right * (sp.width * 0.5f), u = up * (sp.height * 0.5f);
    const Vec3 corners[4] = {sp.position - r - u, sp.position + r - u, sp.position + r + u, sp.position - r + u};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto base = std::uint32_t(verts.size());
    for (int i = 0; i < 4; ++i)
      verts.push_back({{corners[i].x, corners[i].y, corners[i].z}, {uvs[i][0], uvs[i][1]},
                       {sp.color.r, sp.color.g, sp.color.b, sp.color.a}});
    // Two triangles share the diagonal from corner 0 to corner 2: the second sprite has base 4 and
    // gives 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
  if (verts.size() > spriteCapacity_) {
    // Counted in vertices, and the index buffer follows from it: every 4 vertices need 6 indices
    // of 4 bytes. 400 vertices make a capacity of 800 and 4800 bytes of indices. Doubling spares a
    // new allocation each time a few sprites are added.
    spriteCapacity_ = verts.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteCapacity_ * sizeof(SpriteVertex)), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(spriteCapacity_ / 4 * 6 * 4), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(verts.size() * sizeof(SpriteVertex)), verts.data());
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices.size() * 4), indices.data());

  ShaderProgram& s = *particle_;
  s.Use();
  glUniformMatrix4fv(s["uViewProjection"], 1, GL_FALSE, vp.m);
  SetVec(s["uCameraPosition"], camera.transform().position());
  glUniform1i(s["uFog"], RenderSettings::fog() ? 1 : 0);
  glUniform1f(s["uFogDensity"], RenderSettings::fogDensity());
  glUniform1i(s["uTexture"], 0);
  glEnable(GL_BLEND);
  // Sprites are still hidden by nearer meshes, but do not write depth and so cannot cut holes in
  // one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  size_t at = 0;
  for (const SpriteBatch& b : batches_) {
    const std::string& texture = b.material->texture;
    glUniform1i(s["uHasTexture"], texture.empty() ? 0 : 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.Texture(texture));
    glBlendFunc(GL_SRC_ALPHA, b.material->kind == MaterialKind::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // The offset is in bytes, 6 indices of 4 bytes for each sprite already drawn: after a batch of
    // 10 it is 240. It holds only because batches_ is walked in the order that filled the buffers.
    glDrawElements(GL_TRIANGLES, GLsizei(b.count * 6), GL_UNSIGNED_INT, reinterpret_cast<void*>(at * 6 * 4));
    at += b.count;
    ++stats_.drawCalls;
  }
  stats_.particles = int(sprites_.size());
  // glClear obeys the depth mask, so it must be on again before the next frame clears.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::Render(GLuint framebuffer, int width, int height) {
  double start = ThreadMilliseconds();
  stats_ = {};
  Camera* camera = Camera::main();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  // Leaves the statistics at zero, since they were reset above.
  if (!camera) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  float aspect = height > 0 ? float(width) / float(height) : 1;
  const QualityLevel& q = QualitySettings::current();
  sun_ = FindSun();
  // Without a sun the shaders still get a valid unit direction, and the black colour below makes
  // it add no light.
  sunDirection_ = sun_ ? sun_->direction().Normalized() : Vec3{0.3f, -0.8f, 0.5f}.Normalized();
  sunColor_ = sun_ ? Color{sun_->color.r * sun_->intensity, sun_->color.g * sun_->intensity,
                           sun_->color.b * sun_->intensity, 1}
                   : Color{0, 0, 0, 1};
  Gather(*camera, aspect);
  shadowsOn_ = q.shadows && sun_ && sun_->shadows;
  // Must come before the variants are chosen, as LitVariant tests items against this frame's box.
  if (shadowsOn_) PlaceShadowMap(*camera, sunDirection_);
  for (Item& it : items_)
    if (it.inView) it.variant = LitVariant(it);
  // Opaque meshes by shader variant (those taking shadows, mostly near, first) and texture,
  // near to far; then blended ones far to near.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    bool ab = a.material && a.material->blended(), bb = b.material && b.material->blended();
    if (ab != bb) return !ab;
    if (ab) return a.distance > b.distance;
    // Shadow bits are the higher ones, apart from fog, which is on or off for the whole frame:
    // with fog, a lit textured mesh with hard shadows has 15 and comes before one without, at 11.
    if (a.variant != b.variant) return a.variant > b.variant;
    const std::string& ta = a.material ? a.material->texture : std::string();
    const std::string& tb = b.material ? b.material->texture : std::string();
    return ta != tb ? ta < tb : a.distance < b.distance;
  });
  double culled = ThreadMilliseconds();
  stats_.cullMilliseconds = culled - start;

  // UseLit reads these two members, so they must be set before the first DrawItems.
  viewProjection_ = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
  eye_ = camera->transform().position();
  if (shadowsOn_) ShadowPass();

  // Bound again because ShadowPass may have left its own target and viewport.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  Color bg = camera->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front

  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadowTexture_ : 0);
  PlainVertexLook();
  // Items that only made the list as shadow casters are not drawn.
  std::erase_if(items_, [](const Item& it) { return !it.inView; });
  DrawItems(false);
  if (camera->clearFlags == CameraClearFlags::Skybox) DrawSky(*camera, aspect);
  glEnable(GL_BLEND);
  // Blended meshes are tested against the opaque depths but write none, so what lies behind them
  // can still be drawn later.
  glDepthMask(GL_FALSE);
  DrawItems(true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawSprites(*camera, viewProjection_);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  // Comes after the last draw, since items_ holds mesh pointers obtained from the cache.
  cache_.Sweep();
  stats_.submitMilliseconds = ThreadMilliseconds() - culled;
}

}  // namespace eng
