#pragma once
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"

namespace platform {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
inline EnumNameTable<RenderMode> EnumNames(RenderMode) {
    return {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
            {"WorldSpace", RenderMode::WorldSpace}};
}

// The root of a tree of canvas elements, or a nested canvas that re-sorts its part of one.
// A root canvas in screen space sizes and places its own rectangle each layout pass: over
// the whole screen (overlay; world units are pixels), or in front of its camera at
// `planeDistance`, filling the camera's view. A world-space canvas is placed by its object.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;      // may be missing: a screen-space canvas then acts as an overlay
    float planeDistance = 100.0f;
    int sortingOrder = 0;         // higher draws on top and takes the pointer first
    bool overrideSorting = false; // a nested canvas uses its own sortingOrder
    float scaleFactor = 1.0f;     // canvas units to pixels
    bool receivesPointerEvents = true;
    // World space: drawn after the rest of each camera's view without the depth test, so no
    // object standing in front hides it (a hint meant to be read wherever it stands).
    bool drawOverScene = false;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("renderMode", &Canvas::renderMode)
            .Field("worldCamera", &Canvas::worldCamera)
            .Field("sortingOrder", &Canvas::sortingOrder)
            .Field("scaleFactor", &Canvas::scaleFactor)
            .Field("receivesPointerEvents", &Canvas::receivesPointerEvents)
            .Field("drawOverScene", &Canvas::drawOverScene);
    }

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // The canvas whose sortingOrder places this one: itself when root or overriding.
    const Canvas& sortingCanvas() const;
    bool isOverlay() const;
    // The camera that sees the canvas: none for overlays; for world space the worldCamera,
    // else the main camera.
    Camera* eventCamera() const;

    RectTransform& rectTransform();
    // Screen pixels the canvas covers (root screen-space canvases).
    Rect pixelRect() const;

    // Places a root canvas and lays out its elements: rectangles and grid layouts.
    void UpdateLayout();
    // Every root canvas of the world, as the event system does before each pointer dispatch.
    static void ForceUpdateCanvases(World& world);

    unsigned long long registrationOrder() const { return registrationOrder_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EventSystem;
    void PlaceRoot();

    unsigned long long registrationOrder_ = 0;
};

}  // namespace platform
