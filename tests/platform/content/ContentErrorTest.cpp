/*
 * Loads deliberately broken content and checks that the ContentError thrown names the file, object
 * path, field and problem. A table drives two parameterised tests: one reads the scene through the
 * catalogue and inspects the error, the other loads it into a world that already has a scene and
 * checks that nothing changed. The remaining tests cover errors that cross from one file into
 * another, the catalogue's state after a failure, and references that data assets may not hold.
 * Content types have to be registered before a catalogue is used, which the tests without the
 * fixture do themselves.
 */
#include <gtest/gtest.h>

#include "fixtures/TestContent.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/content/ContentError.h"
#include "platform/core/World.h"

namespace contenttest {
namespace {

// One broken scene and its expected error. The file is the one at fault, which differs from the
// scene's own file when the error lies in a template or asset it refers to: ErrBrokenTemplate
// expects templates/Broken.json.
struct ErrorCase {
    const char* scene;
    const char* file;
    const char* objectPath;
    const char* field;
    // Only a part of the expected problem text, so a row can leave out details such as the JSON
    // library's own wording.
    const char* problem;

    // GoogleTest finds this by argument lookup and prints the scene's name for a failing case
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.scene; }
};

// Each broken scene file and what its error must name.
const ErrorCase kCases[] = {
    {"ErrNotJson", "scenes/ErrNotJson.json", "", "", "not valid JSON"},
    {"ErrUnknownComponent", "scenes/ErrUnknownComponent.json", "Farm/Pen", "components[0]", "unknown component type 'Goat'"},
    {"ErrUnknownField", "scenes/ErrUnknownField.json", "Farm/Pen", "Sheep.shaveTiem", "unknown field of Sheep"},
    {"ErrUnknownKey", "scenes/ErrUnknownKey.json", "Farm/Pen", "childs", "unknown key"},
    {"ErrMissingObject", "scenes/ErrMissingObject.json", "Farm/Pen", "Sheep.pen", "no object at path 'Farm/Nowhere'"},
    {"ErrMissingComponent", "scenes/ErrMissingComponent.json", "Farm/Pen", "Sheep.farmer",
     "object 'Farm/Gate' has no Farmer component"},
    {"ErrMissingTemplate", "scenes/ErrMissingTemplate.json", "Farm/Pen", "Sheep.lambPrefab",
     "template 'templates/Nope.json' not found"},
    {"ErrMissingAsset", "scenes/ErrMissingAsset.json", "Farm/Pen", "Sheep.product",
     "data asset 'resources/Items/Nope.json' not found"},
    {"ErrWrongKind", "scenes/ErrWrongKind.json", "Farm/Pen", "Sheep.product",
     "'resources/Items/Fibres.json' is GroupData, not ItemData"},
    {"ErrWrongType", "scenes/ErrWrongType.json", "Farm/Pen", "Sheep.shaveTime", "expected a number, got a string"},
    {"ErrWrongEnum", "scenes/ErrWrongEnum.json", "Farm/Pen", "Sheep.mood", "unknown name 'Angry'"},
    {"ErrNotWhole", "scenes/ErrNotWhole.json", "Farm/Pen", "Sheep.counts[1]", "expected a whole number, got 2.5"},
    {"ErrOutOfRange", "scenes/ErrOutOfRange.json", "Farm/Pen", "Sheep.wool", "out of range"},
    {"ErrLayer", "scenes/ErrLayer.json", "Farm/Pen", "layer", "a layer is 0 to 31"},
    {"ErrMissingTarget", "scenes/ErrMissingTarget.json", "Farm/Pen", "Sheep.sheepShaved[0].target",
     "no object at path 'Farm/Barn'"},
    {"ErrUnknownOperation", "scenes/ErrUnknownOperation.json", "Farm/Pen", "Sheep.sheepShaved[0].op",
     "object 'Farm/Gate' has no operation 'Shave'"},
    {"ErrWrongArgument", "scenes/ErrWrongArgument.json", "Farm/Pen", "Sheep.sheepShaved[0].arg",
     "operation 'Shave' takes an int, given a string"},
    // Inside a referenced file: that file is named, and where it was referenced from.
    {"ErrBrokenTemplate", "templates/Broken.json", "Broken/Child", "Sheep.wool", "expected a whole number"},
    {"ErrBrokenAsset", "resources/Broken/BadPrice.json", "", "price", "expected a whole number"},
    // A number beyond a double, which the JSON library refuses: named where it is read.
    {"ErrHugeNumber", "scenes/ErrHugeNumber.json", "Farm/Pen", "Sheep.shaveTime", "the number is out of range"},
    {"ErrHugeWhole", "scenes/ErrHugeWhole.json", "Farm/Pen", "Sheep.counts[1]", "the number is out of range"},
    {"ErrHugePosition", "scenes/ErrHugePosition.json", "Farm/Pen", "transform.position[1]",
     "the number is out of range"},
    {"ErrHugeArgument", "scenes/ErrHugeArgument.json", "Farm/Pen", "Sheep.sheepShaved[0].arg",
     "the number is out of range"},
    {"ErrHugeOverride", "scenes/ErrHugeOverride.json", "Farm/Pen", "overrides[0].Lamb.age",
     "the number is out of range"},
    {"ErrHugeInTemplate", "templates/Huge.json", "Huge/Child", "Sheep.range[1]", "the number is out of range"},
    {"ErrHugeInAsset", "resources/Broken/HugePrice.json", "", "price", "the number is out of range"},
    {"ErrHugeNotJson", "scenes/ErrHugeNotJson.json", "", "", "not valid JSON"},
    // Any other exception of the JSON library, from a field read by hand.
    {"ErrHandRead", "scenes/ErrHandRead.json", "Farm/Post", "Signpost.label.text", "malformed value: "},
};

// The fixture supplies the catalogue and the world. It is already a test class, so only the
// parameter interface is added; TestWithParam would bring in a second test base.
class ContentErrorTest : public ContentFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentErrorTest, ErrorNamesFileObjectPathAndField) {
    const ErrorCase& c = GetParam();
    try {
        catalogue.Scene(c.scene);
        // Reached only when no error was thrown. FAIL records the failure and returns from the
        // test. An exception of another type is not caught below and fails the test as well.
        FAIL() << c.scene << " loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_EQ(e.file(), c.file) << e.what();
        EXPECT_EQ(e.objectPath(), c.objectPath) << e.what();
        EXPECT_EQ(e.field(), c.field) << e.what();
        // Searched for as a substring, while file, path and field above must match exactly.
        EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
        // The message carries all of it.
        std::string text = e.what();
        EXPECT_NE(text.find(c.file), std::string::npos) << text;
        EXPECT_NE(text.find(c.objectPath), std::string::npos) << text;
        EXPECT_NE(text.find(c.field), std::string::npos) << text;
    }
}

TEST_P(ContentErrorTest, FailedLoadLeavesTheWorldAsItWas) {
    // The world finds scenes by name through the catalogue, so this must come before the first
    // load.
    catalogue.Attach(world);
    ASSERT_TRUE(world.LoadSceneNow("Meadow"));
    // Kept so that the checks below can tell whether this very object survived; a scene that was
    // torn down and loaded again could have the same name and object count.
    platform::Ref<platform::SceneObject> meadow = world.Find("Meadow");
    size_t objects = world.objectCount();

    // The immediate load has to find the error before it removes the current scene, or the world
    // would be left empty or half built.
    EXPECT_THROW(world.LoadSceneNow(GetParam().scene), platform::ContentError);
    EXPECT_TRUE(meadow);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(world.activeSceneName(), "Meadow");
    // The deferred load reports the error at the call, not in a later step. The Step that follows
    // gives any switch still pending the chance to happen, and Meadow must remain active.
    EXPECT_THROW(world.LoadScene(GetParam().scene), platform::ContentError);
    world.Step(0.02f);
    EXPECT_EQ(world.activeSceneName(), "Meadow");
    EXPECT_TRUE(meadow);
}

// Scene names serve as test names, so each row needs its own, made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(BrokenScenes, ContentErrorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(ContentErrorReferenceTest, ErrorInsideAReferencedFileSaysWhereItWasReferenced) {
    RegisterTestContent();
    platform::ContentCatalogue catalogue(FixtureRoot());
    try {
        catalogue.Scene("ErrBrokenTemplate");
        FAIL();
    } catch (const platform::ContentError& e) {
        // The error itself names the template; this second text leads back to the scene, object
        // and field that asked for it.
        EXPECT_EQ(e.referencedFrom(), "scenes/ErrBrokenTemplate.json, object 'Farm/Pen', field 'Sheep.lambPrefab'");
    }
}

TEST(ContentErrorReferenceTest, ErrorInsideAnotherModulesAssetFileNamesThatFile) {
    RegisterTestContent();
    platform::ContentCatalogue catalogue(FixtureRoot());
    // Built by hand to act as the place being read, so ReadField can be called directly without
    // loading a scene.
    platform::ReadContext ctx(catalogue, "scenes/Song.json");
    ctx.SetObjectPath("Choir");
    // Held in a variable to the end of the test, so both reads below take place inside this field.
    auto scope = ctx.Field("Sheep.tune");
    try {
        platform::ReadField<std::shared_ptr<const Tune>>(nlohmann::json("tunes/Bad.json"), ctx);
        FAIL();
    } catch (const platform::ContentError& e) {
        // The tune file was found but its content is bad, so the error names that file and the
        // field in it, and the place in the scene becomes the reference.
        EXPECT_EQ(e.file(), "tunes/Bad.json");
        EXPECT_EQ(e.field(), "notes[1]");
        EXPECT_EQ(e.referencedFrom(), "scenes/Song.json, object 'Choir', field 'Sheep.tune'");
    }
    try {
        platform::ReadField<std::shared_ptr<const Tune>>(nlohmann::json("tunes/None.json"), ctx);
        FAIL();
    } catch (const platform::ContentError& e) {
        // Here the tune file does not exist, so the fault lies with the reference: the error names
        // the scene file and the field holding the path.
        EXPECT_EQ(e.file(), "scenes/Song.json");
        EXPECT_EQ(e.field(), "Sheep.tune");
        EXPECT_EQ(e.problem(), "tune 'tunes/None.json' not found");
    }
}

TEST(ContentErrorReferenceTest, FailedLoadForgetsWhatItHadRead) {
    RegisterTestContent();
    platform::ContentCatalogue catalogue(FixtureRoot());
    // The counter is shared by the whole process and other tests may have raised it, so only
    // differences from this value are compared.
    int before = picturesLoaded;
    EXPECT_THROW(catalogue.Scene("ErrAfterPicture"), platform::ContentError);
    // One more picture shows that the load got as far as reading it before failing; without that,
    // the second attempt would say nothing about what was kept.
    EXPECT_EQ(picturesLoaded, before + 1);
    // Nothing of the failed load was kept: the picture is read again, and the scene fails again.
    EXPECT_THROW(catalogue.Scene("ErrAfterPicture"), platform::ContentError);
    EXPECT_EQ(picturesLoaded, before + 2);
}

TEST(ContentErrorReferenceTest, DataAssetsCannotReferToSceneObjects) {
    // Checked where the field is read: an object path in an asset has no tree to resolve in.
    RegisterTestContent();
    platform::ContentCatalogue catalogue(FixtureRoot());
    // The context names a file under resources, which makes it a data asset, and no object path is
    // set because an asset has no objects.
    platform::ReadContext ctx(catalogue, "resources/x.json");
    auto scope = ctx.Field("pen");
    try {
        // The value looks like an ordinary object path and would be a valid form in a scene; it is
        // refused because of where it is read.
        platform::ReadField<platform::Ref<platform::SceneObject>>(nlohmann::json("Farm/Pen"), ctx);
        FAIL();
    } catch (const platform::ContentError& e) {
        EXPECT_EQ(e.field(), "pen");
        EXPECT_NE(e.problem().find("cannot refer to scene objects"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace contenttest
