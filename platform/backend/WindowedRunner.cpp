/*
 * Runs a world in an SDL window: each pass of one loop turns events into input, steps the world,
 * then updates sound, cursor and picture. The picture is drawn into a render target and copied to
 * the window from there, so a screenshot can still be read once the loop has ended. A run with a
 * frame count steps by a fixed time; otherwise the step is the measured time, capped. The window
 * has to be opened before the renderer and the target, because opening it makes the GL context
 * they draw with current.
 */
#include "platform/backend/WindowedRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/audio/AudioSource.h"
#include "platform/backend/GlRenderer.h"
#include "platform/backend/PngWriter.h"
#include "platform/backend/RenderTarget.h"
#include "platform/backend/SdlInputBridge.h"
#include "platform/backend/SoundOutput.h"
#include "platform/backend/Window.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/log/Log.h"
#include "platform/render/Cursor.h"
#include "platform/render/Screen.h"

namespace platform {

namespace {

// A frame of real time longer than this (a stall, a debugger) counts as this much.
constexpr float kLongestFrame = 0.1f;

// Both SDL settings are compared with the wanted state first, so SDL is called to change them only
// when something differs. A world without a Cursor system leaves the mouse alone.
void ApplyCursor(World& world) {
    Cursor* cursor = world.FindSystem<Cursor>();
    if (!cursor) return;
    const bool locked = Cursor::lockState() == CursorLockMode::Locked;
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) != locked) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    // A locked cursor is hidden even while Cursor::visible() is true.
    const int shown = Cursor::visible() && !locked ? SDL_ENABLE : SDL_DISABLE;
    if (SDL_ShowCursor(SDL_QUERY) != shown) SDL_ShowCursor(shown);
}

// Whether a source of this world holds a clip with samples: only then is a sound device opened,
// so a scene without sound never touches the sound system.
bool HasSound(World& world) {
    for (AudioSource* source : AudioSource::all()) {
        // The list of sources is shared between worlds, so those of other worlds and destroyed
        // ones are passed over.
        if (source->destroyed() || &source->world() != &world) continue;
        if (source->clip && source->clip->hasSamples()) return true;
    }
    return false;
}

}  // namespace

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as not set.
    return (x && *x) || (wayland && *wayland);
}

int RunWindowed(World& world, const WindowedRunOptions& options, WindowedRunStats* stats) {
    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.title = options.title;
    settings.hidden = options.hidden;
    // A scripted run goes as fast as it can draw.
    settings.vsync = !options.frames;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, &error);
    if (!window) {
        Log::Error("window: " + error);
        return 1;
    }
    GlRenderer renderer;
    if (!renderer.ok()) {
        Log::Error("renderer: " + renderer.error());
        return 1;
    }
    Log::Info("window: " + window->driverDescription());
    std::unique_ptr<SoundOutput> sound;
    bool soundTried = false;

    // Sized in drawable pixels, not by the options: a 1280x720 window may have a 2560x1440
    // drawable area. Screen is told before the first step, so that step already sees the real
    // size.
    RenderTarget target(window->drawableWidth(), window->drawableHeight());
    Screen::SetResolution(target.width(), target.height());
    SdlInputBridge input(InputDriver::Of(world));
    auto size = [&] {
        return SdlInputBridge::Size{window->windowWidth(), window->windowHeight(), window->drawableWidth(),
                                    window->drawableHeight()};
    };

    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    bool quit = false;
    bool rendered = false;
    long frame = 0;
    // The break on quit skips the increment, so after the loop the counter equals the frames
    // completed.
    for (; !quit && (!options.frames || frame < *options.frames); ++frame) {
        SDL_Event event;
        // Taken once, so input mapping, target and copy to the window agree on one size within a
        // frame.
        const SdlInputBridge::Size current = size();
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) quit = true;
            // Events are polled even when beforeStep supplies the input, so the window can still
            // be closed.
            if (!options.beforeStep) input.Handle(event, current);
        }
        if (quit) break;
        if (current.drawableWidth != target.width() || current.drawableHeight != target.height()) {
            target.Resize(current.drawableWidth, current.drawableHeight);
            Screen::SetResolution(target.width(), target.height());
        }

        float dt = options.frameTime;
        if (!options.frames) {
            auto now = std::chrono::steady_clock::now();
            // After a stall of 2 s the step is 0.1 s; the rest is dropped, not caught up later,
            // since last moves to now.
            dt = std::min(kLongestFrame, std::chrono::duration<float>(now - last).count());
            last = now;
        }
        if (options.beforeStep) options.beforeStep(frame);
        world.Step(dt);
        input.FrameSampled();
        if (!soundTried && HasSound(world)) {
            // Set before opening, so a missing sound device is tried and logged once, not every
            // frame.
            soundTried = true;
            sound = SoundOutput::Open(&error);
            if (!sound) Log::Info("sound: " + error + "; running silent");
        }
        if (sound) sound->Update(world);
        ApplyCursor(world);

        renderer.Render(world, target);
        target.BlitToScreen(current.drawableWidth, current.drawableHeight);
        window->Present();
        rendered = true;
    }
    if (stats) {
        stats->frames = frame;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // 120 frames in 3 s give 0.025; a run that ended before its first frame gives 0.
        stats->meanFrameSeconds = frame > 0 ? seconds / static_cast<double>(frame) : 0;
    }

    if (!options.screenshotPath.empty()) {
        // With no frame drawn (a count of 0, or an early quit) the target is still empty, so the
        // world is drawn once, unstepped.
        if (!rendered) renderer.Render(world, target);
        RgbaImage image = target.ReadPixels();
        if (!PngWriter::Write(options.screenshotPath, image, &error)) {
            Log::Error("screenshot: " + error);
            return 1;
        }
        Log::Info("screenshot: " + options.screenshotPath + " (" + std::to_string(image.width) + "x" +
                  std::to_string(image.height) + ")");
    }
    return 0;
}

}  // namespace platform
