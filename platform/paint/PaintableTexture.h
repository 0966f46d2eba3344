#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/paint/TexelSurface.h"
#include "platform/render/Texture2D.h"

namespace platform {

class Mesh;
class World;

// Channels a brush writes, as bits.
enum PaintChannel : unsigned { PaintRed = 1, PaintGreen = 2, PaintBlue = 4, PaintAlpha = 8 };

// A mask texture in the UV space of its object's mesh, painted in 3D: a brush at a point
// changes the texels whose place on the mesh lies within its radius. The mask starts as
// `clearColor` over the whole texture (a whole fleece) and Clear() restores that. The
// settings are read when the mask is first used (at the latest at the first frame).
class PaintableTexture : public Component {
public:
    int width = 512;
    int height = 512;
    Color clearColor = Color::white;
    std::shared_ptr<Mesh> mesh;   // may be missing: the object's mesh filter or skinned mesh is used
    // The material texture the mask is given to on the object's renderer; empty for none.
    std::string textureProperty = "_PaintMask";

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("width", &PaintableTexture::width)
            .Field("height", &PaintableTexture::height)
            .Field("clearColor", &PaintableTexture::clearColor)
            .Field("mesh", &PaintableTexture::mesh)
            .Field("textureProperty", &PaintableTexture::textureProperty);
    }

    // Every enabled paintable of a world, in the order they were enabled.
    static std::vector<PaintableTexture*> All(const World& world);

    // The mask (made on first use).
    const std::shared_ptr<Texture2D>& maskTexture();
    void Clear();
    // Moves the chosen channels of the texels within `radius` (world units) of the world
    // point towards `color` by `opacity` (0..1). Answers how many texels changed.
    int PaintSphere(const Vector3& worldPoint, float radius, const Color& color, unsigned channels,
                    float opacity = 1.0f);
    // Whether a sphere could reach the mesh at all.
    bool MayReach(const Vector3& worldPoint, float radius);

    // Texels that lie on the mesh (the rest can never be painted).
    size_t paintableTexelCount();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Prepare();
    const Mesh* SourceMesh() const;

    std::shared_ptr<Texture2D> texture_;
    TexelSurface surface_;
    bool prepared_ = false;
    unsigned long long enableOrder_ = 0;
};

}  // namespace platform
