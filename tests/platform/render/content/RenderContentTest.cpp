/*
 * Checks that render components, materials, textures and sprites are read from scene files, and
 * that mistakes in them are reported precisely. The fixture registers the component readers; a
 * test then writes a JSON scene, loads it and inspects the components on the resulting objects. A
 * table of broken components drives the error tests, each expecting the scene file, the object,
 * the field and the wording of the problem. Shaped textures are checked by sampling single pixels.
 */
#include <ostream>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/content/RenderContent.h"
#include "tests/platform/fixtures/SceneFiles.h"

namespace {

using namespace platform;

// Stands in for a game class with a texture field (no engine component has one).
class Poster : public Component {
public:
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Sprite> picture;
    template <class D>
    static void Declare(D& d) {
        // The names given here are the keys a scene file uses; each is tied to the member that
        // receives the value.
        d.Field("texture", &Poster::texture).Field("picture", &Poster::picture);
    }
};

class RenderContentTest : public ::testing::Test {
protected:
    RenderContentTest() {
        // Registration must come before a scene is loaded, since the loader finds component types
        // by their registered names. It runs again for each test, so repeating it has to be
        // harmless.
        RegisterRenderContent();
        ComponentRegistry::Register<Poster>("Poster");
    }
    platform_fixtures::SceneFiles files;
};

TEST_F(RenderContentTest, RenderersAreTheEngineClassesWithWhatTheFileSets) {
    // Materials appear in two forms: an object with colour and shader, and a bare colour string.
    // The texture's colour is a list of three numbers.
    files.Write("scenes/Room.json", R"({"roots": [{"name": "Thing", "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Cube"}},
        {"type": "MeshRenderer", "fields": {"material": {"color": "#FF0000", "shader": "Unlit"}}},
        {"type": "Light", "fields": {"type": "Directional", "intensity": 2}},
        {"type": "Camera", "fields": {"orthographic": true, "depth": 3}},
        {"type": "Poster", "fields": {"texture": {"width": 2, "height": 3, "color": [0, 0, 1]}}}]},
        {"name": "Skin", "components": [
        {"type": "SkinnedMeshRenderer", "fields": {"mesh": "Sphere", "material": "#00FF00"}}]}]})");
    SceneObject& thing = files.Load("Room");

    MeshFilter* filter = thing.GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // GetComponent could also return a derived class; comparing typeid insists on exactly the
    // engine's own.
    EXPECT_EQ(typeid(*filter), typeid(MeshFilter));
    ASSERT_NE(filter->sharedMesh(), nullptr);
    // Comparing with a freshly made cube avoids fixing its vertex count here.
    EXPECT_EQ(filter->sharedMesh()->vertexCount(), Mesh::Cube()->vertexCount());

    MeshRenderer* renderer = thing.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(typeid(*renderer), typeid(MeshRenderer));
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->shader, "Unlit");
    EXPECT_EQ(renderer->sharedMaterial()->color(), Color(1, 0, 0, 1));

    Light* light = thing.GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, LightType::Directional);
    EXPECT_EQ(light->intensity, 2);

    Camera* camera = thing.GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->depth, 3);

    Poster* poster = thing.GetComponent<Poster>();
    ASSERT_NE(poster->texture, nullptr);
    EXPECT_EQ(poster->texture->width(), 2);
    // The last pixel of a 2 by 3 texture, so the colour filled it to the far corner; three numbers
    // mean an alpha of 1.
    EXPECT_EQ(poster->texture->GetPixel(1, 2), Color(0, 0, 1, 1));

    // The second root is found through the world, since Load returned the first one.
    SkinnedMeshRenderer* skin = files.world.Find("Skin")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->sharedMesh, nullptr);
    EXPECT_EQ(skin->sharedMesh->vertexCount(), Mesh::Sphere()->vertexCount());
    ASSERT_NE(skin->sharedMaterial(), nullptr);
    // A material given as a bare colour string keeps the default shader.
    EXPECT_EQ(skin->sharedMaterial()->shader, "Standard");
    EXPECT_EQ(skin->sharedMaterial()->color(), Color(0, 1, 0, 1));
}

// A ring covers the band between its inner and outer radius, a disc everything inside; the
// rest is transparent, with a soft edge a texel wide. A sprite is read as its texture is.
TEST_F(RenderContentTest, ShapedTexturesCoverOnlyTheirDiscOrRing) {
    // The ring's outer radius is half of 40, so 20 texels, and inner 0.5 makes the hole 10 texels
    // in radius. The band runs from 10 to 20.
    files.Write("scenes/Room.json", R"({"roots": [{"name": "Thing", "components": [
        {"type": "Poster", "fields": {
            "texture": {"width": 40, "height": 40, "color": "#FF0000", "shape": "Ring", "inner": 0.5},
            "picture": {"width": 20, "height": 20, "color": "#00FF00", "shape": "Disc"}}}]}]})");
    Poster* poster = files.Load("Room").GetComponent<Poster>();
    ASSERT_NE(poster->texture, nullptr);
    const Texture2D& ring = *poster->texture;
    EXPECT_EQ(ring.GetPixel(20, 20).a, 0) << "the hole";
    EXPECT_EQ(ring.GetPixel(20, 34).a, 1) << "the band, 14 texels out of 20";
    EXPECT_EQ(ring.GetPixel(20, 34).r, 1);
    // The corner is about 27.6 texels from the centre, well beyond the radius of 20.
    EXPECT_EQ(ring.GetPixel(0, 0).a, 0) << "outside the circle";
    // This texel's centre is about 19.5 from the middle, so the soft edge leaves its alpha between
    // 0 and 1.
    EXPECT_GT(ring.GetPixel(20, 39).a, 0) << "the outermost texels are partly covered";
    EXPECT_LT(ring.GetPixel(20, 39).a, 1);
    ASSERT_NE(poster->picture, nullptr);
    ASSERT_NE(poster->picture->texture, nullptr);
    EXPECT_EQ(poster->picture->texture->GetPixel(10, 10), Color(0, 1, 0, 1)) << "a disc has no hole";
    EXPECT_EQ(poster->picture->texture->GetPixel(0, 0).a, 0);
    // With no rect in the file, the sprite spans the whole width of its texture.
    EXPECT_EQ(poster->picture->rect.width, 20);
}

// A sprite renderer reads its picture as a sprite asset, with its tint and flips; unset fields keep
// the class's defaults, so a bare one draws nothing rather than a stray square.
TEST_F(RenderContentTest, SpriteRendererReadsItsPictureTintAndFlips) {
    // The colour has eight hex digits here, the last two being alpha; the second object sets no
    // fields at all.
    files.Write("scenes/Room.json", R"({"roots": [{"name": "Thing", "components": [
        {"type": "SpriteRenderer", "fields": {
            "sprite": {"width": 16, "height": 8, "color": "#0000FF", "shape": "Disc"},
            "color": "#FF000080", "flipX": true, "material": {"color": "#00FF00", "shader": "Unlit"}}}]},
        {"name": "Bare", "components": [{"type": "SpriteRenderer"}]}]})");
    SpriteRenderer* renderer = files.Load("Room").GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(typeid(*renderer), typeid(SpriteRenderer));
    ASSERT_NE(renderer->sprite, nullptr);
    ASSERT_NE(renderer->sprite->texture, nullptr);
    EXPECT_EQ(renderer->sprite->rect.width, 16);
    EXPECT_EQ(renderer->sprite->rect.height, 8);
    // The centre of a 16 by 8 texture lies within the disc, so it has the full colour.
    EXPECT_EQ(renderer->sprite->texture->GetPixel(8, 4), Color(0, 0, 1, 1));
    EXPECT_EQ(renderer->sprite->texture->GetPixel(0, 0).a, 0) << "the shape is honoured";
    EXPECT_EQ(renderer->color.r, 1);
    // Hex 80 is 128, so alpha is 128 / 255, about 0.502, compared with a tolerance because it is
    // not exact.
    EXPECT_NEAR(renderer->color.a, 128.0f / 255, 1e-3);
    EXPECT_TRUE(renderer->flipX);
    EXPECT_FALSE(renderer->flipY);
    ASSERT_NE(renderer->sharedMaterial(), nullptr) << "a renderer's material is read too";
    EXPECT_EQ(renderer->sharedMaterial()->shader, "Unlit");

    SpriteRenderer* bare = files.world.Find("Bare")->GetComponent<SpriteRenderer>();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->sprite, nullptr);
    EXPECT_EQ(bare->color, Color::white);
    EXPECT_FALSE(bare->flipX || bare->flipY);
}

// One broken component and the error it must cause. The scene name also serves as the file name
// and the test's name, so it must be unique and made of letters, digits or underscores.
struct LoaderError {
    const char* scene;
    const char* type;
    const char* fields;
    const char* field;    // where the error points
    const char* problem;  // part of what it says

    // GoogleTest finds this by argument type and prints the scene name for a parameter instead of
    // its raw bytes.
    friend void PrintTo(const LoaderError& e, std::ostream* out) { *out << e.scene; }
};

// Each row has a single mistake. The path in the fourth column starts with the component type and
// goes down into nested values; a bare colour string for a material is still reported under its
// color field. An inner radius of 1 is refused because it would leave a ring no band.
const LoaderError kLoaderErrors[] = {
    {"UnknownMesh", "MeshFilter", R"({"mesh": "Donut"})", "MeshFilter.mesh", "unknown primitive mesh 'Donut'"},
    {"MeshNotAName", "MeshFilter", R"({"mesh": 3})", "MeshFilter.mesh", "expected a primitive mesh name, got a whole number"},
    {"BadColour", "MeshRenderer", R"({"material": "#12"})", "MeshRenderer.material.color", "expected a colour"},
    {"BadMaterialColour", "LineRenderer", R"({"material": {"color": "red"}})", "LineRenderer.material.color",
     "expected a colour"},
    {"TextureNotAnObject", "Poster", R"({"texture": "white"})", "Poster.texture", "expected a texture as"},
    {"UnknownShape", "Poster", R"({"texture": {"shape": "Star"}})", "Poster.texture.shape", "unknown shape 'Star'"},
    {"RingWithoutHole", "Poster", R"({"texture": {"shape": "Ring", "inner": 1}})", "Poster.texture.inner",
     "a ring's inner radius is a fraction"},
    {"SpriteNotAnObject", "SpriteRenderer", R"({"sprite": "white"})", "SpriteRenderer.sprite", "expected a texture as"},
    {"FlipNotABool", "SpriteRenderer", R"({"flipY": "yes"})", "SpriteRenderer.flipY", "expected true or false"},
    {"UnknownLightType", "Light", R"({"type": "Sunny"})", "Light.type", "unknown name 'Sunny'"},
};

// Deriving from the content fixture gives each table row its own registered types and its own set
// of scene files.
class RenderLoaderErrorTest : public RenderContentTest, public ::testing::WithParamInterface<LoaderError> {};

TEST_P(RenderLoaderErrorTest, ErrorNamesTheSceneFileAndField) {
    const LoaderError& c = GetParam();
    // Wraps the row's type and fields in a scene holding one object, which the check below expects
    // to be named Thing.
    files.WriteComponent(c.scene, c.type, c.fields);
    ContentError e = files.LoadError(c.scene);
    // The full message is attached to each check, so a failure shows what the loader really said.
    EXPECT_EQ(e.file(), std::string("scenes/") + c.scene + ".json") << e.what();
    EXPECT_EQ(e.objectPath(), "Thing") << e.what();
    EXPECT_EQ(e.field(), c.field) << e.what();
    // Matching a part of the text lets the rest of the message change, such as a list of accepted
    // values.
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
}

// The lambda names each case after its scene, so a failing row can be recognised and run on its
// own.
INSTANTIATE_TEST_SUITE_P(Loaders, RenderLoaderErrorTest, ::testing::ValuesIn(kLoaderErrors),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
