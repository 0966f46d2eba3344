#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "talemoot/demo/world/ExitZoneDemo.h"
#include "tests/talemoot/demo/fixtures/DemoRig.h"

namespace Talemoot::Demo {
namespace {

using platform::Vector3;

struct ZoneRig : fixtures::DemoRig {
    ExitZoneDemo* zone = nullptr;
    platform::SceneObject* stranger = nullptr;

    explicit ZoneRig(const std::string& scene) {
        Controls().Player({0, 0, -4});
        platform::SceneObject& object = world.CreateObject("ExitZone");
        auto& box = object.AddComponent<platform::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        box.center = {0, 1, 0};
        zone = &object.AddComponent<ExitZoneDemo>();
        zone->scene = scene;
        stranger = &world.CreateObject("Stranger");
        stranger->transform().SetPosition({0, 0, 4});
        stranger->AddComponent<platform::Rigidbody>().useGravity = false;
        stranger->AddComponent<platform::CapsuleCollider>().center = {0, 1, 0};
    }

    // Puts the player inside the zone for a few frames, then out again.
    void Visit(platform::SceneObject& who, Vector3 away) {
        who.transform().SetPosition({0, 0, 0});
        Frames(3);
        who.transform().SetPosition(away);
        Frames(3);
    }
};

// Nothing happens in the zone's first second; then the player (and only the player) entering
// with a scene that does not exist logs it, every time.
TEST(ExitZoneDemo, ThePlayerEnteringAfterTheFirstSecondLoadsOrLogsAMissingScene) {
    platform::LogCapture log;
    ZoneRig rig("Nowhere");
    rig.Frames();
    rig.Visit(rig.player->gameObject(), {0, 0, -4});
    EXPECT_FALSE(log.Contains("Scene don't exist")) << "still in its first second";

    rig.Frames(50);
    rig.Visit(*rig.stranger, {0, 0, 4});
    EXPECT_FALSE(log.Contains("Scene don't exist")) << "not the demo player";
    rig.Visit(rig.player->gameObject(), {0, 0, -4});
    rig.Visit(rig.player->gameObject(), {0, 0, -4});
    int lines = 0;
    for (const auto& entry : log.Entries()) lines += entry.text == "Scene don't exist: Nowhere";
    EXPECT_EQ(lines, 2);
    EXPECT_FALSE(rig.zone->transition);
}

// A scene that exists is loaded; once the load has started, entries do nothing.
TEST(ExitZoneDemo, TheZoneLoadsAnExistingSceneAndIgnoresEntriesOnceItHasStarted) {
    {
        ZoneRig rig("Elsewhere");
        rig.world.RegisterScene(platform::SceneDefinition{"Elsewhere", {}});
        rig.Frames(55);
        // Only in: the load takes the player away with the old scene.
        rig.player->gameObject().transform().SetPosition({0, 0, 0});
        rig.Frames(3);
        EXPECT_EQ(rig.world.activeSceneName(), "Elsewhere");
    }
    platform::LogCapture log;
    ZoneRig rig("Nowhere");
    rig.Frames(55);
    rig.zone->transition = true;
    rig.Visit(rig.player->gameObject(), {0, 0, -4});
    EXPECT_FALSE(log.Contains("Scene don't exist"));
}

}  // namespace
}  // namespace Talemoot::Demo
