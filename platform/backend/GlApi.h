/*
 * Keeps the OpenGL functions as a table of pointers generated from one macro list, so declaring
 * and fetching cannot drift apart. Each row gives a pointer type, a member name and the driver's
 * symbol; the struct expands the rows into members, and Load expands the same rows into lookups by
 * symbol. A GL context must be current before Load runs, and Load must return true before anything
 * is called through the table. Every file that includes this header shares the single table
 * defined in GlApi.cpp.
 */
#pragma once
#include <GL/glcorearb.h>

#include <string>

namespace platform {

// The OpenGL 3.3 core entry points the renderer uses, fetched from the current context's driver
// (no link-time dependence on what a particular libGL exports). `gl.Clear(...)` calls glClear.
#define FARM_GL_FUNCTIONS(X)                                                              \
    X(PFNGLCLEARPROC, Clear, glClear)                                                     \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                      \
    X(PFNGLCLEARDEPTHPROC, ClearDepth, glClearDepth)                                      \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                            \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                                               \
    X(PFNGLENABLEPROC, Enable, glEnable)                                                  \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                               \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                 \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                         \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                         \
    X(PFNGLCOLORMASKPROC, ColorMask, glColorMask)                                         \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                            \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                         \
    X(PFNGLGETERRORPROC, GetError, glGetError)                                            \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                                         \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                      \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                   \
    X(PFNGLFINISHPROC, Finish, glFinish)                                                  \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                          \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                      \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                             \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                             \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap)                          \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                      \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                             \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                      \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                      \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                       \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)              \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)           \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                             \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                    \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                             \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)              \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                   \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                             \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                      \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)              \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                         \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                         \
    X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                         \
    X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                                         \
    X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                         \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv)                                      \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                    \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                                \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                      \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                       \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)              \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                       \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)  \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                    \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)           \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                    \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)           \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)

// Holds nothing but addresses, so it owns no GL objects and needs no cleanup. Load walks the rows
// from top to bottom and stops at the first symbol the driver does not return: if glViewport were
// missing on a first load, Clear, ClearColor and ClearDepth would be set while Viewport and
// everything after it stayed null. A table whose Load failed is therefore only partly usable, and
// calling a null entry is undefined behaviour. Loading again overwrites the entries in place,
// which matters where a driver returns different addresses for different contexts.
struct GlApi {
// Turns a row into one member: the first row becomes PFNGLCLEARPROC Clear = nullptr. The symbol is
// not used here, but the parameter has to exist because every row passes three arguments. The
// semicolon belongs to this macro because the rows are separated only by spaces. The null
// initializer gives entries a defined value before Load.
#define FARM_GL_MEMBER(type, member, symbol) type member = nullptr;
    // To add an entry point, add one row to the list; the member and its lookup both follow from
    // it. Every row except the last must end in a backslash, or the macro stops there. The type
    // must be the one glcorearb.h declares for that symbol: Fetch copies the address bytewise and
    // checks only the pointer size, so a mismatched type would compile and then call the driver
    // with the wrong signature. The list macro stays defined after this struct because GlApi.cpp
    // expands it again, whereas the helper for members is dropped at once.
    FARM_GL_FUNCTIONS(FARM_GL_MEMBER)
#undef FARM_GL_MEMBER

    // Fetches every entry point from the current context; false (with the first missing name in
    // `error`) when the driver lacks one.
    bool Load(std::string* error);
};

// The one table of the process (one GL context at a time is current here).
extern GlApi gl;

}  // namespace platform
