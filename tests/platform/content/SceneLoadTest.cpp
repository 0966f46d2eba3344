/*
 * Loads scenes by name into a World and checks the objects, field values, references and bound
 * event calls that result. Most tests start with LoadFarm, which attaches the inherited catalogue
 * to the inherited world, loads "Farm" and keeps pointers to the objects inspected most. Other
 * tests cover scene lookup, replacing one scene with another, unknown names and a catalogue that
 * is destroyed before its world. Attach has to come before a load, because a world finds no scenes
 * by name until then.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "fixtures/TestContent.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"

namespace contenttest {
namespace {

using platform::SceneObject;

class SceneLoadTest : public ContentFixture {
protected:
    // Attach comes first so that the world can resolve "Farm". The return type must be void
    // because the ASSERT macros return without a value.
    void LoadFarm() {
        catalogue.Attach(world);
        ASSERT_TRUE(world.LoadSceneNow("Farm"));
        farm = world.Find("Farm");
        ASSERT_NE(farm, nullptr);
        pen = &farm->transform().Find("Pen")->gameObject();
        sheep = pen->GetComponent<Sheep>();
        ASSERT_NE(sheep, nullptr);
    }
    // The path starts below the Farm root, as in "Gate". The result of Find is dereferenced
    // unchecked, so the path must exist in the scene.
    SceneObject* Child(const char* path) const { return &farm->transform().Find(path)->gameObject(); }

    // Plain pointers into the loaded scene. They are valid only while Farm stays loaded, so a test
    // that replaces the scene must look objects up again.
    SceneObject* farm = nullptr;
    SceneObject* pen = nullptr;
    Sheep* sheep = nullptr;
};

TEST_F(SceneLoadTest, ObjectsTakeNameTagLayerActiveAndPoseFromTheFile) {
    LoadFarm();
    EXPECT_EQ(pen->tag, "Pen");
    EXPECT_EQ(pen->layer(), 4);
    EXPECT_EQ(farm->tag, "Untagged");
    EXPECT_EQ(pen->transform().localPosition(), platform::Vector3(1, 2, 3));
    EXPECT_EQ(pen->transform().localScale(), platform::Vector3(2, 2, 2));
    // The angle is read back through a quaternion, which rounds, so it is compared with a
    // tolerance.
    EXPECT_NEAR(pen->transform().localRotation().eulerAngles().y, 90, 1e-3);
    // Children keep a fixed order: Pen is at index 0 and Lamb at index 3.
    ASSERT_EQ(farm->transform().childCount(), 4);
    EXPECT_EQ(farm->transform().GetChild(0)->gameObject().name, "Pen");
    EXPECT_EQ(farm->transform().GetChild(3)->gameObject().name, "Lamb");

    auto roots = world.roots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->name, "Sky");
    // An inactive root is still built and still listed among the roots.
    EXPECT_FALSE(roots[1]->activeSelf());
    EXPECT_EQ(roots[1]->tag, "Weather");
}

TEST_F(SceneLoadTest, FieldValuesOfEveryKindAreSet) {
    LoadFarm();
    EXPECT_FLOAT_EQ(sheep->shaveTime, 2.5f);
    EXPECT_EQ(sheep->wool, 7);
    EXPECT_TRUE(sheep->sleepy);
    EXPECT_EQ(sheep->title, "Dolly");
    EXPECT_EQ(sheep->mood, Mood::Busy);   // by name
    EXPECT_EQ(sheep->size, Size::Large);  // by number
    EXPECT_EQ(sheep->offset, platform::Vector3(0.5f, 0, -1));
    EXPECT_NEAR(sheep->facing.eulerAngles().y, 180, 1e-3);
    EXPECT_FLOAT_EQ(sheep->tint.r, 1.0f);
    // Channels are fractions of 255, so 128 becomes about 0.502 and the alpha of 64 about 0.251.
    EXPECT_FLOAT_EQ(sheep->tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(sheep->tint.b, 0.0f);
    EXPECT_FLOAT_EQ(sheep->tint.a, 64 / 255.0f);
    ASSERT_EQ(sheep->growth.length(), 2u);
    EXPECT_FLOAT_EQ(sheep->growth[1].value, 10);
    EXPECT_FLOAT_EQ(sheep->growth[1].inTangent, 2);
    // JSON has no number for infinity, yet the outgoing tangent must arrive as one.
    EXPECT_EQ(sheep->growth[1].outTangent, std::numeric_limits<float>::infinity());
    EXPECT_EQ(sheep->counts, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(sheep->range, (std::array<float, 2>{0.25f, 4}));
    EXPECT_EQ(sheep->flags, (std::vector<bool>{true, false, true}));
    // The picture and the tune are separate assets, so the field holds a pointer to a loaded
    // object and the check looks inside it.
    ASSERT_NE(sheep->picture, nullptr);
    EXPECT_EQ(sheep->picture->file, "pictures/dolly.png");
    ASSERT_NE(sheep->tune, nullptr);
    EXPECT_EQ(sheep->tune->notes, (std::vector<int>{1, 5, 3}));
}

TEST_F(SceneLoadTest, UnsetFieldsKeepTheirDefaultsAndEnabledFalseDisables) {
    LoadFarm();
    // The Farmer object carries a Sheep as well as a Farmer. This Sheep sets few fields, so
    // shaveTime shows the default 1.5 where the one in Pen has 2.5 from the file.
    Sheep* idle = Child("Farmer")->GetComponent<Sheep>();
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->enabled());
    EXPECT_FLOAT_EQ(idle->shaveTime, 1.5f);
    EXPECT_EQ(idle->tint, platform::Color::white);
    EXPECT_TRUE(sheep->enabled());
}

TEST_F(SceneLoadTest, ReferencesResolveToObjectsAndComponentsOfTheLoadedScene) {
    LoadFarm();
    // Compares addresses, so a reference to a different object with the same name would fail.
    EXPECT_EQ(sheep->pen.get(), Child("Gate"));
    EXPECT_NE(Child("Gate")->GetComponent<Marker>(), nullptr);  // a component class without fields
    EXPECT_EQ(sheep->farmer.get(), Child("Farmer")->GetComponent<Farmer>());
    ASSERT_EQ(sheep->gates.size(), 3u);
    EXPECT_EQ(sheep->gates[0].get(), Child("Gate"));
    // An empty reference keeps its slot in the list, so the entry after it stays at index 2.
    EXPECT_FALSE(sheep->gates[1]);
    EXPECT_EQ(sheep->gates[2].get(), world.roots()[1]);  // an inactive root
    // A Ref<Sheep> takes a subclass component.
    Farmer* farmer = Child("Farmer")->GetComponent<Farmer>();
    EXPECT_EQ(farmer->favourite.get(), Child("Lamb")->GetComponent<Lamb>());
    EXPECT_EQ(Child("Lamb")->GetComponent<Lamb>()->wool, 1);  // inherited field
}

TEST_F(SceneLoadTest, DataAssetAndTemplateReferencesAreSharedWithTheCatalogue) {
    LoadFarm();
    ASSERT_NE(sheep->product, nullptr);
    EXPECT_EQ(sheep->product->id, "wool");
    // Loading the asset by path after the scene gives the very object that the scene refers to, so
    // scene and catalogue share one instance.
    EXPECT_EQ(sheep->product, catalogue.Load<ItemData>("resources/Items/Wool.json"));
    ASSERT_EQ(sheep->costs.size(), 2u);
    EXPECT_EQ(sheep->costs[0].item, sheep->product);
    EXPECT_EQ(sheep->costs[0].quantity, 2);
    // An entry without an item is still kept, along with its quantity of 5.
    EXPECT_EQ(sheep->costs[1].item, nullptr);
    EXPECT_EQ(sheep->costs[1].quantity, 5);
    ASSERT_NE(sheep->lambPrefab, nullptr);
    EXPECT_EQ(sheep->lambPrefab, catalogue.Template("templates/Lamb.json"));
    EXPECT_EQ(sheep->lambPrefab->root.name, "Lamb");
}

// The list holds six calls: one greets the farmer and five reach the sheep, in the order checked
// here.
TEST_F(SceneLoadTest, BoundEventListCallsEachOperationWithItsArgument) {
    LoadFarm();
    Farmer* farmer = Child("Farmer")->GetComponent<Farmer>();
    sheep->sheepShaved.Invoke();
    EXPECT_EQ(farmer->greeted, 1);
    EXPECT_EQ(sheep->calls, (std::vector<std::string>{"Shave(3)", "Grow(2.000000)", "Rename(Molly)", "Sleep(false)",
                                                      "Follow(Gate)"}));
    // Invoking again calls again; a list with an argument of its own calls its bound operation.
    sheep->sheepShaved.Invoke();
    EXPECT_EQ(farmer->greeted, 2);
    // calls only grows, and two invocations have left ten entries, so it is emptied before the
    // next list is tried.
    sheep->calls.clear();
    // The event passes 12, but the bound operation takes no argument and is recorded as plain
    // "Bleat()".
    sheep->woolCounted.Invoke(12);
    EXPECT_EQ(sheep->calls, (std::vector<std::string>{"Bleat()"}));
    // An operation a subclass inherits from its base's declaration.
    EXPECT_EQ(Child("Lamb")->GetComponent<Lamb>()->calls, (std::vector<std::string>{"Shave(1)"}));
}

TEST_F(SceneLoadTest, DeclaredOperationsAreCallableByNameAsAnimationEventsCallThem) {
    LoadFarm();
    // The return value tells whether the component's class has an operation of that name. Marker
    // has none, so the third call returns false and the sheep records only two calls.
    EXPECT_TRUE(platform::Operations::Invoke(*sheep, "Rename", std::string("Polly")));
    EXPECT_TRUE(platform::Operations::Invoke(*sheep, "Grow", 1.5f));
    EXPECT_FALSE(platform::Operations::Invoke(*Child("Gate")->GetComponent<Marker>(), "Rename", std::string("x")));
    EXPECT_EQ(sheep->calls, (std::vector<std::string>{"Rename(Polly)", "Grow(1.500000)"}));
}

TEST_F(SceneLoadTest, BoundCallToADestroyedTargetIsSkipped) {
    LoadFarm();
    // No Step follows, so the call must be skipped as soon as Destroy has been called and not only
    // once the frame has ended.
    world.Destroy(*Child("Farmer"));
    sheep->sheepShaved.Invoke();
    // Six calls are bound and one of them belongs to the farmer, which leaves five.
    EXPECT_EQ(sheep->calls.size(), 5u);  // the farmer's call is gone, the sheep's remain
}

TEST_F(SceneLoadTest, CatalogueListsScenesAndTheWorldAsksIt) {
    auto names = catalogue.SceneNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Farm"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Meadow"), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_TRUE(catalogue.SceneExists("Meadow"));
    EXPECT_FALSE(catalogue.SceneExists("Desert"));
    // Joined to the scenes folder, this text would lead back to Farm's own file. A scene is known
    // by its name and not by a path, so it must be refused.
    EXPECT_FALSE(catalogue.SceneExists("../scenes/Farm"));

    // The catalogue already knows Meadow, but the world does not ask it until Attach.
    EXPECT_FALSE(world.SceneExists("Meadow"));
    catalogue.Attach(world);
    EXPECT_TRUE(world.SceneExists("Meadow"));
    EXPECT_FALSE(world.SceneExists("Desert"));
}

TEST_F(SceneLoadTest, ScenesInSubfoldersAreFoundByTheirFileName) {
    auto names = catalogue.SceneNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Orchard"), names.end());
    EXPECT_EQ(std::count(names.begin(), names.end(), "Meadow"), 1) << "each name once";
    EXPECT_FALSE(catalogue.SceneExists("grouped/Orchard")) << "the folder is no part of the name";
    catalogue.Attach(world);
    ASSERT_TRUE(world.LoadSceneNow("Orchard"));
    EXPECT_NE(world.Find("Orchard"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "Orchard");
    ASSERT_TRUE(world.LoadSceneNow("Meadow"));
    // Two files are called Meadow, one of them in a subfolder. The name is listed once, and
    // loading it must not bring in the object of the file in the subfolder.
    EXPECT_EQ(world.Find("Shadowed"), nullptr) << "a scene directly in scenes/ comes first";
}

TEST_F(SceneLoadTest, LoadingASceneByNameReplacesThePreviousSceneAndKeepsSurvivors) {
    LoadFarm();
    SceneObject& keeper = world.CreateObject("Keeper");
    world.DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, which makes the end of the old scene
    // visible. The plain farm pointer could not be tested that way.
    platform::Ref<SceneObject> oldFarm = farm;
    EXPECT_EQ(world.activeSceneName(), "Farm");

    // LoadScene only requests the change, and the Step that follows carries it out. LoadSceneNow,
    // used elsewhere, takes effect before it returns.
    ASSERT_TRUE(world.LoadScene("Meadow"));  // at the end of the frame
    world.Step(0.02f);
    EXPECT_EQ(world.activeSceneName(), "Meadow");
    EXPECT_FALSE(oldFarm);
    EXPECT_NE(world.Find("Meadow"), nullptr);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    // Meadow's root and the keeper make two, so both of Farm's roots, including Sky, are gone.
    EXPECT_EQ(world.roots().size(), 2u);

    // Loaded again, the scene is built afresh from the same definition.
    ASSERT_TRUE(world.LoadSceneNow("Farm"));
    EXPECT_EQ(world.activeSceneName(), "Farm");
    EXPECT_EQ(world.Find("Meadow"), nullptr);
    Sheep* again = world.Find("Farm")->transform().Find("Pen")->gameObject().GetComponent<Sheep>();
    // The reference must lead to the Gate of the new Farm and not to the one destroyed earlier.
    EXPECT_EQ(again->pen.get(), &world.Find("Farm")->transform().Find("Gate")->gameObject());
}

TEST_F(SceneLoadTest, AnUnknownSceneNameFailsWithoutTouchingTheWorld) {
    LoadFarm();
    platform::LogCapture log;
    // The world reports an unknown scene by returning false and logging an error, while asking the
    // catalogue directly throws.
    EXPECT_FALSE(world.LoadSceneNow("Desert"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Scene 'Desert'"));
    EXPECT_EQ(world.activeSceneName(), "Farm");
    EXPECT_NE(world.Find("Farm"), nullptr);
    EXPECT_THROW(catalogue.Scene("Desert"), platform::ContentError);
}

TEST_F(SceneLoadTest, AWorldOutlivingItsCatalogueFindsNoScenes) {
    platform::World other;
    {
        // The inner block destroys the catalogue while the world is still in use. Afterwards the
        // world must answer that it knows no such scene instead of calling into a dead object.
        platform::ContentCatalogue shortLived(FixtureRoot());
        shortLived.Attach(other);
        EXPECT_TRUE(other.SceneExists("Meadow"));
    }
    EXPECT_FALSE(other.SceneExists("Meadow"));
}

}  // namespace
}  // namespace contenttest
