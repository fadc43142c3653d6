#pragma once
// Shader programs from assets/shaders/NAME.vert and NAME.frag. The files have no version
// line: the renderer adds the desktop one (GLSL 3.30 core) or the phone one (GLSL ES 3.00 with
// default precisions), so one set of sources serves both.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>

namespace eng {

enum class GlslDialect { Desktop330, Es300 };

// The source of one stage as the driver gets it; empty with `error` set when unreadable.
std::string ShaderSource(const std::string& name, const std::string& stage, GlslDialect dialect, std::string& error);

// Float vertex attribute `index`: `count` floats at `offset` bytes in each `stride`-byte vertex of
// the bound array buffer.
void VertexAttribute(GLuint index, GLint count, GLsizei stride, size_t offset);

class ShaderProgram {
 public:
  // Compiles and links NAME.vert + NAME.frag; null with `error` (the driver's log) on failure.
  static std::unique_ptr<ShaderProgram> Load(const std::string& name, GlslDialect dialect, std::string& error);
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

}  // namespace eng
