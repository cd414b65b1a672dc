/*
 * Builds a vertex and fragment shader pair into one linked program and sets its uniforms by name.
 * Construction either ends with a linked program or throws GlError carrying the driver's log. The
 * setters write to whichever program is current, so use() has to come before set(). Every call
 * here needs a current context, the destructor's included.
 */
#include "render/gl_program.hpp"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "render/shaders.hpp"

namespace render {

namespace {

unsigned compile(const char* name, GLenum stage, const std::string& defines, const char* body) {
    // GLSL wants its version line ahead of any other code, so the defines can only follow it.
    const std::string source = glslVersionLine(desktopGl()) + defines + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // Zero-filled, so it reads as empty text if the driver writes nothing; a longer log is cut to
    // fit.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw GlError(std::string("the ") + name +
                  (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                  " shader does not build: " + log);
}

}  // namespace

bool desktopGl() {
    return epoxy_is_desktop_gl();
}

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                     const std::string& defines) {
    const unsigned vertex = compile(name, GL_VERTEX_SHADER, defines, vertexSource);
    const unsigned fragment = compile(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // An attached shader is only marked here; it goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return;
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    // A throwing constructor never reaches the destructor, so the program is deleted here.
    glDeleteProgram(id_);
    throw GlError(std::string("the ") + name + " shaders do not link: " + log);
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

void GlProgram::use() const {
    glUseProgram(id_);
}

int GlProgram::location(const char* uniform) {
    auto it = locations_.find(uniform);
    // A name the program lacks is kept as -1, which glUniform calls silently ignore.
    if (it == locations_.end())
        it = locations_.emplace(uniform, glGetUniformLocation(id_, uniform)).first;
    return it->second;
}

void GlProgram::set(const char* uniform, int value) {
    glUniform1i(location(uniform), value);
}
void GlProgram::set(const char* uniform, float value) {
    glUniform1f(location(uniform), value);
}
void GlProgram::set(const char* uniform, const glm::vec2& value) {
    glUniform2fv(location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* uniform, const glm::vec3& value) {
    glUniform3fv(location(uniform), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* uniform, const glm::mat4& value) {
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace render
