#pragma once
#include <epoxy/gl.h>

#include <string>

namespace eng {

/// A linked GLSL program; false from Build with the compiler's words in `error`.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

/// The first GL error since the last call ("" when none); drains the queue.
std::string GlErrors();

}  // namespace eng
