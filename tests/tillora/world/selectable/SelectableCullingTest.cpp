/*
 * Places three selectables around the edge of the camera's range, runs the render pass, and checks
 * which of them are awake, in the active set and found by queries. Moving the camera then brings
 * the sleeping one back. Distances are measured from the pass centre, which lies ahead of the
 * camera target.
 */
#include <gtest/gtest.h>

#include "tests/tillora/fixtures/GameWorld.h"
#include "tests/tillora/world/fixtures/WorldFakes.h"
#include "tillora/core/render/TheRender.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The render controller's culling pass over real selectables: far ones sleep and leave the active
// set, near ones wake, dont_optimize ones stay.
TEST(SelectableCulling, TheRenderPassPutsFarSelectablesToSleepAndWakesThem) {
    fixtures::GameWorld g;
    fixtures::FakeCamera camera;   // the pass centres on (0, 0, 10)
    RegisterWorldContent();
    g.settings->optim_turn_off_gameobjects = false;
    PlayerData::NewGame("player");
    g.Start("Meadow");
    auto place = [&g](const char* name, Vector3 pos) -> Selectable& {
        platform::SceneObject& o = g.world.CreateObject(name);
        o.transform().SetPosition(pos);
        Selectable& s = o.AddComponent<Selectable>();
        s.active_range = 20;
        return s;
    };
    Selectable& near = place("Near", {0, 0, 25});
    // With a range of 20 around z = 10, Near is 15 away and stays awake, Far is 21 away and
    // sleeps, and Pinned at 80 is kept awake by its flag alone.
    Selectable& far = place("Far", {0, 0, 31});
    Selectable& pinned = place("Pinned", {0, 0, 90});
    pinned.dont_optimize = true;
    g.world.CreateObject("Render").AddComponent<TheRender>();
    g.Run(1, 0.25f);

    EXPECT_TRUE(near.IsActive());
    EXPECT_FALSE(far.IsActive());
    EXPECT_TRUE(pinned.IsActive());
    // The comparison covers order too: taking Far out leaves the others in the order they were
    // registered.
    EXPECT_EQ(Selectable::GetAllActive(), (std::vector<Selectable*>{&near, &pinned}));
    EXPECT_EQ(Selectable::GetNearest({0, 0, 31}, 2), nullptr) << "a sleeping object is not found";

    // The centre moves to z = 30, one unit from Far.
    camera.target = {0, 0, 20};
    g.Run(1, 0.25f);
    EXPECT_TRUE(far.IsActive());
    EXPECT_EQ(Selectable::GetAllActive().back(), &far) << "woken objects come last in the active set";
}

}  // namespace
}  // namespace Tillora
