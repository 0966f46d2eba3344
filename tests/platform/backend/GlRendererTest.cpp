/*
 * Renders small scenes through the GL backend and checks the colours of single pixels in the
 * resulting pictures. Tests build a world, call Render from the DrawingTest fixture, then use
 * AtWorldPoint to project a known world position to the pixel where it should show. The first
 * tests draw lit perspective scenes and accept loose colour ranges, while the later ones use
 * FlatView, whose fixed camera and white ambient light make exact colours predictable. Ambient
 * light lives in the static RenderSettings, so a test that wants another value sets it after
 * constructing its FlatView.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/backend/PngWriter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Files.h"
#include "tests/support/FixtureScenes.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/PngDecode.h"
#include "tests/support/TempFolder.h"

using namespace platform;
using namespace platform::testing;

#ifdef __SANITIZE_ADDRESS__
// No leak check in this program: stopping the threads of the software GL driver for the check
// now and then crashes the checker itself (at random, under load), failing a test that passed.
// Address and behaviour checks stay on; every other test program keeps the leak check.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

// The bounds are wide because shading changes the brightness of a red surface; what counts is that
// red clearly outweighs the other two channels.
bool Reddish(const Rgba8& c) { return c.r > 120 && c.g < 60 && c.b < 60; }

// The casts drop the fraction, giving the pixel that contains the projected point. Screen y counts
// up from the bottom of the picture, so the camera must project for the same picture size as the
// image passed in.
Rgba8 AtWorldPoint(const RgbaImage& image, const Camera& camera, const Vector3& world) {
    Vector3 screen = camera.WorldToScreenPoint(world);
    return image.AtScreenPoint(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

// Counts colours on every second pixel of every second row, keeping the top five bits of each
// channel so that tiny shading differences merge. For example 26, 26, 38 becomes 3, 3, 4 and is
// stored as 3 * 1024 + 3 * 32 + 4 = 3172. A blank picture gives 1.
size_t DistinctColours(const RgbaImage& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 2) {
        for (int x = 0; x < image.width; x += 2) {
            Rgba8 c = image.At(x, y);
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    }
    return colours.size();
}

class GlRendererTest : public DrawingTest {};

TEST_F(GlRendererTest, RedCubeShowsInThePngWhereItsCentreProjects) {
    RedCubeScene scene;
    scene.world.Step(1.0f / 60);
    RgbaImage frame = Render(scene.world, 320, 240);
    TempFolder temp("farm-backend");
    const std::string path = temp / "cube.png";
    std::string error;
    // The fatal assertions guard what follows: the bytes and the decoded image are used directly,
    // so the test must stop at the first step that failed.
    ASSERT_TRUE(PngWriter::Write(path, frame, &error)) << error;
    auto bytes = Files::ReadBytes(path);
    ASSERT_TRUE(bytes.Ok());
    auto decoded = DecodePng(bytes.Value(), &error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->width, 320);
    ASSERT_EQ(decoded->height, 240);

    EXPECT_GT(DistinctColours(*decoded), 3u) << "the picture is blank";
    Rgba8 atCube = AtWorldPoint(*decoded, *scene.camera, scene.cubeCentre);
    EXPECT_TRUE(Reddish(atCube)) << int(atCube.r) << "," << int(atCube.g) << "," << int(atCube.b);
    // Left of the cube the floor shows, grey.
    Rgba8 floor = AtWorldPoint(*decoded, *scene.camera, {-1.5f, 0, 0});
    // Red and green within 8 of each other make the floor neutral rather than lit by the cube's
    // colour, and red above 40 tells it from the background, whose red is 26.
    EXPECT_NEAR(floor.r, floor.g, 8);
    EXPECT_GT(floor.r, 40);
    // Above the floor's far edge there is only the background.
    Rgba8 sky = decoded->AtScreenPoint(160, 235);
    EXPECT_EQ(sky, (Rgba8{26, 26, 38, 255}));
}

}  // namespace

namespace {

TEST_F(GlRendererTest, FarmSceneDrawsItsBarnFieldAndHud) {
    FarmScene scene;
    // Thirty steps of a sixtieth advance the farm by half a second before the picture is taken.
    scene.world.StepFrames(30, 1.0f / 60);
    RgbaImage frame = Render(scene.world, 1280, 720);
    EXPECT_GT(DistinctColours(frame), 50u);
    Rgba8 barn = AtWorldPoint(frame, *scene.camera, scene.barnCentre);
    EXPECT_TRUE(Reddish(barn)) << int(barn.r) << "," << int(barn.g) << "," << int(barn.b);
}

}  // namespace

namespace {

// Sets the integers, keywords and queue of a standard material for a blend mode, as the
// game's material tool does (0 opaque, 1 cutout, 2 fade, 3 transparent).
void SetRenderMode(Material& m, int mode) {
    struct Row {
        int src, dst, zwrite;
        bool test, blend, premultiply;
        int queue;
    };
    // Indexed by mode without a range check, so mode must be 0 to 3. The -1 of the opaque row
    // means that the material sets no queue of its own.
    const Row rows[] = {{1, 0, 1, false, false, false, -1},
                        {1, 0, 1, true, false, false, 2450},
                        {5, 10, 0, false, true, false, 3000},
                        {1, 10, 0, false, false, true, 3000}};
    const Row& r = rows[mode];
    m.SetInt("_SrcBlend", r.src);
    m.SetInt("_DstBlend", r.dst);
    m.SetInt("_ZWrite", r.zwrite);
    // Each keyword is switched off as well as on, so a material that already had another mode
    // keeps no leftover keyword from it.
    r.test ? m.EnableKeyword("_ALPHATEST_ON") : m.DisableKeyword("_ALPHATEST_ON");
    r.blend ? m.EnableKeyword("_ALPHABLEND_ON") : m.DisableKeyword("_ALPHABLEND_ON");
    r.premultiply ? m.EnableKeyword("_ALPHAPREMULTIPLY_ON") : m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m.renderQueue = r.queue;
}

// An orthographic camera at the origin looking along +z over a 10 x 7.5 view, full white
// ambient light and no sun, so lit surfaces show their own colour.
struct FlatView {
    World world;
    // Refers to the camera that lives in world, so it is valid only as long as this view's world
    // is.
    Camera* camera = nullptr;

    FlatView() {
        // These settings are shared by the whole program, so the constructor sets both instead of
        // relying on what an earlier test left behind.
        RenderSettings::SetAmbientMode(AmbientMode::Flat);
        RenderSettings::SetAmbientLight(Color::white);
        camera = &AddCamera(world, Vector3::zero, {0, 0, 1}, Color::black);
        camera->orthographic = true;
        // The size is half the visible height: 2 * 3.75 = 7.5 units over 240 pixels gives 32
        // pixels per unit, and 320 / 32 = 10 units of width. World x = -3 therefore lands at pixel
        // 160 - 96 = 64.
        camera->orthographicSize = 3.75f;
    }

    MeshRenderer& Quad(const std::string& name, const Vector3& at, float size, std::shared_ptr<Material> m) {
        return AddShape(world, name, PrimitiveType::Quad, at, {size, size, 1}, std::move(m));
    }
    // The pixel of the 320 x 240 picture where a world point shows.
    Rgba8 At(const RgbaImage& image, const Vector3& p) const { return AtWorldPoint(image, *camera, p); }
};

// Compares each channel separately, so a failure names the one that is off. The default tolerance
// of 3 absorbs rounding, and alpha is not compared.
void ExpectColour(const Rgba8& actual, int r, int g, int b, int tolerance = 3) {
    EXPECT_NEAR(actual.r, r, tolerance) << "r";
    EXPECT_NEAR(actual.g, g, tolerance) << "g";
    EXPECT_NEAR(actual.b, b, tolerance) << "b";
}

struct RenderModeCase {
    const char* name;
    int mode;
    float alpha;
    int r, g, b;  // the colour seen where the red quad lies over the white one

    friend void PrintTo(const RenderModeCase& c, std::ostream* out) { *out << c.name; }
};

// TestWithParam would bring in a second ::testing::Test base beside the fixture's own, so the
// parameter comes from WithParamInterface alone.
class RenderModeTest : public DrawingTest, public ::testing::WithParamInterface<RenderModeCase> {};

TEST_P(RenderModeTest, RedQuadOverWhiteShowsTheModesBlend) {
    const RenderModeCase& c = GetParam();
    FlatView view;
    // The nearer, red quad is made first: only the render queue puts it after the white one.
    auto red = StandardMaterial(Color(1, 0, 0, c.alpha));
    // The cutoff lies between the two alphas of the cutout cases: 0.5 is dropped and 0.8 is kept.
    red->SetFloat("_Cutoff", 0.6f);
    SetRenderMode(*red, c.mode);
    view.Quad("Red", {0, 0, 1}, 4, red);
    view.Quad("White", {0, 0, 2}, 8, StandardMaterial(Color::white));
    RgbaImage image = Render(view.world);
    ExpectColour(view.At(image, {0, 0, 1}), c.r, c.g, c.b);
    // The red quad reaches x = 2 and the white one x = 4, so x = 3 sees white alone and proves
    // that the white quad was drawn.
    ExpectColour(view.At(image, {3, 0, 2}), 255, 255, 255);
}

// Fade at alpha 0.5 leaves 255 * 0.5 = 127.5, so 128, of the white's green and blue, while red
// sums back to 255. Transparent at 0.25 multiplies the red by alpha first and adds 0.75 of the
// white: 191 in green and blue, and 64 + 191 = 255 in red.
INSTANTIATE_TEST_SUITE_P(
    Modes, RenderModeTest,
    ::testing::Values(RenderModeCase{"OpaqueIgnoresAlpha", 0, 0.5f, 255, 0, 0},
                      RenderModeCase{"CutoutDropsBelowCutoff", 1, 0.5f, 255, 255, 255},
                      RenderModeCase{"CutoutKeepsAboveCutoff", 1, 0.8f, 255, 0, 0},
                      RenderModeCase{"FadeBlendsByAlpha", 2, 0.5f, 255, 128, 128},
                      RenderModeCase{"TransparentPremultiplies", 3, 0.25f, 255, 191, 191}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlRendererTest, BackFacesAreCulledUnlessTheMaterialTurnsCullingOff) {
    FlatView view;
    auto culled = StandardMaterial(Color::green);
    auto twoSided = StandardMaterial(Color::blue);
    twoSided->SetInt("_Cull", 0);
    // Turned half round, both quads show the camera their backs.
    view.Quad("Culled", {-2, 0, 1}, 2, culled).transform().SetEulerAngles({0, 180, 0});
    view.Quad("TwoSided", {2, 0, 1}, 2, twoSided).transform().SetEulerAngles({0, 180, 0});
    // Uses the same material as the culled quad but faces the camera, so the black expected there
    // must come from culling and not from a material that fails to draw.
    view.Quad("Facing", {0, 2, 1}, 1, culled);
    RgbaImage image = Render(view.world);
    ExpectColour(view.At(image, {-2, 0, 1}), 0, 0, 0);
    ExpectColour(view.At(image, {2, 0, 1}), 0, 0, 255);
    ExpectColour(view.At(image, {0, 2, 1}), 0, 255, 0);
}

struct LightCase {
    const char* name;
    Color lightColour;
    float intensity;
    int red;  // of a red face turned straight at the light, under ambient 0.3

    friend void PrintTo(const LightCase& c, std::ostream* out) { *out << c.name; }
};

class DirectionalLightTest : public DrawingTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(DirectionalLightTest, FaceTowardTheLightAddsItToTheAmbient) {
    const LightCase& c = GetParam();
    FlatView view;
    // Must follow the construction of FlatView, which sets the ambient light to white.
    RenderSettings::SetAmbientLight(Color(0.3f, 0.3f, 0.3f, 1));
    Light& sun = AddSun(view.world, Vector3::zero, c.intensity);  // shining along +z, onto the quad's front
    sun.color = c.lightColour;
    view.Quad("Red", {0, 0, 1}, 4, StandardMaterial(Color::red));
    RgbaImage image = Render(view.world);
    ExpectColour(view.At(image, {0, 0, 1}), c.red, 0, 0);
}

// Red is 255 * min(1, 0.3 + intensity * the light's red). Dark gives 76.5, so 77; half white gives
// 0.8 * 255 = 204; blue light has no red to add and stays at 77; full white reaches 1.3 and is
// clamped to 255.
INSTANTIATE_TEST_SUITE_P(Lights, DirectionalLightTest,
                         ::testing::Values(LightCase{"Dark", Color::white, 0, 77},
                                           LightCase{"HalfWhite", Color::white, 0.5f, 204},
                                           LightCase{"BlueAddsNoRed", Color::blue, 1, 77},
                                           LightCase{"FullSaturates", Color::white, 1, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlRendererTest, LightFromBehindLeavesOnlyTheAmbient) {
    FlatView view;
    RenderSettings::SetAmbientLight(Color(0.3f, 0.3f, 0.3f, 1));
    // Half a turn about y makes the sun shine along -z, onto the quad's back. The face the camera
    // sees must get nothing from it, not a negative amount: 0.3 * 255 gives 77.
    AddSun(view.world, {0, 180, 0});
    view.Quad("Red", {0, 0, 1}, 4, StandardMaterial(Color::red));
    ExpectColour(view.At(Render(view.world), {0, 0, 1}), 77, 0, 0);
}

TEST_F(GlRendererTest, CamerasDrawByDepthIntoTheirViewportsAndSkipMaskedLayers) {
    FlatView view;
    view.camera->backgroundColor = Color::blue;
    Camera& right = AddCamera(view.world, Vector3::zero, {0, 0, 1}, Color::green);
    // The higher depth draws this camera later. In the other order, the first camera's blue
    // background, which fills the whole picture, would cover the green half.
    right.depth = 1;
    right.rect = Rect(0.5f, 0, 0.5f, 1);
    SceneObject& hidden = view.Quad("Hidden", {-3, 0, 1}, 1, StandardMaterial(Color::red)).gameObject();
    hidden.SetLayer(8);
    // Clears bit 8 alone, so this camera still draws every layer except the one holding the hidden
    // quad.
    view.camera->cullingMask = ~(1 << 8);
    RgbaImage image = Render(view.world);
    ExpectColour(image.AtScreenPoint(40, 120), 0, 0, 255);
    ExpectColour(image.AtScreenPoint(280, 120), 0, 255, 0);
    // The quad would show at pixel x = 64, in the left half, which the second camera's viewport
    // starting at x = 160 does not touch. Blue here thus means that the mask worked.
    ExpectColour(view.At(image, {-3, 0, 1}), 0, 0, 255);
}

TEST_F(GlRendererTest, EmptyMaterialSlotShowsMagenta) {
    FlatView view;
    view.Quad("NoMaterial", {0, 0, 1}, 4, nullptr);
    ExpectColour(view.At(Render(view.world), {0, 0, 1}), 255, 0, 255);
}

TEST_F(GlRendererTest, MainTextureRowZeroIsAtTheBottomAndUIncreasesToTheRight) {
    FlatView view;
    auto texture = std::make_shared<Texture2D>(2, 2);
    // Point filtering keeps the four texels as flat squares. On a quad 4 units wide each covers 2
    // units, so the samples at -1 and 1 fall on texel centres.
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, Color::red);
    texture->SetPixel(1, 0, Color::green);
    texture->SetPixel(0, 1, Color::blue);
    texture->SetPixel(1, 1, Color::white);
    auto m = StandardMaterial(Color::white);
    m->SetMainTexture(texture);
    view.Quad("Textured", {0, 0, 1}, 4, m);
    RgbaImage image = Render(view.world);
    ExpectColour(view.At(image, {-1, -1, 1}), 255, 0, 0);
    ExpectColour(view.At(image, {1, -1, 1}), 0, 255, 0);
    ExpectColour(view.At(image, {-1, 1, 1}), 0, 0, 255);
    ExpectColour(view.At(image, {1, 1, 1}), 255, 255, 255);

    // A change shows once applied.
    texture->Fill(Color::black);
    texture->Apply();
    ExpectColour(view.At(Render(view.world), {1, 1, 1}), 0, 0, 0);
}

TEST_F(GlRendererTest, EditedMeshIsDrawnAgainFromItsNewVertices) {
    FlatView view;
    MeshRenderer& r = view.Quad("Moving", {0, 0, 1}, 2, StandardMaterial(Color::red));
    // Copies the mesh that Mesh::Quad() returns, so moving the vertices below does not change that
    // original for its other users.
    auto mesh = std::make_shared<Mesh>(*Mesh::Quad());
    r.GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    // Drawing once before the edit matters: the second picture then shows that a mesh already
    // drawn picks up its new vertices.
    ExpectColour(view.At(Render(view.world), {0, 0, 1}), 255, 0, 0);
    for (Vector3& v : mesh->vertices) v.x += 1.5f;  // 3 world units at scale 2
    mesh->MarkModified();
    RgbaImage image = Render(view.world);
    // The moved quad spans x = 2 to 4, so its old place must show the black background.
    ExpectColour(view.At(image, {0, 0, 1}), 0, 0, 0);
    ExpectColour(view.At(image, {3, 0, 1}), 255, 0, 0);
}

TEST_F(GlRendererTest, SpritesLinesAndParticlesShowWhereTheyAre) {
    FlatView view;
    auto texture = std::make_shared<Texture2D>(4, 4, Color::white);
    SceneObject& spriteObject = view.world.CreateObject("Sprite");
    spriteObject.transform().SetPosition({-3, 2, 1});
    auto& sprite = spriteObject.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4);  // one world unit
    sprite.color = Color::yellow;

    auto& line = view.world.CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-4, -2, 1}, {4, -2, 1}});
    line.startWidth = line.endWidth = 0.5f;
    line.startColor = Color::red;
    line.endColor = Color::blue;

    SceneObject& emitter = view.world.CreateObject("Sparks");
    emitter.transform().SetPosition({3, 2, 1});
    auto& particles = emitter.AddComponent<ParticleSystem>();
    // With automatic play off, the five particles emitted by hand are the ones to show. Zero speed
    // keeps them at the emitter, where the picture is sampled.
    particles.playOnAwake = false;
    particles.startSpeed = 0;
    particles.startSize = 1;
    particles.startColor = Color::cyan;
    particles.Emit(5);

    RgbaImage image = Render(view.world);
    ExpectColour(view.At(image, {-3, 2, 1}), 255, 235, 4, 25);
    // Each sample lies half a unit inside an end of the 8-unit line, a sixteenth of the way along.
    // A linear fade gives about 239 of the near colour and 16 of the far one, within the bounds of
    // 200 and 40.
    Rgba8 start = view.At(image, {-3.5f, -2, 1}), end = view.At(image, {3.5f, -2, 1});
    EXPECT_GT(start.r, 200);
    EXPECT_LT(start.b, 40);
    EXPECT_GT(end.b, 200);
    EXPECT_LT(end.r, 40);
    Rgba8 spark = view.At(image, {3, 2, 1});
    EXPECT_GT(spark.g, 150);
    EXPECT_GT(spark.b, 150);
    EXPECT_LT(spark.r, 40);
    // Between the three, nothing.
    ExpectColour(view.At(image, {0, 1, 1}), 0, 0, 0);
}

}  // namespace
