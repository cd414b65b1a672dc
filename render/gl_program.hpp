#pragma once
// A linked shader program, built with the version line that suits the current context.

#include <stdexcept>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace render {

// The OpenGL context cannot do what the renderer needs (a shader that does not build).
class GlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the current context is desktop OpenGL (else OpenGL ES).
bool desktopGl();

class GlProgram {
public:
    // `defines` go after the version line, before both stages' sources.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
              const std::string& defines = {});
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void use() const;
    void set(const char* uniform, int value);
    void set(const char* uniform, float value);
    void set(const char* uniform, const glm::vec2& value);
    void set(const char* uniform, const glm::vec3& value);
    void set(const char* uniform, const glm::mat4& value);

private:
    int location(const char* uniform);
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace render
