#include "platform/backend/GlApi.h"

#include <SDL.h>

#include <cstring>

namespace platform {

GlApi gl;

namespace {

// Object and function pointers are converted through memcpy: the cast between them is only
// conditionally supported in ISO C++.
template <class F>
bool Fetch(F& out, const char* symbol) {
    void* address = SDL_GL_GetProcAddress(symbol);
    if (!address) return false;
    static_assert(sizeof(F) == sizeof(void*));
    std::memcpy(&out, &address, sizeof out);
    return true;
}

}  // namespace

bool GlApi::Load(std::string* error) {
#define FARM_GL_FETCH(type, member, symbol)                     \
    if (!Fetch(member, #symbol)) {                              \
        if (error) *error = "OpenGL entry point " #symbol " is missing"; \
        return false;                                           \
    }
    FARM_GL_FUNCTIONS(FARM_GL_FETCH)
#undef FARM_GL_FETCH
    return true;
}

}  // namespace platform
