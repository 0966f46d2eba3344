#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    std::string title = "Farm";
    bool hidden = false;     // tests and screenshots draw off screen all the same
    bool resizable = true;
    bool vsync = true;
};

// A desktop window with an OpenGL 3.3 core context, made current on creation. SDL's video
// subsystem is started by the first window and stopped with the last.
class Window {
public:
    // Null, with the reason in `error`, when there is no display or no suitable GL driver.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable area in pixels (larger than the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    int windowWidth() const;
    int windowHeight() const;

    void Present();
    // Makes this window's context the current one again (after another window was open).
    void MakeCurrent();
    void SetTitle(const std::string& title);
    SDL_Window* handle() const { return window_; }
    // "OpenGL 4.5 (Core Profile) Mesa ... on llvmpipe": for logs.
    const std::string& driverDescription() const { return driver_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
};

}  // namespace platform
