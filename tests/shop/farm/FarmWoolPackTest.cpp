#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "shop/sheep/Sheep.h"
#include "shop/sheep/WoolPack.h"
#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

using platform::Vector2;
using platform::Vector3;

class FarmWoolPack : public FarmTest {};

// Packs the player leaves lying land near their sheep and stay there, at rest on the ground, for
// the player to pick up later; none wanders off across the field or over its edge.
TEST_F(FarmWoolPack, PacksLeftOnTheGroundStayNearTheirSheep) {
    Load();
    Sheep& sheep = Get<Sheep>("Sheep1");
    ASSERT_TRUE(WalkUntil([&] { return sheep.transform().position(); },
                          [&] { return sheep.sheepStatus != Sheep::SheepStatus::Available; }));
    const Vector3 thrownFrom = sheep.transform().position();
    // Step back so the packs land out of the player's reach.
    Stick(Vector2(1, 0));
    for (int i = 0; i < 60; ++i) Frame();
    Stick(Vector2::zero);
    ASSERT_TRUE(WaitFor([&] { return LooseWoolPacks() == 2; }, 3));
    WaitFor([] { return false; }, 30);

    int lying = 0;
    for (WoolPack* pack : world->FindObjectsOfType<WoolPack>()) {
        if (!pack->gameObject().activeInHierarchy() || pack->gameObject().tag != "StackableObject") continue;
        ++lying;
        const Vector3 at = pack->transform().position();
        EXPECT_LT(std::hypot(at.x - thrownFrom.x, at.z - thrownFrom.z), 6.0f) << at;
        EXPECT_NEAR(at.y, 0.2f, 0.1f) << at;
        EXPECT_EQ(pack->rb->velocity(), Vector3::zero);
    }
    EXPECT_EQ(lying, 2);
}

}  // namespace
}  // namespace farm_tests
