/*
 * Checks travel between scenes through exit zones, and the plain zones that report who enters and
 * leaves. A zone with a scene name sends the player there when a player's body enters its trigger;
 * the index it carries is saved and picks the arrival zone in the new scene, whose position plus
 * offset becomes the player's. The body that touches the trigger and the player who is moved are
 * two separate fakes. Scene changes take time, so each attempt is followed by a run of 1.5 s
 * before the current scene is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/GroveWorld.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/world/weather/ExitZone.h"
#include "tillora/world/weather/Zone.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The body a player walks with, as the zones see it: a collider whose object carries a player
// character. The travelling player is the fake of id 0; this one, of id 7, only touches triggers.
class Walker : public platform::Behaviour, public fixtures::FakePlayerCharacter {
public:
    Walker() : FakePlayerCharacter(7) {}
};

// Places a body that can set off triggers. With player false it lacks the Walker component, so
// zones see an object that is not a player.
platform::SceneObject& Walk(const Vector3& at, bool player = true) {
    platform::SceneObject& o = platform::World::Current().CreateObject(player ? "Walker" : "Crate");
    o.transform().SetPosition(at);
    platform::Rigidbody& body = o.AddComponent<platform::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    o.AddComponent<platform::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    if (player) o.AddComponent<Walker>();
    return o;
}

platform::TemplateNode ZoneNode(const std::string& name, Vector3 at, std::function<void(ExitZone&)> setup) {
    platform::TemplateNode node;
    node.name = name;
    node.localPosition = at;
    node.With<platform::BoxCollider>([](platform::BoxCollider& box, platform::BuildContext&) {
        box.isTrigger = true;
        box.size = {2, 2, 2};
    });
    // The setup is captured by value because the node is built later, when its scene is loaded and
    // this call has long returned.
    node.With<ExitZone>([setup](ExitZone& z, platform::BuildContext&) { setup(z); });
    return node;
}

// "Hill" has a gate to the second arrival point of "Dale"; "Dale" numbers its points 1, 2, 2.
struct Hills {
    fixtures::GroveWorld w;
    Hills() {
        // Index 2 exists twice in "Dale", which lets the test show that the zone listed first is
        // chosen.
        w.AddScene("Hill", {ZoneNode("Gate", {0, 0, 0}, [](ExitZone& z) {
                                z.scene = "Dale";
                                z.go_to_index = 2;
                            })});
        w.AddScene("Dale", {ZoneNode("West", {-5, 0, 0}, [](ExitZone& z) { z.entry_index = 1; }),
                            ZoneNode("East", {8, 0, 4}, [](ExitZone& z) {
                                z.entry_index = 2;
                                z.entry_offset = {0, 0, 2};
                            }),
                            ZoneNode("Far", {15, 0, 15}, [](ExitZone& z) { z.entry_index = 2; })});
    }
};

TEST(ExitZoneTravel, APlayerWalkingIntoTheGateArrivesInTheOtherSceneAtItsEntryIndex) {
    Hills h;
    fixtures::FakePlayerCharacter player(0, {0, 0, -6});
    h.w.Start("Hill");
    // Stands in the gate from the first frame on, the situation of a player who has just arrived
    // on top of an exit.
    platform::SceneObject& walker = Walk({0, 0, 0});
    h.w.g.Run(1.5f);
    EXPECT_EQ(SceneNav::GetCurrentScene(), "Hill") << "inside the gate as the scene began: not sent away";

    // Walks out first, since travel is set off by entering; the gate reaches from -1 to 1 on z, so
    // -6 is clearly outside.
    walker.transform().SetPosition({0, 0, -6});
    h.w.g.Run(0.1f);
    Walk({0.5f, 0, 0}, false);
    h.w.g.Run(1.5f);
    EXPECT_EQ(SceneNav::GetCurrentScene(), "Hill") << "only a player travels";

    walker.transform().SetPosition({0, 0, 0});
    h.w.g.Run(1.5f);
    ASSERT_EQ(SceneNav::GetCurrentScene(), "Dale");
    EXPECT_EQ(h.w.g.Data().current_entry_index, 2);
    // "East" lies at (8, 0, 4) and its offset is (0, 0, 2), which gives (8, 0, 6).
    EXPECT_LT((player.position - Vector3(8, 0, 6)).magnitude(), 0.01f) << "at the first zone numbered 2, plus its offset";
    EXPECT_EQ(ExitZone::GetIndex(2)->gameObject().name, "East");
    EXPECT_EQ(ExitZone::GetIndex(1)->gameObject().name, "West");
    EXPECT_EQ(ExitZone::GetIndex(3), nullptr);

    // Called directly, without a body in the trigger, on "West", which names no scene to go to.
    ExitZone::GetIndex(1)->EnterZone();
    h.w.g.Run(1.5f);
    EXPECT_EQ(SceneNav::GetCurrentScene(), "Dale") << "an arrival point without a scene sends nobody";
}

TEST(ZoneReports, EntriesAndExitsNameThePlayerAndInsideIsStrict) {
    fixtures::GroveWorld w;
    w.AddScene("Grove");
    w.Start("Grove");
    platform::SceneObject& area = w.g.world.CreateObject("Area");
    area.transform().SetPosition({10, 1, 10});
    platform::BoxCollider& box = area.AddComponent<platform::BoxCollider>();
    box.isTrigger = true;
    // Centred on (10, 1, 10), the box spans 8 to 12 on x and z and 0 to 2 on y; the checks below
    // use these bounds.
    box.size = {4, 2, 4};
    Zone& zone = area.AddComponent<Zone>();
    std::vector<std::string> seen;
    // The listener gets null when the body that entered is not a player.
    zone.onEnter.AddListener([&seen](PlayerCharacterServices* p) { seen.push_back(p ? "enter player" : "enter other"); });
    zone.onExit.AddListener([&seen](PlayerCharacterServices* p) { seen.push_back(p ? "exit player" : "exit other"); });

    platform::SceneObject& walker = Walk({10, 1, 10});
    Walk({11, 1, 11}, false);
    w.g.Run(0.1f);
    walker.transform().SetPosition({0, 1, 0});
    w.g.Run(0.1f);
    // Two bodies enter in the same run and the order of their reports does not matter here, so the
    // entries are sorted before comparing. The crate stays inside, hence no "exit other".
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"enter other", "enter player", "exit player"}));

    EXPECT_TRUE(zone.IsInside({10, 1, 10}));
    EXPECT_FALSE(zone.IsInside({12, 1, 10})) << "a point on a face is outside";
    // The height of 50 is ignored; x and z alone decide, and they too exclude the faces, as z = 8
    // shows next.
    EXPECT_TRUE(zone.IsInsideXZ({10, 50, 10}));
    EXPECT_FALSE(zone.IsInsideXZ({10, 1, 8}));
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = zone.PickRandomPosition();
        // Random points may lie on a face, unlike in IsInside, so the bounds are included.
        EXPECT_TRUE(p.x >= 8 && p.x <= 12 && p.y >= 0 && p.y <= 2 && p.z >= 8 && p.z <= 12);
    }
    EXPECT_EQ(Zone::GetNearest({10, 1, 13}, 3.5f), &zone);
    // The distance is taken to the zone's centre, 3 units away, and not to its nearest face at z =
    // 12, which is just 1 away.
    EXPECT_EQ(Zone::GetNearest({10, 1, 13}, 3), nullptr) << "nothing at exactly the range";
}

}  // namespace
}  // namespace Tillora
