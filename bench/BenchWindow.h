#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/VirtualDisplay.h"
#include "platform/backend/Window.h"

// A window of its own for a benchmark that draws: an Xvfb server (Mesa's software renderer) and
// a window on it without vsync, with the dummy sound driver. When either cannot start, the
// benchmark is skipped with the reason and the window stays empty. Members go in reverse order:
// the window before its server.
struct BenchWindow {
    std::unique_ptr<platform::VirtualDisplay> display;
    std::unique_ptr<platform::Window> window;

    BenchWindow(benchmark::State& state, int width, int height, bool hidden = false) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        display = platform::VirtualDisplay::Start(width, height, &error);
        if (!display) {
            state.SkipWithError(error.c_str());
            return;
        }
        display->MakeDefault();
        platform::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.vsync = false;
        settings.hidden = hidden;
        window = platform::Window::Open(settings, &error);
        if (!window) state.SkipWithError(error.c_str());
    }

    explicit operator bool() const { return window != nullptr; }
    platform::Window* operator->() const { return window.get(); }
};
