#pragma once
#include <string>
#include <unordered_map>

#include "platform/backend/GlApi.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

// A linked GLSL program whose attributes sit at the GpuVertex locations, with uniform
// locations looked up once by name.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's or linker's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void Use() const { gl.UseProgram(program_); }
    GLuint id() const { return program_; }

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const Vector2& value);
    void Set(const char* name, const Vector3& value);
    void Set(const char* name, const Vector4& value);
    void Set(const char* name, const Color& value);
    void Set(const char* name, const Matrix4x4& value);

private:
    GLint Location(const char* name);

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace platform
