#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// A linked GLSL program. Sources are written without a version line, in the common subset of
/// GLSL 3.30 core and GLSL ES 3.00; the line that fits the current context is put in front at load.
class GlProgram {
 public:
  /// Compiles and links; null with an error line naming the program when either stage fails.
  static std::unique_ptr<GlProgram> Build(std::string_view name, std::string_view vertex, std::string_view fragment);
  /// The version and precision lines for the current context (desktop core or ES).
  static std::string Preamble();

  explicit GlProgram(GLuint id) : id_(id) {}
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Makes the program current.
  void Use() const { glUseProgram(id_); }
  /// Location of a uniform (-1 when the program has none of that name), looked up once.
  GLint Uniform(const char* name);
  GLuint Id() const { return id_; }

 private:
  GLuint id_;
  std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace eng
