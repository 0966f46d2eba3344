/*
 * Draws canvas images, texts and screen labels with the flat shader. Collect gathers a canvas
 * tree's graphics into batches, which DrawBatches sorts and hands to DrawImage or DrawText.
 * DrawForCamera does this for canvases seen through a camera and DrawOverlays for those laid
 * straight onto the screen, while DrawLabels skips the batches and shares DrawTextBlock with
 * DrawText. Vertices are transformed on the CPU, so the shader needs just a view-projection
 * matrix. Layout must be updated before collecting, and BeginFlat must run before anything is
 * drawn.
 */
#include "platform/backend/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/RenderResources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Canvas units per sprite texel are referencePixelsPerUnit / pixelsPerUnit, with the canvas
// reference of 100.
constexpr float kReferencePixelsPerUnit = 100.0f;

// The & 31 keeps the shift within the width of the mask, so layer 32 tests the same bit as layer
// 0.
bool InMask(int mask, int layer) { return (mask & (1 << (layer & 31))) != 0; }

DrawState CanvasState(bool depthTest) {
    DrawState s = DrawState::Transparent();
    s.depthTest = depthTest;
    return s;
}

// The fill test of the flat shader for an image: which axis or sweep, from where.
struct FillUniforms {
    int mode = 0;  // 0 none, 1 horizontal, 2 vertical, 3 radial
    bool reversed = false;
    Vector2 centre;
    Vector2 start;
    float span = 0;
};

// Mode 0 means the whole image is drawn, which is also the answer for a filled image whose amount
// has reached 1.
FillUniforms FillOf(const Image& image) {
    FillUniforms f;
    const float amount = Mathf::Clamp01(image.fillAmount);
    if (image.type != Image::Type::Filled || amount >= 1) return f;
    using M = Image::FillMethod;
    // Keeps the index inside the four-entry tables below: 5 becomes 1.
    const int origin = image.fillOrigin & 3;
    if (image.fillMethod == M::Horizontal || image.fillMethod == M::Vertical) {
        f.mode = image.fillMethod == M::Horizontal ? 1 : 2;
        f.reversed = (image.fillOrigin & 1) != 0;
        return f;
    }
    // Start directions of a clockwise and of a counter-clockwise sweep, per origin.
    const Vector2 right{1, 0}, up{0, 1}, left{-1, 0}, down{0, -1};
    // Centres are in the rectangle's 0..1 coordinates, and spans are in degrees. The two
    // directions are the edges at which a clockwise and a counter-clockwise fill begin.
    struct Sweep {
        Vector2 centre, clockwise, counter;
        float span;
    };
    Sweep s;
    if (image.fillMethod == M::Radial90) {
        // The centre is a corner. At origin 0, the lower left, a clockwise fill runs from up to
        // right and a counter-clockwise one from right to up.
        const Sweep table[] = {{{0, 0}, up, right, 90}, {{0, 1}, right, down, 90},
                               {{1, 1}, down, left, 90}, {{1, 0}, left, up, 90}};
        s = table[origin];
    } else if (image.fillMethod == M::Radial180) {
        // The centre is the middle of a side. At origin 0, the bottom, a clockwise fill runs from
        // left over the top to right.
        const Sweep table[] = {{{0.5f, 0}, left, right, 180}, {{0, 0.5f}, up, down, 180},
                               {{0.5f, 1}, right, left, 180}, {{1, 0.5f}, down, up, 180}};
        s = table[origin];
    } else {
        // A full turn begins at the same direction both ways round.
        const Vector2 start[] = {down, right, up, left};
        s = {{0.5f, 0.5f}, start[origin], start[origin], 360};
    }
    f.mode = 3;
    f.centre = s.centre;
    f.start = image.fillClockwise ? s.clockwise : s.counter;
    f.span = s.span;
    return f;
}

// Converts by number, so both enums must list their positions in the same order.
TextAnchor AnchorOf(LabelAlignment a) { return static_cast<TextAnchor>(static_cast<int>(a)); }

}  // namespace

// Appends one batch for the root and one for each nested canvas that overrides sorting. The walk
// goes depth first and lists an object's graphics before its children's, so children are drawn
// over their parents.
void CanvasRenderer::Collect(Canvas& root, float distance, std::vector<Batch>& out) {
    out.push_back({root.sortingOrder, distance, sequence_++, {}});
    // The batch is passed as an index because adding one may move the vector's elements. It is
    // passed by value, so a nested canvas redirects its own subtree while its siblings stay in the
    // outer batch.
    std::function<void(Transform&, size_t)> walk = [&](Transform& t, size_t batch) {
        SceneObject& o = t.gameObject();
        // An inactive object hides everything below it.
        if (!o.activeSelf()) return;
        // The root's batch exists already; its own canvas must not open a second one.
        if (&o != &root.gameObject()) {
            for (Canvas* nested : o.GetComponents<Canvas>()) {
                if (nested->enabled() && nested->overrideSorting) {
                    out.push_back({nested->sortingOrder, distance, sequence_++, {}});
                    batch = out.size() - 1;
                    break;
                }
            }
        }
        for (Component* c : o.components()) {
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                if (g->enabled() && !g->destroyed()) out[batch].graphics.push_back(g);
            }
        }
        for (Transform* child : t.children()) walk(*child, batch);
    };
    walk(root.transform(), out.size() - 1);
}

void CanvasRenderer::BeginFlat(const Matrix4x4& viewProjection, bool depthTest) {
    res_.flat.Use();
    res_.flat.Set("uViewProjection", viewProjection);
    // The shader is shared, so switches that an earlier draw may have left on are cleared here.
    res_.flat.Set("uAlphaTest", 0);
    res_.flat.Set("uPremultiply", 0);
    res_.flat.Set("uFill", 0);
    res_.Apply(CanvasState(depthTest));
}

void CanvasRenderer::DrawBatches(std::vector<Batch>& batches, const Matrix4x4& viewProjection, bool depthTest,
                                 bool overlay) {
    if (batches.empty()) return;
    // Draws back to front: lower sorting order first, then the farther canvas, then the one
    // collected earlier. Orders 0, 0 and 1 at distances 5, 9 and 20 are drawn as 9, 5, 20.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });
    BeginFlat(viewProjection, depthTest);
    for (Batch& batch : batches) {
        for (Graphic* g : batch.graphics) {
            if (auto* image = dynamic_cast<Image*>(g)) {
                DrawImage(*image);
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                DrawText(*text, overlay);
            }
        }
    }
}

void CanvasRenderer::DrawForCamera(const Camera& camera, const std::vector<Canvas*>& roots) {
    std::vector<Batch> batches, overScene;
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    for (Canvas* root : roots) {
        if (root->isOverlay()) continue;
        // A camera-space canvas belongs to its one camera whatever the culling mask says; the mask
        // applies to world-space canvases.
        const bool mine = root->renderMode == RenderMode::ScreenSpaceCamera && root->worldCamera.get() == &camera;
        const bool world = root->renderMode == RenderMode::WorldSpace &&
                           InMask(camera.cullingMask, root->gameObject().layer());
        if (!mine && !world) continue;
        root->UpdateLayout();
        // Depth along the view direction, not straight-line distance, so a canvas off to the side
        // sorts level with one straight ahead at the same depth.
        float distance = Vector3::Dot(root->transform().position() - eye, forward);
        Collect(*root, distance, world && root->drawOverScene ? overScene : batches);
    }
    // DrawText reads the camera to pick a raster size. It is set just for these draws and cleared
    // afterwards, so the pointer does not outlive the call.
    camera_ = &camera;
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    DrawBatches(batches, viewProjection, true, false);
    // Drawn second and without a depth test, so neither the scene nor the other canvases can cover
    // them.
    DrawBatches(overScene, viewProjection, false, false);
    camera_ = nullptr;
}

void CanvasRenderer::DrawOverlays(const std::vector<Canvas*>& roots, int width, int height) {
    std::vector<Batch> batches;
    for (Canvas* root : roots) {
        if (!root->isOverlay()) continue;
        root->UpdateLayout();
        // With the same distance for all overlays, ties in sorting order fall back to the order of
        // collection.
        Collect(*root, 0, batches);
    }
    gl.Viewport(0, 0, width, height);
    // One unit is one pixel, counted from the bottom left. The deep z range keeps elements that
    // are tilted or moved in depth from being clipped.
    Matrix4x4 pixels = Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1e6f, 1e6f);
    DrawBatches(batches, pixels, false, true);
}

// Builds the image's quads in its local rectangle, transforms them to world space and draws them
// in one call. An image that is fully transparent, has no area or is filled to 0 is left out.
void CanvasRenderer::DrawImage(Image& image) {
    const float amount = Mathf::Clamp01(image.fillAmount);
    if (image.type == Image::Type::Filled && amount <= 0) return;
    Color color = image.color;
    color.a = image.inheritedAlpha();
    if (color.a <= 0) return;
    RectTransform& rt = image.rectTransform();
    rt.ResolveChain();
    Rect r = rt.rect();
    // The aspect and border steps below divide by these sizes.
    if (r.width == 0 || r.height == 0) return;
    const Sprite* sprite = image.sprite.get();
    Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    const Transform& t = image.transform();
    // Captures r by reference, so calls made after the aspect fit use the fitted rectangle for the
    // 0..1 fill coordinates, which travel in the vertex's normal.
    auto vertex = [&](float x, float y, float u, float v) {
        return GpuVertex(t.TransformPoint({x, y, 0}), {u, v}, color, r.NormalizedPosition({x, y}));
    };

    if (sprite && image.preserveAspect && image.type != Image::Type::Sliced && sprite->rect.height > 0 &&
        sprite->rect.width > 0) {
        // The largest rectangle of the sprite's shape inside, placed by the element's pivot.
        float aspect = sprite->rect.width / sprite->rect.height;
        Rect fitted = r;
        // A square sprite in a 200 by 100 element becomes 100 wide, and a pivot of 0.5 moves it 50
        // to the right.
        if (r.width / r.height > aspect) {
            fitted.width = r.height * aspect;
            fitted.x += (r.width - fitted.width) * rt.pivot.x;
        } else {
            fitted.height = r.width / aspect;
            fitted.y += (r.height - fitted.height) * rt.pivot.y;
        }
        r = fitted;
    }

    std::vector<GpuVertex> triangles;
    // Without a texture or a border there is nothing to slice, and the image is stretched as a
    // single quad.
    const bool sliced = image.type == Image::Type::Sliced && sprite && sprite->texture &&
                        (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 || sprite->border.w > 0);
    if (sliced) {
        const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : kReferencePixelsPerUnit;
        // At 50 pixels per unit a texel covers 2 canvas units, so a border of 10 texels is 20
        // units wide.
        const float unitsPerTexel = kReferencePixelsPerUnit / ppu;
        const Vector4 b = sprite->border;
        float left = b.x * unitsPerTexel, bottom = b.y * unitsPerTexel;
        float right = b.z * unitsPerTexel, top = b.w * unitsPerTexel;
        // Borders wider than the element shrink together.
        if (left + right > r.width && left + right > 0) {
            // Borders of 30 and 30 in a width of 40 become 20 each, which leaves no middle column.
            float k = r.width / (left + right);
            left *= k, right *= k;
        }
        if (bottom + top > r.height && bottom + top > 0) {
            float k = r.height / (bottom + top);
            bottom *= k, top *= k;
        }
        const float tw = static_cast<float>(sprite->texture->width());
        const float th = static_cast<float>(sprite->texture->height());
        const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
        // Texture coordinates keep the full border even when its size on the canvas has shrunk, so
        // the border art is squeezed and not cut off. They are divided by the size of the texture,
        // which may hold more than this sprite.
        const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
        const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Skips cells without area, such as those of a missing border or a collapsed
                // middle.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                PushQuad(triangles, vertex(xs[i], ys[j], us[i], vs[j]), vertex(xs[i], ys[j + 1], us[i], vs[j + 1]),
                         vertex(xs[i + 1], ys[j + 1], us[i + 1], vs[j + 1]), vertex(xs[i + 1], ys[j], us[i + 1], vs[j]));
            }
        }
    } else {
        PushQuad(triangles, vertex(r.xMin(), r.yMin(), uv.xMin(), uv.yMin()),
                 vertex(r.xMin(), r.yMax(), uv.xMin(), uv.yMax()), vertex(r.xMax(), r.yMax(), uv.xMax(), uv.yMax()),
                 vertex(r.xMax(), r.yMin(), uv.xMax(), uv.yMin()));
    }
    // Fill coordinates run over the drawn rectangle.
    if (image.preserveAspect) {
        for (GpuVertex& v : triangles) {
            Vector3 local = t.InverseTransformPoint({v.px, v.py, v.pz});
            Vector2 n = r.NormalizedPosition({local.x, local.y});
            v.nx = n.x, v.ny = n.y;
        }
    }

    FillUniforms fill = FillOf(image);
    ShaderProgram& s = res_.flat;
    // The vertices carry the image's colour already, so the uniform must stay neutral.
    s.Set("uColor", Color::white);
    s.Set("uFill", fill.mode);
    if (fill.mode != 0) {
        s.Set("uFillAmount", amount);
        s.Set("uFillReversed", fill.reversed ? 1 : 0);
        s.Set("uFillCentre", fill.centre);
        s.Set("uFillStart", fill.start);
        s.Set("uFillSpan", fill.span);
        s.Set("uFillClockwise", image.fillClockwise ? 1 : 0);
    }
    res_.BindTexture(res_.textures.Get(sprite ? sprite->texture : nullptr));
    res_.stream.Draw(triangles);
    ++res_.drawCalls;
    // Keeps this image's fill from cutting into later draws with the same shader.
    if (fill.mode != 0) s.Set("uFill", 0);
}

// Turns a text element into a TextRequest. Its main work is choosing how many pixels a canvas unit
// gets, which sets the sharpness of the glyphs but not their size on the canvas.
void CanvasRenderer::DrawText(Text& text, bool overlay) {
    TextRequest request;
    request.text = text.supportRichText ? TextRasterizer::StripRichText(text.text) : text.text;
    if (request.text.empty() || text.fontSize <= 0) return;
    request.color = text.color;
    request.color.a = text.inheritedAlpha();
    if (request.color.a <= 0) return;
    RectTransform& rt = text.rectTransform();
    rt.ResolveChain();
    Canvas* canvas = text.canvas();
    float scale = canvas ? canvas->rootCanvas().scaleFactor : 1.0f;
    if (overlay) {
        // The element's own scale on the screen, so the text is rasterised at the size it shows.
        scale = text.transform().lossyScale().y;
    } else if (camera_) {
        // In the world a text is rasterised at the size it covers on the screen: a canvas unit
        // may span a hundred pixels.
        const float pixels = ScreenPixelsPerUnit(text.transform(), rt.rect(), static_cast<float>(text.fontSize));
        // Zero means the size could not be measured; the root canvas's scale factor then stands.
        if (pixels > 0) scale = pixels;
    }
    request.font = text.font;
    request.style = text.fontStyle;
    request.fontSize = text.fontSize;
    request.pixelsPerUnit = scale > 0 ? scale : 1.0f;
    request.lineSpacing = text.lineSpacing;
    request.alignment = text.alignment;
    request.rect = rt.rect();
    // On an overlay world units are pixels, so rounding positions is meaningful there; in a
    // camera's world it would shift text by whole units.
    request.snapToPixels = overlay;
    const Transform& t = text.transform();
    DrawTextBlock(request, [&t](const Vector2& p) { return t.TransformPoint({p.x, p.y, 0}); });
}

// Projects the rectangle's centre and two points lying span units along its axes, then divides the
// longer screen distance by span. With a span of 20 and distances of 60 and 40 pixels the result
// is 3. Returns 0 without a camera, without a positive span, or when the centre is not beyond the
// near plane.
float CanvasRenderer::ScreenPixelsPerUnit(const Transform& transform, const Rect& rect, float span) const {
    if (!camera_ || span <= 0) return 0;
    const Vector2 c = rect.center();
    const Vector3 origin = camera_->WorldToScreenPoint(transform.TransformPoint({c.x, c.y, 0}));
    if (origin.z <= camera_->nearClipPlane) return 0;
    auto pixelsTo = [&](const Vector2& p) {
        const Vector3 s = camera_->WorldToScreenPoint(transform.TransformPoint({p.x, p.y, 0}));
        return Vector2::Distance({s.x, s.y}, {origin.x, origin.y});
    };
    // The longer axis decides: a text seen at a slant is squeezed along the other one, never
    // stretched (which would blur it). Mipmaps would blur the whole text as soon as one axis is
    // squeezed, so line textures have none.
    return std::max(pixelsTo({c.x + span, c.y}), pixelsTo({c.x, c.y + span})) / span;
}

// Lays the text out in raster pixels, then places its lines in the rectangle in canvas units, one
// textured quad per line. The callback maps each corner to the space of the current matrix.
void CanvasRenderer::DrawTextBlock(const TextRequest& q, const std::function<Vector3(const Vector2&)>& toWorld) {
    int raster = std::clamp(static_cast<int>(std::lround(q.fontSize * q.pixelsPerUnit)), 1, 512);
    if (!q.snapToPixels) {
        // A text in the world changes size as the camera moves: large sizes go in steps of
        // about 3 %, so the line cache is not refilled on every frame.
        const int step = std::max(1, raster / 32);
        // Rounds to the nearest multiple of the step: 200 has step 6 and becomes 198. Below 64 the
        // step is 1 and the size stays as it is.
        raster = std::clamp((raster + step / 2) / step * step, 1, 512);
    }
    // Taken from the rounded size, so the rounding changes the resolution and not the size of the
    // text: font size 20 rastered at 40 gives 0.5.
    const float unitsPerPixel = static_cast<float>(q.fontSize) / static_cast<float>(raster);
    TextRasterizer::Block block =
        res_.text.Layout(q.text, q.font, q.style, raster, q.rect.width > 0 ? q.rect.width / unitsPerPixel : 0);
    if (block.lines.empty()) return;
    const float lineHeight = block.lineSkip * q.lineSpacing * unitsPerPixel;
    const float blockHeight = lineHeight * static_cast<float>(block.lines.size());
    const int anchor = static_cast<int>(q.alignment);
    // Anchor 5, for example, is row 1 and column 2: middle right.
    const int row = anchor / 3, column = anchor % 3;  // rows upper, middle, lower; columns left, centre, right
    // The upper edge of the first line. A lower-aligned block of three lines, 20 units each,
    // starts 60 above the bottom.
    float top = row == 0 ? q.rect.yMax() : row == 1 ? q.rect.center().y + blockHeight * 0.5f : q.rect.yMin() + blockHeight;
    ShaderProgram& s = res_.flat;
    s.Set("uColor", Color::white);
    s.Set("uFill", 0);
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextRasterizer::Line& line = block.lines[i];
        const float lineTop = top - lineHeight * static_cast<float>(i);
        // A line without a texture draws nothing but keeps its place, since positions follow from
        // the line's index.
        if (!line.texture) continue;
        const float w = line.width * unitsPerPixel, h = line.height * unitsPerPixel;
        float x = column == 0 ? q.rect.xMin() : column == 1 ? q.rect.center().x - w * 0.5f : q.rect.xMax() - w;
        // Extra line spacing is shared above and below the glyphs.
        float y = lineTop - (lineHeight - h) * 0.5f - h;
        Vector3 corners[4] = {toWorld({x, y}), toWorld({x, y + h}), toWorld({x + w, y + h}), toWorld({x + w, y})};
        if (q.snapToPixels) {
            // One shift for the whole quad, taken from its lower-left corner, so the line keeps
            // its exact size; rounding the corners separately could stretch it.
            Vector3 shift{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y, 0};
            for (Vector3& c : corners) c += shift;
        }
        std::vector<GpuVertex> quad;
        // Line textures keep their rows from the top.
        PushQuad(quad, GpuVertex(corners[0], {0, 1}, q.color), GpuVertex(corners[1], {0, 0}, q.color),
                 GpuVertex(corners[2], {1, 0}, q.color), GpuVertex(corners[3], {1, 1}, q.color));
        res_.BindTexture(line.texture);
        res_.stream.Draw(quad);
        ++res_.drawCalls;
    }
}

// Draws labels given in screen coordinates, in list order, so later ones cover earlier ones.
// Markup is stripped from their text, and a font size of 0 or less is replaced by the default.
void CanvasRenderer::DrawLabels(const std::vector<Label>& labels, int width, int height) {
    if (labels.empty()) return;
    gl.Viewport(0, 0, width, height);
    BeginFlat(Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1), false);
    for (const Label& label : labels) {
        if (label.text.empty()) continue;
        TextRequest q;
        q.text = TextRasterizer::StripRichText(label.text);
        q.fontSize = label.style.fontSize > 0 ? label.style.fontSize : kDefaultLabelSize;
        q.color = label.style.color;
        q.alignment = AnchorOf(label.style.alignment);
        // From the top-left of the screen to pixels from the bottom-left.
        q.rect = {label.rect.x, static_cast<float>(height) - label.rect.y - label.rect.height, label.rect.width,
                  label.rect.height};
        q.snapToPixels = true;
        DrawTextBlock(q, [](const Vector2& p) { return Vector3(p.x, p.y, 0); });
    }
}

}  // namespace platform
