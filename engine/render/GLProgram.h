#pragma once

#include "engine/core/Result.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

/// The first lines of every shader: desktop OpenGL 3.3 core or OpenGL ES 3.00. The shader bodies
/// are written to compile under both.
std::string ShaderHeader(bool openGLES);

/// A linked vertex + fragment shader pair; needs a current GL context.
class GLProgram {
public:
    /// An empty program (Build makes it).
    GLProgram() = default;
    /// Deletes the GL program.
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    /// Compiles and links; a failure names the shader, the stage and the compiler's log.
    Result<void> Build(const std::string& name, const std::string& header, const char* vertexSource,
                       const char* fragmentSource);
    /// Makes this program current.
    void Use() const { glUseProgram(id_); }
    /// Location of a uniform (-1 when the shader has none of that name), looked up once.
    GLint Uniform(const char* name);
    /// The GL name of the program (0 before Build).
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace engine
