/*
 * Compiles a vertex and a fragment shader, links them into a program and hands its id to a
 * GlProgram, which deletes it at the end. Failures are logged with the driver's message and come
 * back as null instead of an exception. Uniform locations are cached by name on first use.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

#include "platform/engine/Log.h"

namespace eng {
namespace {

GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // GL never gives a shader the name 0, so 0 can stand for failure in Build.
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed character, so the log is a terminated string even when the driver reports
  // length 0.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  Log::Error("Renderer: the " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of \"" +
             std::string(name) + "\" does not compile: " + log.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::string GlProgram::Preamble() {
  if (epoxy_is_desktop_gl()) return "#version 330 core\n";
  // ES fragment shaders have no default precision for floats or shadow samplers, so both are
  // declared here.
  return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment) {
  const std::string preamble = Preamble();
  const GLuint vs = Compile(GL_VERTEX_SHADER, preamble + std::string(vertex), name);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, preamble + std::string(fragment), name);
  // Both stages are compiled before this test, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked here; GL frees it once the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error("Renderer: the program \"" + std::string(name) + "\" does not link: " + log);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::make_unique<GlProgram>(program);
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

GLint GlProgram::Uniform(const char* name) {
  const auto it = uniforms_.find(std::string_view(name));
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(id_, name);
  // A location of -1 is cached too, so an absent name is asked for only once.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace eng
