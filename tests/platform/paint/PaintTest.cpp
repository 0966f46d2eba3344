/*
 * Paints on a mask texture through a mesh's UVs and checks how many texels each stroke changes and
 * how many a ChannelCounter then reports. A stroke, by PaintSphere or by a PaintBrush, writes to
 * the mask at once, while the counter keeps its old numbers until its next refresh, which comes
 * after refreshSteps world steps or through Refresh(). On the unit quad UV space maps evenly onto
 * the surface, so the expected numbers come from DiscTexels, which counts texel centres inside a
 * circle.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/PaintBrush.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;

namespace {

constexpr float kStep = 0.02f;

// Texel centres of a size x size mask on the unit quad (x, y in -0.5..0.5) within r of c.
int DiscTexels(int size, const Vector2& c, float r) {
    int n = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Adding 0.5 takes the centre of the texel, not its corner: at size 512 the first one
            // lies at 0.5 / 512 - 0.5, about -0.499.
            Vector2 p{(x + 0.5f) / size - 0.5f, (y + 0.5f) / size - 0.5f};
            // The comparison adds 0 or 1. A centre exactly on the rim counts as inside.
            n += (p - c).sqrMagnitude() <= r * r;
        }
    }
    return n;
}

class PaintTest : public ::testing::Test {
protected:
    // Declared first because members are initialized in order and the references below are made
    // from it.
    World world;
    SceneObject& fleece = world.CreateObject("fleece");
    PaintableTexture& mask = fleece.AddComponent<PaintableTexture>();
    // It is not told which mask to read; it takes the one on its own object.
    ChannelCounter& counter = fleece.AddComponent<ChannelCounter>();

    // The mask needs a mesh before the first step or stroke, as its paintable texels come from the
    // mesh's UVs.
    PaintTest() { mask.mesh = Mesh::Quad(); }
};

TEST_F(PaintTest, WholeFleeceAtDefaultResolutionCountsEveryTexel) {
    world.Step(kStep);
    EXPECT_EQ(counter.greenCount(), 512 * 512);
    EXPECT_GE(counter.greenCount(), 180000);
    EXPECT_EQ(counter.redCount(), 512 * 512);
    EXPECT_EQ(mask.paintableTexelCount(), 512u * 512u);  // the quad covers all of UV space
}

TEST_F(PaintTest, PaintingADiscLowersGreenByItsTexelAreaAndClearRestoresIt) {
    world.Step(kStep);
    const int whole = counter.greenCount();
    const Vector2 centre{0.1f, -0.05f};
    const float radius = 0.1f;
    // The expected number is worked out from geometry alone, independent of the painting code. A
    // radius of 0.1 is 51.2 texels.
    const int disc = DiscTexels(512, centre, radius);
    ASSERT_GT(disc, 8000);  // about pi * 51.2^2

    // Returns the number of texels changed. The channel mask limits the write to green, which is
    // why red is still whole further down.
    EXPECT_EQ(mask.PaintSphere({centre.x, centre.y, 0}, radius, Color::clear, PaintGreen), disc);
    EXPECT_EQ(counter.greenCount(), whole);  // not refreshed yet
    // Enough steps for one refresh to fall among them, wherever the counter is in its interval.
    world.StepFrames(counter.refreshSteps, kStep);
    EXPECT_EQ(counter.greenCount(), whole - disc);
    EXPECT_EQ(counter.redCount(), whole);  // only green is removed

    // The same disc again changes nothing more.
    EXPECT_EQ(mask.PaintSphere({centre.x, centre.y, 0}, radius, Color::clear, PaintGreen), 0);

    mask.Clear();
    world.StepFrames(counter.refreshSteps, kStep);
    EXPECT_EQ(counter.greenCount(), whole);
}

TEST_F(PaintTest, BrushPaintsWhereItStandsEveryPhysicsStep) {
    SceneObject& clipper = world.CreateObject("clipper");
    auto& brush = clipper.AddComponent<PaintBrush>();
    brush.radius = 0.05f;
    clipper.transform().SetPosition({-0.2f, 0.2f, 0.01f});  // just off the surface
    // The brush paints in each of these steps without being called. Standing still it covers the
    // same texels again, so the total stays that of one disc.
    world.StepFrames(counter.refreshSteps, kStep);
    // A sphere of radius 0.05 whose centre is 0.01 off the plane cuts it in a circle of radius
    // sqrt(0.0025 - 0.0001), about 0.049. That is some 25 texels, or close to 2000 in the disc.
    const int first = DiscTexels(512, {-0.2f, 0.2f}, std::sqrt(0.05f * 0.05f - 0.01f * 0.01f));
    EXPECT_NEAR(512 * 512 - counter.greenCount(), first, first * 0.01);

    brush.painting = false;
    // Over unpainted fleece, so any paint laid while the brush is off would raise the count.
    clipper.transform().SetPosition({0.2f, 0.2f, 0});
    world.StepFrames(counter.refreshSteps, kStep);
    EXPECT_NEAR(512 * 512 - counter.greenCount(), first, first * 0.01);

    brush.painting = true;
    clipper.transform().SetPosition({3, 3, 3});  // nowhere near the mesh
    world.StepFrames(counter.refreshSteps, kStep);
    EXPECT_NEAR(512 * 512 - counter.greenCount(), first, first * 0.01);
}

TEST_F(PaintTest, BrushTargetsOnlyItsListAndEnabledMasks) {
    SceneObject& other = world.CreateObject("other");
    auto& otherMask = other.AddComponent<PaintableTexture>();
    otherMask.mesh = Mesh::Quad();
    otherMask.width = otherMask.height = 64;
    auto& otherCounter = other.AddComponent<ChannelCounter>();
    auto& brush = world.CreateObject("brush").AddComponent<PaintBrush>();
    // Stops the painting done by the world's steps only; Paint() called by hand below still works.
    brush.painting = false;
    brush.radius = 0.2f;

    brush.targets = {&otherMask};
    EXPECT_GT(brush.Paint(), 0);
    EXPECT_EQ(mask.PaintSphere({0, 0, 0}, 0.0f, Color::clear, PaintGreen), 0);  // a zero radius paints nothing

    // An empty list stands for every enabled mask. With the other object inactive that leaves the
    // fleece alone.
    brush.targets.clear();
    other.SetActive(false);
    // Both masks start whole again, so the strokes made above can't hide in the counts below.
    mask.Clear();
    otherMask.Clear();
    EXPECT_EQ(brush.Paint(), DiscTexels(512, {0, 0}, 0.2f));
    // Its object is inactive, so the count is asked for directly. All 64 * 64 = 4096 texels must
    // still be there.
    otherCounter.Refresh();
    EXPECT_EQ(otherCounter.greenCount(), 64 * 64);
}

TEST_F(PaintTest, PartialOpacityAndThresholdDecideWhatCounts) {
    // Lies between the two results below: green at 0.5 is above it and at 0.25 is not.
    counter.threshold = 0.3f;
    world.Step(kStep);
    mask.PaintSphere({0, 0, 0}, 0.1f, Color::clear, PaintGreen, 0.5f);  // green 1 -> 0.5, still counted
    counter.Refresh();
    EXPECT_EQ(counter.greenCount(), 512 * 512);
    mask.PaintSphere({0, 0, 0}, 0.1f, Color::clear, PaintGreen, 0.5f);  // 0.5 -> 0.25
    counter.Refresh();
    EXPECT_EQ(counter.greenCount(), 512 * 512 - DiscTexels(512, {0, 0}, 0.1f));
}

// Every kind of write between two refreshes, the counts checked against counting every texel.
TEST_F(PaintTest, CountsFollowEveryWriteAsAWholeRecountWould) {
    // Set before the mask texture is first used, and small because every texel is recounted after
    // each write.
    mask.width = mask.height = 64;
    world.Step(kStep);
    // The same texture object is used through to the end: the clear and both changes of size have
    // to work in place.
    Texture2D& texture = *mask.maskTexture();
    auto expectWholeCount = [&](const char* after) {
        // Refreshes first, so the counter has to notice by itself what was written since its last
        // refresh.
        counter.Refresh();
        std::array<int, 4> whole{};
        for (const Color& c : texture.GetPixels()) {
            // Strictly above: a channel equal to the threshold is not counted. The threshold is
            // read anew each time, as one of the writes changes it.
            for (int ch = 0; ch < 4; ++ch) whole[ch] += c[ch] > counter.threshold;
        }
        for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(counter.GetCount(ch), whole[ch]) << after << ", channel " << ch;
    };
    // The order matters, since each write starts from what the one before left behind. From "a
    // lower threshold" on the limit is 0.25, so the fill of (0.3, 0.6, 0.2, 1) counts in every
    // channel but blue. The two new sizes also change the totals, to 32 * 64 = 2048 and then 48 *
    // 16 = 768 texels.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"nothing", [] {}},
        {"a stroke", [&] { mask.PaintSphere({0.1f, 0.1f, 0}, 0.2f, Color::clear, PaintGreen | PaintBlue); }},
        {"pixels set without Apply", [&] { texture.SetPixel(3, 60, Color::clear); texture.SetPixel(40, 2, {1, 0, 1, 0}); }},
        {"a half-opacity stroke", [&] { mask.PaintSphere({-0.2f, 0, 0}, 0.3f, Color::clear, PaintRed, 0.5f); }},
        {"a lower threshold", [&] { counter.threshold = 0.25f; }},
        {"the same threshold", [&] { counter.threshold = 0.25f; }},
        {"a fill", [&] { texture.Fill({0.3f, 0.6f, 0.2f, 1}); }},
        {"every pixel at once", [&] { texture.SetPixels(std::vector<Color>(64 * 64, {0, 1, 0, 1})); }},
        {"a clear", [&] { mask.Clear(); }},
        {"a new size", [&] { texture.Reinitialize(32, 64, Color::black); }},
        {"another new size", [&] { texture.Reinitialize(48, 16, Color::white); }},
    };
    for (const auto& [name, write] : writes) {
        write();
        expectWholeCount(name);
    }
}

TEST(PaintSurfaceTest, RadiusIsInWorldUnitsOnAScaledMeshFromItsFilter) {
    World world;
    SceneObject& o = world.CreateObject("sheep");
    o.transform().SetLocalScale({2, 2, 2});
    o.transform().SetPosition({5, 0, 0});
    // The mask's own mesh is left unset, so it has to take the one from the filter.
    o.AddComponent<MeshFilter>().SetSharedMesh(Mesh::Quad());
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<Material>());
    auto& mask = o.AddComponent<PaintableTexture>();
    mask.width = mask.height = 128;
    world.Step(kStep);
    // Stepping the world has put the mask into the renderer's material under this property.
    EXPECT_EQ(renderer.sharedMaterial()->GetTexture("_PaintMask"), mask.maskTexture());

    // 0.2 world units on a quad scaled by 2 is 0.1 of its UV space.
    EXPECT_EQ(mask.PaintSphere({5, 0, 0}, 0.2f, Color::clear, PaintGreen), DiscTexels(128, {0, 0}, 0.1f));
}

TEST(PaintSurfaceTest, OnlyTexelsNearThePointOnACurvedMeshChange) {
    World world;
    SceneObject& o = world.CreateObject("ball");
    auto& mask = o.AddComponent<PaintableTexture>();
    mask.mesh = Mesh::Sphere();
    mask.width = mask.height = 256;
    // Of 65536 texels at least 51200 must lie on the ball; the bound is loose because the UV
    // layout need not fill the square.
    ASSERT_GT(mask.paintableTexelCount(), 256u * 200u);
    const Vector3 top{0, 0.5f, 0};
    int changed = mask.PaintSphere(top, 0.1f, Color::clear, PaintGreen);
    EXPECT_GT(changed, 0);
    const auto& pixels = mask.maskTexture()->GetPixels();
    int painted = 0;
    for (const Color& c : pixels) painted += c.g < 0.5f;
    // Counting the pixels themselves confirms the returned number: nothing was changed without
    // being reported.
    EXPECT_EQ(painted, changed);
    // A stroke at the far side reaches none of the same texels, and one in the air none at all.
    EXPECT_GT(mask.PaintSphere({0, -0.5f, 0}, 0.1f, Color::clear, PaintGreen), 0);
    // 1.5 above the top of a ball of radius 0.5, far more than the stroke's 0.1.
    EXPECT_EQ(mask.PaintSphere({0, 2, 0}, 0.1f, Color::clear, PaintGreen), 0);
}

TEST(PaintSurfaceTest, MeshWithoutUvsHasNothingToPaint) {
    World world;
    auto& mask = world.CreateObject("plain").AddComponent<PaintableTexture>();
    auto mesh = Mesh::Quad();
    // Without UVs no texel has a place on the surface, so even a radius that takes in the whole
    // quad changes nothing.
    mesh->uv.clear();
    mask.mesh = mesh;
    EXPECT_EQ(mask.paintableTexelCount(), 0u);
    EXPECT_EQ(mask.PaintSphere({0, 0, 0}, 1, Color::clear, PaintGreen), 0);
    auto& counter = mask.gameObject().AddComponent<ChannelCounter>();
    counter.Refresh();
    // The counter goes over the whole texture, not just the paintable texels, so an untouched mask
    // counts in full.
    EXPECT_EQ(counter.greenCount(), 512 * 512);
}

}  // namespace
