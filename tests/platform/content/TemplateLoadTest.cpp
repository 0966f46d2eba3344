/*
 * Checks templates reached through an asset, through a component field or by path, and the objects
 * that Instantiate makes from them. References inside a template must lead to the new copy's own
 * objects, while references to data assets lead to the one shared asset. The last test counts
 * picture loads to show that files are read once however they are reached.
 */
#include <gtest/gtest.h>

#include "fixtures/TestContent.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/World.h"

namespace contenttest {
namespace {

using platform::SceneObject;

class TemplateLoadTest : public ContentFixture {};

TEST_F(TemplateLoadTest, TemplateFromALoadedAssetInstantiatesWithItsReferences) {
    auto wool = catalogue.Load<ItemData>("resources/Items/Wool.json");
    ASSERT_NE(wool->prefab, nullptr);
    EXPECT_EQ(wool->prefab->path, "templates/WoolPack.json");

    // The first copy is given a pose and the second is not. Two copies are needed to show that
    // each lid leads to its own child and not to the other's.
    SceneObject& first = world.Instantiate(*wool->prefab, platform::Vector3(5, 0, 0), platform::Quaternion::identity);
    SceneObject& second = world.Instantiate(*wool->prefab);
    // Both components stay null if the template lacks a Pack, so they are checked before their
    // fields are read.
    Pack* a = first.GetComponent<Pack>();
    Pack* b = second.GetComponent<Pack>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The template refers back to the asset that names it: the same shared asset.
    EXPECT_EQ(a->item, wool);
    // An object reference inside a template resolves to the copy's own child.
    EXPECT_EQ(a->lid.get(), &first.transform().GetChild(0)->gameObject());
    EXPECT_EQ(b->lid.get(), &second.transform().GetChild(0)->gameObject());
    EXPECT_EQ(first.transform().position(), platform::Vector3(5, 0, 0));
}

TEST_F(TemplateLoadTest, TemplateFieldOfASceneObjectInstantiatesUnderAParent) {
    catalogue.Attach(world);
    ASSERT_TRUE(world.LoadSceneNow("Farm"));
    SceneObject* pen = &world.Find("Farm")->transform().Find("Pen")->gameObject();
    Sheep* sheep = pen->GetComponent<Sheep>();
    ASSERT_NE(sheep->lambPrefab, nullptr);

    // No position is passed, so the copy keeps the template's own (0, 1, 0), taken relative to its
    // new parent.
    SceneObject& lamb = world.Instantiate(*sheep->lambPrefab, pen);
    EXPECT_EQ(lamb.transform().parent(), &pen->transform());
    EXPECT_EQ(lamb.transform().localPosition(), platform::Vector3(0, 1, 0));
    Lamb* component = lamb.GetComponent<Lamb>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->title, "little");
    EXPECT_EQ(component->pen.get(), &lamb.transform().Find("Legs")->gameObject());
    // No Step runs in between, so the component must already be awake when Instantiate returns.
    EXPECT_TRUE(component->awoken());
}

TEST_F(TemplateLoadTest, EachFileIsReadOnceAndShared) {
    // The check below uses the difference, so pictures loaded earlier do not matter.
    int before = picturesLoaded;
    auto first = catalogue.Template("templates/WoolPack.json");
    // The "./" is dropped before the lookup, so both spellings must give the same object.
    auto again = catalogue.Template("templates/./WoolPack.json");
    EXPECT_EQ(first, again);
    auto wool = catalogue.Load<ItemData>("resources/Items/Wool.json");
    auto group = catalogue.Load<GroupData>("resources/Items/Fibres.json");
    ASSERT_EQ(group->items.size(), 2u);
    EXPECT_EQ(group->items[0], wool);
    EXPECT_EQ(group->items[1]->id, "cloth");
    EXPECT_EQ(wool->name(), "Wool");
    EXPECT_EQ(wool->path(), "resources/Items/Wool.json");
    // The icon is loaded once by its kind's loader, however often it is referred to.
    catalogue.Load<ItemData>("resources/Items/Wool.json");
    // WoolPack refers to the Wool asset, and Wool is then loaded directly, through the group and
    // once more. One picture load in total must cover them all.
    EXPECT_EQ(picturesLoaded, before + 1);
    ASSERT_NE(wool->icon, nullptr);
    EXPECT_EQ(wool->icon->file, "pictures/wool.png");
}

}  // namespace
}  // namespace contenttest
