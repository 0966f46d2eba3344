/*
 * Checks that the loader adds the canvas and the audio service a scene lacks, and registers the
 * actor and quest assets found in the content folder. The loader does its work when its object
 * becomes active, so it is given its templates while still inactive. Registering the assets needs
 * a NarrativeManager; if there is none yet, that part is done at the loader's first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/World.h"
#include "talemoot/narrative/NarrativeContent.h"
#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/quests/QuestData.h"
#include "talemoot/narrative/services/TheAudio.h"
#include "talemoot/narrative/services/TheLoader.h"
#include "tests/talemoot/narrative/fixtures/NarrativeFolder.h"

namespace Talemoot {
namespace {

// The narrative canvas as far as the loader sees it: the class its template names.
class TestNarrativeCanvas : public platform::Behaviour {};

std::string ContentRoot() { return std::string(FARM_SOURCE_DIR) + "/tests/talemoot/narrative/fixtures/content"; }

// Takes a list of pointer-like assets that have a name(), so actors and quests share it. The order
// is kept, so the comparisons below check the order as well.
template <class List>
std::vector<std::string> Names(const List& list) {
    std::vector<std::string> names;
    for (const auto& asset : list) names.push_back(asset->name());
    return names;
}

class TheLoaderTest : public ::testing::Test {
protected:
    // Runs before MakeLoader asks for a template, so the class name in the canvas template is
    // already known when it is needed.
    TheLoaderTest() {
        RegisterNarrativeContent();
        platform::ComponentRegistry::Register<TestNarrativeCanvas>("TestNarrativeCanvas");
    }
    fixtures::NarrativeFolder folder;
    platform::ContentCatalogue catalogue{ContentRoot()};
    platform::World world;

    TheLoader& MakeLoader() {
        platform::SceneObject& object = world.CreateObject("Loader");
        // An active object would start the loader as soon as it was added, before its two
        // templates are set. Switching it on again afterwards lets it run with both in place.
        object.SetActive(false);
        TheLoader& loader = object.AddComponent<TheLoader>();
        loader.ui_canvas = catalogue.Template("templates/Canvas.json");
        loader.audio_manager = catalogue.Template("templates/Audio.json");
        object.SetActive(true);
        return loader;
    }
};

TEST_F(TheLoaderTest, CreatesWhatTheSceneLacksAndRegistersTheFolders) {
    // The manager comes first here, so the assets are registered as soon as the loader is
    // activated, without a world step.
    world.CreateObject("Narrative").AddComponent<NarrativeManager>();
    platform::SceneObject& own_audio = world.CreateObject("OwnAudio");
    own_audio.SetActive(false);   // held, even hidden
    own_audio.AddComponent<TheAudio>();
    MakeLoader();
    EXPECT_EQ(world.FindObjectsOfType<TestNarrativeCanvas>().size(), 1u);
    // Passing true counts inactive objects too. The hidden service is the one found, and a second
    // made by the loader would give 2.
    EXPECT_EQ(world.FindObjectsOfType<TheAudio>(true).size(), 1u);
    EXPECT_EQ(Names(ActorData::GetAll()), (std::vector<std::string>{"Hero", "Wren"}));
    EXPECT_EQ(Names(QuestData::GetAll()), (std::vector<std::string>{"Camp", "Wood"}));
    MakeLoader();   // a second loader lists nothing twice
    EXPECT_EQ(ActorData::GetAll().size(), 2u);
    EXPECT_EQ(world.FindObjectsOfType<TestNarrativeCanvas>().size(), 1u);
    EXPECT_EQ(ActorData::Get("wren")->title, "Wren");
}

// A manager created after the loader still receives the assets, at the loader's first frame.
TEST_F(TheLoaderTest, AManagerCreatedLaterStillGetsTheAssets) {
    MakeLoader();
    world.CreateObject("Narrative").AddComponent<NarrativeManager>();
    // With no manager at activation nothing has been registered, and creating one does not do it
    // by itself; the step below does.
    EXPECT_TRUE(ActorData::GetAll().empty());
    world.Step(0.1f);
    EXPECT_EQ(ActorData::GetAll().size(), 2u);
    EXPECT_EQ(QuestData::GetAll().size(), 2u);
}

}  // namespace
}  // namespace Talemoot
