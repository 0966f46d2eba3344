/*
 * Checks that a template placed by a scene file gives the same objects as Instantiate does in
 * code, and that overrides change one placed copy without affecting its siblings. Most tests load
 * a scene, reach objects by path through At, and compare text from DumpObject and Values with a
 * second world built by hand or with expected lines. Path text is used because pointers cannot
 * match across worlds. A separate parameterized suite loads broken scenes from a table and checks
 * the file, object, field and message of each error.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "fixtures/TestContent.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/content/ContentError.h"
#include "platform/core/World.h"
#include "tests/support/WorldDump.h"

namespace contenttest {
namespace {

using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;
using platform::testing::DumpWorld;
using platform::testing::DumpObject;
using platform::testing::PathOf;

// A scene that places templates/Flock.json twice (once with overrides) and a template that places
// it in turn (scenes/Paddock.json).
class TemplateCopyTest : public ContentFixture {
protected:
    void LoadPaddock() {
        catalogue.Attach(world);
        ASSERT_TRUE(world.LoadSceneNow("Paddock"));
    }
    // Splits at the first slash: "Field/Flock B/Pen" finds the root "Field" in the world, then
    // "Flock B/Pen" below its transform. Without a slash the whole text is the root's name. It
    // searches the fixture's world and not a test's second one.
    SceneObject& At(const std::string& path) {
        size_t slash = path.find('/');
        SceneObject* root = world.Find(path.substr(0, slash));
        if (root && slash != std::string::npos) {
            auto* t = root->transform().Find(path.substr(slash + 1));
            root = t ? &t->gameObject() : nullptr;
        }
        // Throwing lets At return a reference. googletest reports the exception as a failure that
        // carries the path.
        if (!root) throw std::runtime_error("no object " + path);
        return *root;
    }
    // Field values and resolved references of the fixture components, by object path.
    static std::string PathOfComponent(const platform::Component* c) { return PathOf(c ? &c->gameObject() : nullptr); }
    // Writes one line for each Sheep or Farmer component, parents before children, with unset
    // references shown as "none". Only the number of gates is printed, so tests that care where a
    // gate leads check it separately. The expected texts below depend on this exact format.
    static std::string Values(const SceneObject& object) {
        std::string out;
        for (const platform::Component* c : object.components()) {
            // A dynamic_cast also accepts subclasses, so a component derived from Sheep is printed
            // as a Sheep.
            if (auto* sheep = dynamic_cast<const Sheep*>(c)) {
                out += PathOf(&object) + " Sheep wool=" + std::to_string(sheep->wool) + " title=" + sheep->title +
                       " pen=" + PathOf(sheep->pen.get()) + " farmer=" + PathOfComponent(sheep->farmer.get()) +
                       " gates=" + std::to_string(sheep->gates.size()) + "\n";
            } else if (auto* farmer = dynamic_cast<const Farmer*>(c)) {
                out += PathOf(&object) + " Farmer favourite=" + PathOfComponent(farmer->favourite.get()) + "\n";
            }
        }
        // Inactive children are visited too: the Gate in Flock A is inactive and still appears in
        // the expected text.
        for (const auto* child : object.transform().children()) out += Values(child->gameObject());
        return out;
    }
};

TEST_F(TemplateCopyTest, PlacedCopyIsWhatInstantiateBuilds) {
    LoadPaddock();
    SceneObject& placed = At("Field/Flock A");

    // The second world repeats the parent "Field", so both copies have the path "Field/Flock A"
    // and their texts can be compared directly.
    platform::World other;
    SceneObject& field = other.CreateObject("Field");
    SceneObject& made = other.Instantiate(*catalogue.Template("templates/Flock.json"), &field);
    // The name and pose are set after Instantiate to match what the scene gives this copy. The
    // rest has to come from the template.
    made.name = "Flock A";
    made.transform().SetLocalPosition(Vector3(5, 0, 0));
    made.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));

    EXPECT_EQ(DumpObject(placed), DumpObject(made));
    // Adds the fixture components' fields and references to the comparison, with references
    // written as paths so that they can match across the two worlds.
    EXPECT_EQ(Values(placed), Values(made));
    // The template's references name its root "Flock"; they resolve within the renamed copy.
    EXPECT_EQ(Values(placed),
              "Field/Flock A Farmer favourite=Field/Flock A/Ewe\n"
              "Field/Flock A/Ewe Sheep wool=4 title=ewe pen=Field/Flock A/Pen/Gate farmer=none gates=0\n"
              "Field/Flock A/Pen/Gate Sheep wool=0 title= pen=none farmer=none gates=0\n");
    // Bound calls of the copy reach the copy's objects.
    At("Field/Flock A/Ewe").GetComponent<Sheep>()->sheepShaved.Invoke();
    // The Ewe of Flock A was invoked, so only that copy's farmer is greeted. A bound call shared
    // between copies would show up on Flock B.
    EXPECT_EQ(placed.GetComponent<Farmer>()->greeted, 1);
    EXPECT_EQ(At("Field/Flock B").GetComponent<Farmer>()->greeted, 0);
    // Built with the rest of the scene: woken once the whole scene exists.
    EXPECT_TRUE(placed.GetComponent<Farmer>()->awoken());
}

TEST_F(TemplateCopyTest, OverridesSetObjectsComponentsAndFieldsOfOneCopy) {
    LoadPaddock();
    // In the text below, wool goes from the template's 4 to 7 while title stays "ewe". Post has a
    // Sheep that Flock A lacks, so an override can add a component as well as change one.
    SceneObject& b = At("Field/Flock B");
    EXPECT_EQ(b.tag, "Stray");
    EXPECT_EQ(b.layer(), 5);
    EXPECT_EQ(b.transform().localScale(), Vector3::one);
    EXPECT_EQ(b.transform().localPosition(), Vector3(1, 2, 3));  // the template's, not given
    SceneObject& gate = At("Field/Flock B/Pen/Gate");
    EXPECT_TRUE(gate.activeSelf());
    EXPECT_TRUE(gate.GetComponent<Sheep>()->enabled());
    // The other copy keeps its inactive Gate and disabled Sheep, which shows that overrides do not
    // write into the shared template.
    EXPECT_FALSE(At("Field/Flock A/Pen/Gate").activeSelf());
    EXPECT_FALSE(At("Field/Flock A/Pen/Gate").GetComponent<Sheep>()->enabled());
    // Overridden fields replace the template's, the others stay; references are paths of the scene,
    // into this copy or another one.
    EXPECT_EQ(Values(b),
              "Field/Flock B Farmer favourite=Field/Flock B/Ewe\n"
              "Field/Flock B/Ewe Sheep wool=7 title=ewe pen=Field/Flock B/Pen/Gate farmer=Field/Flock A gates=0\n"
              "Field/Flock B/Pen/Gate Sheep wool=0 title= pen=none farmer=none gates=0\n"
              "Field/Flock B/Pen/Post Sheep wool=0 title= pen=Field/Flock B/Ewe farmer=none gates=0\n");
    // An overridden event list replaces the template's calls.
    At("Field/Flock B/Ewe").GetComponent<Sheep>()->sheepShaved.Invoke();
    // The replaced list greets the Shepherd. Flock B's own farmer stays at 0 because the
    // template's call is gone and not merely added to.
    EXPECT_EQ(world.Find("Shepherd")->GetComponent<Farmer>()->greeted, 1);
    EXPECT_EQ(b.GetComponent<Farmer>()->greeted, 0);
    // Another scene object refers into a copy.
    EXPECT_EQ(world.Find("Shepherd")->GetComponent<Farmer>()->favourite.get(),
              At("Field/Flock B/Ewe").GetComponent<Sheep>());
}

TEST_F(TemplateCopyTest, TemplateMayPlaceAnotherTemplate) {
    LoadPaddock();
    SceneObject& stead = At("Field/Farmstead");
    platform::World other;
    SceneObject& field = other.CreateObject("Field");
    // No scene is involved here, so the changes that Farmstead makes to its inner flock must come
    // from the template itself. The inner copy is called Herd and has wool 9 and one gate, where a
    // plain flock has wool 4 and none.
    SceneObject& made = other.Instantiate(*catalogue.Template("templates/Farmstead.json"), &field);
    EXPECT_EQ(DumpObject(stead), DumpObject(made));
    EXPECT_EQ(Values(stead), Values(made));
    EXPECT_EQ(Values(stead),
              "Field/Farmstead/Herd Farmer favourite=Field/Farmstead/Herd/Ewe\n"
              "Field/Farmstead/Herd/Ewe Sheep wool=9 title=ewe pen=Field/Farmstead/Herd/Pen/Gate farmer=none gates=1\n"
              "Field/Farmstead/Herd/Pen/Gate Sheep wool=0 title= pen=none farmer=none gates=0\n");
    // A component on the outer template's root can refer to an object inside the copy nested in
    // it.
    EXPECT_EQ(stead.GetComponent<Pack>()->lid.get(), &At("Field/Farmstead/Herd/Ewe"));
    EXPECT_EQ(At("Field/Farmstead/Herd/Ewe").GetComponent<Sheep>()->gates[0].get(),
              &At("Field/Farmstead/Herd/Pen/Gate"));
}

TEST_F(TemplateCopyTest, SceneOrderIsTheOrderOfItsEntries) {
    LoadPaddock();
    // Objects and components are created entry by entry, each copy as Instantiate creates it.
    platform::World other;
    // The same three entries are built by hand in the order the scene lists them. Farmstead needs
    // no renaming because the scene uses the template's name.
    SceneObject& field = other.CreateObject("Field");
    auto flock = catalogue.Template("templates/Flock.json");
    other.Instantiate(*flock, &field).name = "Flock A";
    other.Instantiate(*flock, &field).name = "Flock B";
    other.Instantiate(*catalogue.Template("templates/Farmstead.json"), &field);
    std::vector<std::string> scene;
    std::vector<std::string> code;
    for (auto* sheep : world.FindObjectsOfType<Sheep>(true)) {
        // The Sheep on Post exists only through Flock B's overrides, so the copies built in code
        // have no counterpart and it is left out.
        if (PathOf(&sheep->gameObject()) != "Field/Flock B/Pen/Post") scene.push_back(PathOf(&sheep->gameObject()));
    }
    for (auto* sheep : other.FindObjectsOfType<Sheep>(true)) code.push_back(PathOf(&sheep->gameObject()));
    // Vectors compare element by element, so a matching set of paths in another order would still
    // fail.
    EXPECT_EQ(scene, code);
}

TEST_F(TemplateCopyTest, OverridesNameObjectsFromTheirCopy) {
    catalogue.Attach(world);
    ASSERT_TRUE(world.LoadSceneNow("Meadow"));
    // The same override text, written once per copy, reaches each copy's own objects.
    EXPECT_EQ(Values(At("Meadow/North")),
              "Meadow/North/First Farmer favourite=Meadow/North/First/Ewe\n"
              "Meadow/North/First/Ewe Sheep wool=4 title=ewe pen=Meadow/North/First/Pen/Gate farmer=Meadow/North/First gates=1\n"
              "Meadow/North/First/Pen/Gate Sheep wool=0 title= pen=none farmer=none gates=0\n"
              "Meadow/North/Second Farmer favourite=Meadow/North/Second/Ewe\n"
              "Meadow/North/Second/Ewe Sheep wool=4 title=ewe pen=Meadow/North/Second/Pen/Gate farmer=Meadow/North/Second gates=1\n"
              "Meadow/North/Second/Pen/Gate Sheep wool=0 title= pen=none farmer=none gates=0\n"
              "Meadow/North/Third Farmer favourite=Meadow/North/Third/Ewe\n"
              "Meadow/North/Third/Ewe Sheep wool=4 title=ewe pen=Meadow/North/Third/Pen/Gate farmer=Meadow/North/Third gates=1\n"
              "Meadow/North/Third/Pen/Gate Sheep wool=0 title= pen=none farmer=none gates=0\n");
    // Values prints how many gates there are but not where they lead, so each target is checked
    // here. A path resolved once for the whole template would send all three copies to the same
    // Gate. at(0) throws if the list is empty.
    for (const char* copy : {"First", "Second", "Third"}) {
        const std::string root = std::string("Meadow/North/") + copy;
        EXPECT_EQ(At(root + "/Ewe").GetComponent<Sheep>()->gates.at(0).get(), &At(root + "/Pen/Gate")) << copy;
    }
    // The Pack on North picks the Ewe of the second copy, so a reference from outside the copies
    // can still tell them apart.
    EXPECT_EQ(At("Meadow/North").GetComponent<Pack>()->lid.get(), &At("Meadow/North/Second/Ewe"));
    // In a scene, too: "." is the copy, "./Ewe" its child.
    Sheep* gate = At("Meadow/Stray/Pen/Gate").GetComponent<Sheep>();
    // This Gate's pen leads to its sibling branch and its farmer to the copy's root, so relative
    // paths start at the copy and not at the object that holds the field.
    EXPECT_EQ(gate->pen.get(), &At("Meadow/Stray/Ewe"));
    EXPECT_EQ(gate->farmer.get(), At("Meadow/Stray").GetComponent<Farmer>());
}

// One scene that must fail to load, with the place its error must name. file, objectPath and field
// are compared exactly, while problem need only occur in the full message.
struct CopyError {
    const char* scene;
    const char* file;
    // For a fault in an override this is the placed copy, such as "Farm/Pen". The field then leads
    // on to the override, as in "overrides[0].Sheep.wooll": entry 0, component Sheep, key wooll.
    const char* objectPath;
    const char* field;
    const char* problem;

    // The scene name identifies a case in googletest's output. It also becomes the test's suffix,
    // so it must be unique and free of punctuation.
    friend void PrintTo(const CopyError& e, std::ostream* out) { *out << e.scene; }
};

// Paths in the messages are full scene paths even where the reference is relative to a copy. In
// the loop case the error belongs to the template that closes the circle, so file names that
// template and not the scene.
const CopyError kCopyErrors[] = {
    {"ErrCopyUnknownTemplate", "scenes/ErrCopyUnknownTemplate.json", "Farm/Pen", "template",
     "template 'templates/Nope.json' not found"},
    {"ErrCopyMissingPath", "scenes/ErrCopyMissingPath.json", "Farm/Pen", "overrides[0].path",
     "no object at path 'Ewe/Tail' in template 'templates/Flock.json'"},
    {"ErrCopyMissingComponent", "scenes/ErrCopyMissingComponent.json", "Farm/Pen", "overrides[0].component",
     "object 'Farm/Pen/Pen' has no Sheep component"},
    {"ErrCopyUnknownField", "scenes/ErrCopyUnknownField.json", "Farm/Pen", "overrides[0].Sheep.wooll",
     "unknown field of Sheep"},
    {"ErrCopyWrongType", "scenes/ErrCopyWrongType.json", "Farm/Pen", "overrides[0].Sheep.pen",
     "no object at path 'Farm/Pen/Nowhere'"},
    {"ErrCopyUnknownKey", "scenes/ErrCopyUnknownKey.json", "Farm/Pen", "components", "unknown key"},
    {"ErrCopyRelativeOutside", "scenes/ErrCopyRelativeOutside.json", "Farm", "Sheep.pen",
     "a path from a copy's root ('./Ewe') belongs in that copy's overrides"},
    {"ErrCopyRelativeMissing", "scenes/ErrCopyRelativeMissing.json", "Farm/Pen", "overrides[0].Sheep.pen",
     "no object at path 'Farm/Pen/Nowhere'"},
    // Found where the template places itself, and named as referenced from the scene.
    {"ErrCopyLoop", "templates/Loop.json", "Loop", "template", "template 'templates/Loop.json' would contain itself"},
};

// Uses WithParamInterface because ContentFixture already brings in googletest's Test base, and
// TestWithParam would add a second one.
class TemplateCopyErrorTest : public ContentFixture, public ::testing::WithParamInterface<CopyError> {};

TEST_P(TemplateCopyErrorTest, ErrorNamesTheFileAndTheEntry) {
    const CopyError& c = GetParam();
    try {
        // No world is attached, so these faults must be found while the scene definition is read
        // and not when its objects are built.
        catalogue.Scene(c.scene);
        // FAIL records the failure and returns from the test, so the check at the end runs only
        // after the expected error was caught.
        FAIL() << c.scene << " loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_EQ(e.file(), c.file) << e.what();
        EXPECT_EQ(e.objectPath(), c.objectPath) << e.what();
        EXPECT_EQ(e.field(), c.field) << e.what();
        // Searches the whole message, which may hold more than the problem itself.
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
    // Nothing of the failed load stays: the good scene still loads.
    EXPECT_NO_THROW(catalogue.Scene("Paddock"));
}

INSTANTIATE_TEST_SUITE_P(Files, TemplateCopyErrorTest, ::testing::ValuesIn(kCopyErrors),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace contenttest
