/*
 * Turns a vertex and a fragment source into one linked GL program, and reads back GL's error
 * flags. Build sends both stages through Compile, links them, and replaces the held program after
 * the link has succeeded, so a failed Build leaves an earlier program in place. All of it, the
 * destructor included, needs a current GL context.
 */
#include "platform/sdl/GlProgram.h"

#include <vector>

namespace eng {

namespace {
GLuint Compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the terminating zero and is 0 when there is no log; one
        // zeroed byte at least keeps log.data() a valid string.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is merely flagged here; GL frees it together with the program, on the
    // failure path below too.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(p);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

std::string GlErrors() {
    std::string first;
    // GL can hold several error flags and each call clears one; the bound ends the loop when a
    // lost context keeps reporting errors.
    for (int i = 0; i < 16; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        if (first.empty()) {
            switch (e) {
                case GL_INVALID_ENUM: first = "GL_INVALID_ENUM"; break;
                case GL_INVALID_VALUE: first = "GL_INVALID_VALUE"; break;
                case GL_INVALID_OPERATION: first = "GL_INVALID_OPERATION"; break;
                case GL_OUT_OF_MEMORY: first = "GL_OUT_OF_MEMORY"; break;
                case GL_INVALID_FRAMEBUFFER_OPERATION: first = "GL_INVALID_FRAMEBUFFER_OPERATION"; break;
                default: first = "GL error " + std::to_string(e); break;
            }
        }
    }
    return first;
}

}  // namespace eng
