/*
 * Compiles and links a vertex and fragment shader pair and sets its uniforms by name. Build must
 * succeed before the program is used, and every failure path deletes the GL objects it created.
 * The setters write to whichever program is current in GL, so Use has to come before Set.
 */
#include "platform/backend/ShaderProgram.h"

#include <vector>

namespace platform {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string* error) {
    GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte is allocated, so the log reads as an empty string when the driver
    // supplies none.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl.DeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    // Zero means Build never ran or failed. Otherwise the GL context must still be current here.
    if (program_) gl.DeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vs);
    gl.AttachShader(program_, fs);
    // Attribute locations take effect only at link time, so these calls must come before
    // glLinkProgram. They match the attribute names in the shader sources and the vertex layout of
    // the buffers.
    gl.BindAttribLocation(program_, 0, "aPosition");
    gl.BindAttribLocation(program_, 1, "aNormal");
    gl.BindAttribLocation(program_, 2, "aUv");
    gl.BindAttribLocation(program_, 3, "aColor");
    gl.LinkProgram(program_);
    // Attached shaders are only marked for deletion and go away with the program, so this is right
    // whether or not the link worked.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    GLint length = 0;
    gl.GetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    gl.GetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error) *error = std::string("shader link: ") + log.data();
    gl.DeleteProgram(program_);
    // Back to zero, so the destructor does not delete the program a second time.
    program_ = 0;
    return false;
}

GLint ShaderProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint location = gl.GetUniformLocation(program_, name);
    // A name the program does not use yields -1, which is cached too; GL ignores uniform writes to
    // -1, so setting it does nothing.
    locations_.emplace(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, int value) { gl.Uniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, float value) { gl.Uniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, const Vector2& v) { gl.Uniform2f(Location(name), v.x, v.y); }
void ShaderProgram::Set(const char* name, const Vector3& v) { gl.Uniform3f(Location(name), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* name, const Vector4& v) { gl.Uniform4f(Location(name), v.x, v.y, v.z, v.w); }
void ShaderProgram::Set(const char* name, const Color& c) { gl.Uniform4f(Location(name), c.r, c.g, c.b, c.a); }
// GL_FALSE means no transpose: the sixteen floats must be stored column by column.
void ShaderProgram::Set(const char* name, const Matrix4x4& m) { gl.UniformMatrix4fv(Location(name), 1, GL_FALSE, m.m); }

}  // namespace platform
