/*
 * Opens an SDL window with an OpenGL 3.3 core context and shuts SDL's video down after the last
 * window. Open goes through video, attributes, window, context and GL functions in that order;
 * when a step after window creation fails, the destructor of the partly built Window undoes what
 * was made. The windows share openWindows, a plain int, so they need to be opened and closed on
 * one thread.
 */
#include "platform/backend/Window.h"

#include <SDL.h>

#include "platform/backend/GlApi.h"

namespace platform {

namespace {

int openWindows = 0;

bool StartVideo(std::string* error) {
    // When video already runs, the hints below are left as they are.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The input bridge turns fingers into the first-finger pointer itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Does nothing while a window is open, so callers lower the count first.
void StopVideo() {
    if (openWindows != 0) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // With nothing else of SDL running, its shared services (the session bus) go as well.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
    if (!StartVideo(error)) return nullptr;
    // These attributes choose the window's pixel format and the context version, so they must
    // precede both creations.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::unique_ptr<Window> window(new Window());
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width > 0 ? settings.width : 1, settings.height > 0 ? settings.height : 1,
                                       flags);
    if (!window->window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        // The destructor skips StopVideo when there is no window, so this path calls it itself.
        StopVideo();
        return nullptr;
    }
    // Counted only once the window exists, to match the destructor's decrement; the early returns
    // below rely on that.
    ++openWindows;
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        if (error) *error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    std::string loadError;
    // Needs a current context, which SDL_GL_CreateContext has just provided.
    if (!gl.Load(&loadError)) {
        if (error) *error = loadError;
        return nullptr;
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    auto text = [](GLenum name) {
        const GLubyte* s = gl.GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    window->driver_ = "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
    return window;
}

Window::~Window() {
    // The context goes before its window, so GL objects have to be deleted before this Window is
    // destroyed.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        --openWindows;
        StopVideo();
    }
}

// Pixels, not window units: on a display scaled by 2, a window 800 units wide can have 1600 here
// and 800 in windowWidth.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int Window::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

// With several windows, GL calls go to the context made current last, which after Open is the
// newest one.
void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

}  // namespace platform
