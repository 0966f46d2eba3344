/*
 * Runs one test body against three registries by wrapping the static calls of each in a row of
 * lambdas. The body claims a name for one class, claims it again, then expects a second class to
 * be refused with the first entry left in place. googletest copies the rows as parameters and
 * names the test instances after them, so adding a registry means adding a row and leaving the
 * body alone.
 */
#include <ostream>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "platform/content/AssetKinds.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/DataAssetKinds.h"

namespace {

struct Kettle : platform::Component {};
struct Teapot : platform::Component {};
struct Recipe : platform::DataAsset {
    int cups = 1;
    static void Declare(platform::Declaration<Recipe>& d) { d.Field("cups", &Recipe::cups); }
};
struct Menu : platform::DataAsset {
    static void Declare(platform::Declaration<Menu>&) {}
};
struct Leaf {};
struct Bag {};

// One registry seen through its public calls: register class A or B under a name, find by name and
// type, list the names.
struct Registry {
    // Also forms the name that the test registers and the suffix of the test instance, so it must
    // be unique among the rows and hold only letters, digits or underscores.
    const char* name;
    std::function<void(const std::string&)> registerA;
    std::function<void(const std::string&)> registerB;
    // The entry types differ between registries, so both lookups return a bare address. That is
    // enough to tell null from found and to compare two results.
    std::function<const void*(const std::string&)> findByName;
    std::function<const void*(std::type_index)> findByType;
    std::function<std::vector<std::string>()> names;
    // Must be the class that registerA registers in the same row, because the test expects a
    // lookup by this type to give the entry that was claimed by name.
    std::type_index a;

    // googletest finds this by argument-dependent lookup and prints the registry's name for a
    // parameter instead of its raw bytes.
    friend void PrintTo(const Registry& r, std::ostream* out) { *out << r.name; }
};

// Supplies the loader argument that AssetKinds::Register takes. The test registers it but loads no
// asset.
template <class T>
std::shared_ptr<T> Make(const nlohmann::json&, platform::ReadContext&) {
    return std::make_shared<T>();
}

// The registrations sit inside lambdas, so building this table registers nothing; that happens
// when a test body calls them.
const Registry kRegistries[] = {
    {"ComponentRegistry", [](const std::string& n) { platform::ComponentRegistry::Register<Kettle>(n); },
     [](const std::string& n) { platform::ComponentRegistry::Register<Teapot>(n); },
     [](const std::string& n) -> const void* { return platform::ComponentRegistry::Find(n); },
     [](std::type_index t) -> const void* { return platform::ComponentRegistry::Find(t); },
     [] { return platform::ComponentRegistry::Names(); }, typeid(Kettle)},
    {"DataAssetKinds", [](const std::string& n) { platform::DataAssetKinds::Register<Recipe>(n); },
     [](const std::string& n) { platform::DataAssetKinds::Register<Menu>(n); },
     [](const std::string& n) -> const void* { return platform::DataAssetKinds::Find(n); },
     [](std::type_index t) -> const void* { return platform::DataAssetKinds::Find(t); },
     [] { return platform::DataAssetKinds::Names(); }, typeid(Recipe)},
    {"AssetKinds", [](const std::string& n) { platform::AssetKinds::Register<Leaf>(n, &Make<Leaf>); },
     [](const std::string& n) { platform::AssetKinds::Register<Bag>(n, &Make<Bag>); },
     [](const std::string& n) -> const void* { return platform::AssetKinds::Find(std::string_view(n)); },
     [](std::type_index t) -> const void* { return platform::AssetKinds::Find(t); },
     [] { return platform::AssetKinds::Names(); }, typeid(Leaf)},
};

class RegistryTest : public ::testing::TestWithParam<Registry> {};

TEST_P(RegistryTest, NameIsClaimedByOneClass) {
    const Registry& r = GetParam();
    // Gives each row its own name, for example "ZzAssetKinds".
    const std::string name = std::string("Zz") + r.name;
    r.registerA(name);
    const void* first = r.findByName(name);
    // Fatal on purpose: with a null entry the later comparisons with first could succeed without
    // proving anything.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(r.findByType(r.a), first);

    r.registerA(name);  // again: nothing changes
    EXPECT_EQ(r.findByName(name), first);
    // The refused claim has to throw and also leave the first entry in place, which the next check
    // confirms.
    EXPECT_THROW(r.registerB(name), std::logic_error);
    EXPECT_EQ(r.findByName(name), first);
    EXPECT_EQ(r.findByName("Nowhere"), nullptr);

    const auto names = r.names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // The name was claimed twice by the first class and once by the second, yet it must be listed
    // once.
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1);
}

INSTANTIATE_TEST_SUITE_P(Registries, RegistryTest, ::testing::ValuesIn(kRegistries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
