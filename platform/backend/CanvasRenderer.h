#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Labels.h"
#include "platform/render/Rect.h"
#include "platform/ui/Text.h"

namespace platform {

class Camera;
class Canvas;
class Graphic;
class Image;
class RenderResources;
class Transform;

// Draws canvas elements (images with colour, sprite, slicing and fills; texts) and the
// immediate-mode labels. Elements draw in hierarchy order within a canvas; canvases (and
// nested canvases that override sorting) by sorting order, overlays over everything else.
class CanvasRenderer {
public:
    explicit CanvasRenderer(RenderResources& resources) : res_(resources) {}

    // Screen-space canvases of this camera and world-space canvases on its layers, depth-tested
    // against what the camera drew; then the world-space canvases drawn over the scene.
    void DrawForCamera(const Camera& camera, const std::vector<Canvas*>& roots);
    // Overlay canvases (and screen-space canvases without a camera) over the whole target.
    void DrawOverlays(const std::vector<Canvas*>& roots, int width, int height);
    // Labels: rectangles in pixels from the top-left of the target.
    void DrawLabels(const std::vector<Label>& labels, int width, int height);

    static constexpr int kDefaultLabelSize = 14;

private:
    struct Batch {
        int sortingOrder = 0;
        float distance = 0;   // farther world-space canvases draw first
        size_t sequence = 0;
        std::vector<Graphic*> graphics;
    };
    struct TextRequest {
        std::string text;
        std::string font;
        FontStyle style = FontStyle::Normal;
        int fontSize = 14;       // in the rectangle's units
        float pixelsPerUnit = 1;
        float lineSpacing = 1;
        TextAnchor alignment = TextAnchor::UpperLeft;
        Rect rect;               // in the element's local units
        Color color;
        bool snapToPixels = false;  // drawn flat on the screen, texel for pixel
    };

    void Collect(Canvas& root, float distance, std::vector<Batch>& out);
    void DrawBatches(std::vector<Batch>& batches, const Matrix4x4& viewProjection, bool depthTest, bool overlay);
    void DrawImage(Image& image);
    void DrawText(Text& text, bool overlay);
    void DrawTextBlock(const TextRequest& request, const std::function<Vector3(const Vector2&)>& toWorld);
    void BeginFlat(const Matrix4x4& viewProjection, bool depthTest);
    // Screen pixels one local unit of the element covers where the rectangle stands, seen
    // by the camera being drawn; 0 when it is behind the camera.
    float ScreenPixelsPerUnit(const Transform& transform, const Rect& rect, float span) const;

    RenderResources& res_;
    const Camera* camera_ = nullptr;  // while its canvases draw
    size_t sequence_ = 0;
};

}  // namespace platform
