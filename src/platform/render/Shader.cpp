/*
 * Builds GL programs from the text files in the assets' shaders folder. ShaderSource puts the
 * version line and feature defines before a file's text, ShaderProgram::Load compiles and links
 * the two stages, and ShaderVariants keeps one program per set of features, built when first asked
 * for. The program with all features is built up front, so Get has something to fall back on.
 */
#include "platform/render/Shader.hpp"

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"

namespace eng {

std::string ShaderSource(const std::string& name, const std::string& stage, GlslDialect dialect, std::string& error,
                         const std::vector<std::string>& defines) {
  std::string path = Paths::Join(Paths::Assets(), "shaders/" + name + "." + stage);
  auto body = ReadFile(path);
  if (!body) {
    error = "cannot read " + path;
    return "";
  }
  // The version must be the first line, so shader files must not bring their own. The ES head
  // states precisions because fragment shaders there have no default for floats or shadow
  // samplers.
  std::string head = dialect == GlslDialect::Desktop330
                         ? "#version 330 core\n"
                         : "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
  for (const std::string& d : defines) head += "#define " + d + " 1\n";
  // Keeps the driver's line numbers matching the file.
  return head + "#line 1\n" + *body;
}

void VertexAttribute(GLuint index, GLint count, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

namespace {
GLuint Compile(GLenum type, const std::string& source, const std::string& what, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  char log[2048] = {0};
  glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
  error = what + " does not compile: " + log;
  glDeleteShader(s);
  return 0;
}
}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Load(const std::string& name, GlslDialect dialect, std::string& error,
                                                   const std::vector<std::string>& defines) {
  std::string vs = ShaderSource(name, "vert", dialect, error, defines);
  // An empty string marks a failed read; skipping the second one keeps the first error.
  std::string fs = vs.empty() ? "" : ShaderSource(name, "frag", dialect, error, defines);
  if (vs.empty() || fs.empty()) return nullptr;
  GLuint v = Compile(GL_VERTEX_SHADER, vs, "shaders/" + name + ".vert", error);
  if (!v) return nullptr;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, "shaders/" + name + ".frag", error);
  if (!f) {
    glDeleteShader(v);
    return nullptr;
  }
  std::unique_ptr<ShaderProgram> p(new ShaderProgram());
  p->program_ = glCreateProgram();
  glAttachShader(p->program_, v);
  glAttachShader(p->program_, f);
  glLinkProgram(p->program_);
  // GL only marks attached shaders for deletion and frees them along with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p->program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p->program_, sizeof log - 1, nullptr, log);
    error = "shaders/" + name + " does not link: " + log;
    return nullptr;
  }
  return p;
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

// A missing uniform's -1 is cached too, so it is looked up once per program.
GLint ShaderProgram::operator[](const char* uniform) {
  auto it = uniforms_.find(uniform);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, uniform);
  uniforms_.emplace(uniform, loc);
  return loc;
}

namespace {
// Bit i of the key stands for features[i]: a key of 5 picks the first and the third.
std::vector<std::string> Defines(const std::vector<std::string>& features, unsigned key) {
  std::vector<std::string> on;
  for (size_t i = 0; i < features.size(); ++i)
    if (key & (1u << i)) on.push_back(features[i]);
  return on;
}
}  // namespace

std::unique_ptr<ShaderVariants> ShaderVariants::Load(const std::string& name, GlslDialect dialect,
                                                     std::vector<std::string> features, std::string& error) {
  std::unique_ptr<ShaderVariants> v(new ShaderVariants());
  v->name_ = name;
  v->dialect_ = dialect;
  // One bit per feature, so five give 31. The size must be read before the list is moved away.
  v->full_ = (1u << features.size()) - 1;
  v->features_ = std::move(features);
  auto full = ShaderProgram::Load(name, dialect, error, v->features_);
  if (!full) return nullptr;
  v->programs_.emplace(v->full_, std::move(full));
  return v;
}

ShaderProgram& ShaderVariants::Get(unsigned key) {
  // Drops bits that match no feature, so they cannot create duplicate programs.
  key &= full_;
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second ? *it->second : *programs_.at(full_);
  std::string error;
  auto program = ShaderProgram::Load(name_, dialect_, error, Defines(features_, key));
  if (!program) Log::Error(error + " (a variant; the full shader draws instead)");
  ShaderProgram* p = program.get();
  // A failed build is stored as null, so it is tried and logged once, and later calls go straight
  // to the full program.
  programs_.emplace(key, std::move(program));
  return p ? *p : *programs_.at(full_);
}

}  // namespace eng
