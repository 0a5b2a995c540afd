/*
 * Compiles a vertex and a fragment shader, links them and remembers where their uniforms are.
 * Build passes each stage to Compile, links the results and takes over the new program only once
 * that has succeeded. Uniform then fills a cache that belongs to the current program, so Build
 * empties it whenever the program changes.
 */
#include "engine/render/GLProgram.h"

#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero, so 0 and 1 both mean an empty log. At least
    // one zero byte is kept so that the text below can be read in either case.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    std::string text(log.data());
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text.empty() ? "no log" : text;
}

// The compiled shader's name, or 0 with the reason in error.
GLuint Compile(GLenum stage, const std::string& source, const std::string& name, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " stage) does not compile: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::string ShaderHeader(bool openGLES) {
    // The version line must come before any other code, so this text goes in front of the shader
    // body. OpenGL ES needs a float precision in fragment shaders; desktop GLSL accepts the same
    // lines.
    return std::string(openGLES ? "#version 300 es\n" : "#version 330 core\n") +
           "precision highp float;\nprecision highp int;\n";
}

GLProgram::~GLProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

Result<void> GLProgram::Build(const std::string& name, const std::string& header, const char* vertexSource,
                              const char* fragmentSource) {
    std::string error;
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexSource, name, error);
    if (!vs) return Result<void>::Fail(error);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragmentSource, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return Result<void>::Fail(error);
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion and goes away with the program,
    // so this covers both outcomes of the link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log must be read before the program that holds it is deleted.
        std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        return Result<void>::Fail("shader '" + name + "' does not link: " + log);
    }
    // Reached only after a good link, so a failed rebuild leaves the previous program and its
    // uniform locations in use.
    if (id_ != 0) glDeleteProgram(id_);
    id_ = program;
    uniforms_.clear();
    return Result<void>::Ok();
}

GLint GLProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // Also remembers -1 for a missing uniform; OpenGL ignores values set at that location.
    uniforms_.emplace(name, loc);
    return loc;
}

} // namespace engine
