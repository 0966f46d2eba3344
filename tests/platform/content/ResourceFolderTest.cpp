/*
 * Checks how data assets are loaded from the fixture content by folder, by kind and by single
 * path. The tests go through the catalogue, with paths that start at the content folder, or
 * through the static Resources calls, with paths that start inside the resource folder. Pointer
 * comparisons show that repeated loads and references yield shared objects. The last two tests
 * cover failures, where a ContentError must name the file and, where one applies, the field.
 */
#include <functional>

#include <gtest/gtest.h>

#include "fixtures/TestContent.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/content/Resources.h"

namespace contenttest {
namespace {

// Keeps the order of the input, so comparing the result checks the load order as well as the
// selection.
template <class T>
std::vector<std::string> Ids(const std::vector<std::shared_ptr<const T>>& assets) {
    std::vector<std::string> ids;
    for (const auto& a : assets) ids.push_back(a->id);
    return ids;
}

class ResourceFolderTest : public ContentFixture {};

// The extension takes part in the comparison. '-' is 0x2D, '.' is 0x2E and '/' is 0x2F, so
// a-x.json comes before a.json, which comes before a/c.json.
TEST_F(ResourceFolderTest, FolderLoadsInBytewiseOrderOfRelativePath) {
    // Upper case before lower, '-' before '.', and a file before its namesake folder's content.
    auto all = catalogue.LoadAll<CraftData>("resources/Order");
    EXPECT_EQ(Ids(all), (std::vector<std::string>{"Z", "a-x", "a", "a/c", "b"}));
}

TEST_F(ResourceFolderTest, LoadingByAKindTakesItsSubclassKindsOnly) {
    // The filter keeps the folder order: of the five CraftData ids, "a-x", "a/c" and "b" are items
    // and "Z" is a plant.
    EXPECT_EQ(Ids(catalogue.LoadAll<ItemData>("resources/Order")), (std::vector<std::string>{"a-x", "a/c", "b"}));
    EXPECT_EQ(Ids(catalogue.LoadAll<PlantData>("resources/Order")), (std::vector<std::string>{"Z"}));
    auto groups = catalogue.LoadAll<GroupData>("resources/Order");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->name(), "group");
    auto everything = catalogue.LoadAll<platform::DataAsset>("resources/Order");
    // Five CraftData assets and one GroupData make six.
    EXPECT_EQ(everything.size(), 6u);  // the template and the text file are not data assets
}

TEST_F(ResourceFolderTest, AssetsAreSharedBetweenFolderLoadsAndReferences) {
    auto plants = catalogue.LoadAll<PlantData>("resources/Order");
    auto items = catalogue.LoadAll<ItemData>("resources/Order");
    ASSERT_EQ(plants.size(), 1u);
    ASSERT_EQ(plants[0]->seeds.size(), 1u);
    // items.back() is "b", the last item in folder order. Comparing shared pointers compares
    // addresses, so an equal copy of the asset would fail here.
    EXPECT_EQ(plants[0]->seeds[0].item, items.back());
    EXPECT_EQ(items.back(), catalogue.LoadAll<ItemData>("resources/Order").back());
}

// "Order" here means what "resources/Order" means to the catalogue. The .json extension may be
// left out, and both spellings must give the same object.
TEST_F(ResourceFolderTest, ResourcesNamesFoldersAndAssetsInsideTheResourceFolder) {
    EXPECT_EQ(Ids(platform::Resources::LoadAll<CraftData>("Order")), (std::vector<std::string>{"Z", "a-x", "a", "a/c", "b"}));
    auto wool = platform::Resources::Load<ItemData>("Items/Wool");
    ASSERT_NE(wool, nullptr);
    EXPECT_EQ(wool->id, "wool");
    EXPECT_EQ(platform::Resources::Load<ItemData>("Items/Wool.json"), wool);
    // Resources reports a missing asset or one of another kind as null, whereas the catalogue
    // throws a ContentError for both, as the error cases below expect.
    EXPECT_EQ(platform::Resources::Load<ItemData>("Items/Nothing"), nullptr);
    EXPECT_EQ(platform::Resources::Load<GroupData>("Items/Wool"), nullptr);  // another kind
    EXPECT_NE(platform::Resources::LoadTemplate("Order/pack"), nullptr);
    EXPECT_TRUE(platform::Resources::LoadAll<ItemData>("NoSuchFolder").empty());
}

TEST_F(ResourceFolderTest, TheWholeResourceFolderFailsOnABrokenAsset) {
    // "" is the whole folder, which holds the broken fixtures as well.
    try {
        // One bad asset makes the whole folder load throw; it is not skipped.
        platform::Resources::LoadAll<CraftData>("");
        FAIL() << "expected a ContentError";
    } catch (const platform::ContentError& e) {
        // rfind with position 0 tests for a prefix. Which broken file is met first is left open.
        EXPECT_EQ(e.file().rfind("resources/Broken/", 0), 0u) << e.what();
    }
}

TEST_F(ResourceFolderTest, AssetErrorsNameTheFileAndField) {
    // One failing load and what its error must say. The file and field are compared exactly, while
    // problem need only occur somewhere in the error's problem text.
    struct Case {
        const char* what;
        std::function<void(platform::ContentCatalogue&)> load;
        const char* file;
        const char* field;
        const char* problem;
    };
    // The lambdas take auto&, which makes c a dependent type, so calls with explicit template
    // arguments need the template keyword. An empty field is expected where the path itself is at
    // fault and no asset was read.
    const std::vector<Case> cases = {
        {"folder with a wrong value", [](auto& c) { c.template LoadAll<ItemData>("resources/Broken"); },
         "resources/Broken/BadPrice.json", "price", "expected a whole number, got a string"},
        {"unknown kind", [](auto& c) { c.Asset("resources/Broken/UnknownKind.json"); },
         "resources/Broken/UnknownKind.json", "kind", "unknown data asset kind 'Potion'"},
        {"asset of another kind", [](auto& c) { c.template Load<ItemData>("resources/Items/Fibres.json"); },
         "resources/Items/Fibres.json", "kind", "not ItemData"},
        {"missing asset", [](auto& c) { c.Asset("resources/Items/Nope.json"); }, "resources/Items/Nope.json", "",
         "data asset not found"},
        {"path outside the content", [](auto& c) { c.Asset("../SceneLoadTest.cpp"); }, "../SceneLoadTest.cpp", "",
         "not a path inside the content folder"},
    };
    for (const auto& c : cases) {
        try {
            c.load(catalogue);
            // Not fatal, so the remaining cases still run. They share one catalogue, so a failed
            // load must not disturb the next one.
            ADD_FAILURE() << c.what << ": expected a ContentError";
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(e.file(), c.file) << c.what << ": " << e.what();
            EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace contenttest
