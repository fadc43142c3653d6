#pragma once
// Shader programs from assets/shaders/NAME.vert and NAME.frag. The files have no version
// line: the renderer adds the desktop one (GLSL 3.30 core) or the phone one (GLSL ES 3.00 with
// default precisions), so one set of sources serves both. A program may be built with a few
// names defined (`#define NAME 1` ahead of the source), so that one source gives variants
// without the work a draw does not need: a software renderer runs every instruction of a shader,
// skipped branches included.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class GlslDialect { Desktop330, Es300 };

// The source of one stage as the driver gets it; empty with `error` set when unreadable.
std::string ShaderSource(const std::string& name, const std::string& stage, GlslDialect dialect, std::string& error,
                         const std::vector<std::string>& defines = {});

// Float vertex attribute `index`: `count` floats at `offset` bytes in each `stride`-byte vertex of
// the bound array buffer.
void VertexAttribute(GLuint index, GLint count, GLsizei stride, size_t offset);

class ShaderProgram {
 public:
  // Compiles and links NAME.vert + NAME.frag; null with `error` (the driver's log) on failure.
  static std::unique_ptr<ShaderProgram> Load(const std::string& name, GlslDialect dialect, std::string& error,
                                             const std::vector<std::string>& defines = {});
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  // The location of a uniform, looked up once (-1 when the program has none by that name).
  GLint operator[](const char* uniform);

 private:
  ShaderProgram() = default;
  GLuint program_ = 0;
  std::map<std::string, GLint, std::less<>> uniforms_;
};

// The variants of one shader source, each compiled on first use. A variant's key has one bit per
// feature name, bit 0 for the first: the names set in the key are defined for that variant.
class ShaderVariants {
 public:
  // Compiles the variant with every feature at once, so that a fault in the source shows here;
  // null with `error` when it does not compile.
  static std::unique_ptr<ShaderVariants> Load(const std::string& name, GlslDialect dialect,
                                              std::vector<std::string> features, std::string& error);
  // A variant that does not compile logs an error once and is replaced by the full one.
  ShaderProgram& Get(unsigned key);

 private:
  ShaderVariants() = default;
  std::string name_;
  GlslDialect dialect_ = GlslDialect::Desktop330;
  std::vector<std::string> features_;
  unsigned full_ = 0;
  std::map<unsigned, std::unique_ptr<ShaderProgram>> programs_;
};

}  // namespace eng
