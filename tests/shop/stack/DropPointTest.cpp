/*
 * Checks how the trash and the market take items from the stack the player carries. Build writes
 * the carried types to the stack file and steps once to restore them; a test then adds a trigger
 * volume and puts the player into it. The trash takes from the top and its items end in the pool,
 * while the market takes wool packs from the bottom and keeps them at its landing point. Both take
 * the next item only after the last has landed, and the stack file follows each take.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/BoxCollider.h"
#include "shop/truck/Market.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackSystem.h"
#include "shop/stack/StackableObject.h"
#include "shop/stack/Trash.h"
#include "tests/shop/fixtures/ShearingScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector3;
using Types = std::vector<StackType>;

namespace {

// The stack file holds these as numbers: 6 is W, 2 is T, 3 is D and 4 is S. Lists run from the
// bottom of the stack to the top.
constexpr StackType W = StackType::WoolPack, T = StackType::TShirt, D = StackType::Dress, S = StackType::Skirt;

class DropPointTest : public ShopTest {
protected:
    // The player starts carrying `carried` (restored from the stack file at the first frame).
    void Build(const std::string& carried) {
        // The file must be there before the first step, which restores the stack from it.
        TempDataFolder::Write(folder / "StackData.txt", "{\"stacks\":[" + carried + "]}");
        scene = std::make_unique<ShearingScene>(*world);
        scene->PlacePlayer(Vector3(-10, 0, 0));
        world->Step(0.02f);
    }
    // The box is 2 units wide, so it reaches 1 unit from its centre each way, well clear of where
    // Build leaves the player.
    platform::SceneObject& Volume(const std::string& name, const Vector3& at) {
        platform::SceneObject& object = world->CreateObject(name);
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<platform::BoxCollider>();
        box.isTrigger = true;
        box.size = Vector3(2, 2, 2);
        return object;
    }
    std::string StackFile() const { return TempDataFolder::Read(folder / "StackData.txt"); }

    std::unique_ptr<ShearingScene> scene;
};

// Copies the pointers, bottom item first, so a test can still follow an item after it has left the
// stack.
std::vector<StackableObject*> Carried(const StackSystem& stack) {
    std::vector<StackableObject*> items;
    for (const auto& item : stack.stack.items) items.push_back(item.get());
    return items;
}

TEST_F(DropPointTest, TheTrashTakesTheTopItemFirstOnePerLandedFlight) {
    Build("6,2,3,6,4");
    ASSERT_EQ(scene->CarriedTypes(), (Types{W, T, D, W, S}));
    platform::SceneObject& bin = Volume("Trash", Vector3(10, 0, 0));
    bin.AddComponent<Trash>();
    world->Step(0.02f);
    const std::vector<StackableObject*> carried = Carried(*scene->stack);

    scene->PlacePlayer(Vector3(10, 0, 0));
    const char* files[] = {"{\"stacks\":[6,2,3,6]}", "{\"stacks\":[6,2,3]}", "{\"stacks\":[6,2]}",
                           "{\"stacks\":[6]}", "{\"stacks\":[]}"};
    double previous = 0;
    // Round i waits for the take that leaves 4 - i items. Round 0 takes carried[4], the skirt, and
    // leaves 6,2,3,6 in the file; round 1 takes carried[3].
    for (int i = 0; i < 5; ++i) {
        const double limit = world->clock().time + 0.5;
        while (scene->stack->currentCapacity > 4 - i && world->clock().time < limit) world->Step(0.02f);
        ASSERT_EQ(scene->stack->currentCapacity, 4 - i);
        const double now = world->clock().time;
        // From the second round on, the item taken before, carried[5 - i], must have landed. The
        // gap is one flight of 0.3 s plus at most three frames.
        if (i > 0) {
            EXPECT_GE(now - previous, 0.3 - 1e-6) << "the next item follows only after a landing";
            EXPECT_LE(now - previous, 0.36 + 1e-6);
            StackableObject* landed = carried[static_cast<size_t>(5 - i)];
            EXPECT_FALSE(landed->gameObject().activeSelf()) << "back in the pool once landed";
            EXPECT_GE(scene->pool->poolStack.IndexOf(landed), 0);
            EXPECT_EQ(landed->transform().parent(), &scene->pool->transform());
        }
        previous = now;
        EXPECT_EQ(StackFile(), files[i]);
        StackableObject* item = carried[static_cast<size_t>(4 - i)];
        EXPECT_TRUE(item->gameObject().activeSelf()) << "flying to the trash";
        EXPECT_EQ(scene->pool->poolStack.IndexOf(item), -1);
    }
    // The loop ends with the last item still in the air; this lets it land, which brings the pool
    // to five.
    RunFor(1.0f);
    EXPECT_EQ(scene->stack->currentCapacity, 0);
    EXPECT_EQ(scene->pool->poolStack.Count(), 5);
}

TEST_F(DropPointTest, TheTrashTakesNothingFromOthersThanThePlayer) {
    Build("6,2");
    platform::SceneObject& bin = Volume("Trash", Vector3(10, 0, 0));
    bin.AddComponent<Trash>();
    // Only the tag differs from a player the trash would serve, so the tag alone decides.
    scene->player->tag = "Untagged";
    scene->PlacePlayer(Vector3(10, 0, 0));
    RunFor(1.0f);
    EXPECT_EQ(scene->stack->currentCapacity, 2);
}

TEST_F(DropPointTest, TheMarketTakesOnlyWoolPacksTheLowestFirst) {
    // The packs are at 1 and 3, so carried[1] must go first and carried[3] second.
    Build("2,6,3,6");
    const std::vector<StackableObject*> carried = Carried(*scene->stack);
    platform::SceneObject& stall = Volume("Market", Vector3(0, 0, 10));
    platform::SceneObject& landing = world->CreateObject("Landing", &stall);
    landing.transform().SetLocalPosition(Vector3(0, 1, 0));
    stall.AddComponent<Market>().lerpTransform = &landing;

    scene->PlacePlayer(Vector3(0, 0, 10));
    world->Step(0.02f);
    EXPECT_EQ(scene->CarriedTypes(), (Types{T, D, W})) << "the bottom-most pack first";
    EXPECT_EQ(StackFile(), "{\"stacks\":[2,3,6]}");
    // The pack belongs to the landing point from the moment it is taken, not only once it has
    // arrived.
    EXPECT_EQ(carried[1]->transform().parent(), &landing.transform());
    // 0.2 s is shorter than a flight, so the second pack must still be carried. Another 0.2 s
    // passes the landing, and it goes.
    RunFor(0.2f);
    EXPECT_EQ(scene->CarriedTypes(), (Types{T, D, W})) << "the next waits for the landing";
    RunFor(0.2f);
    EXPECT_EQ(scene->CarriedTypes(), (Types{T, D}));
    RunFor(1.0f);
    EXPECT_EQ(scene->CarriedTypes(), (Types{T, D})) << "garments stay";
    EXPECT_EQ(StackFile(), "{\"stacks\":[2,3]}");
    for (StackableObject* pack : {carried[1], carried[3]}) {
        EXPECT_EQ(pack->transform().parent(), &landing.transform());
        EXPECT_LT(Vector3::Distance(pack->transform().position(), landing.transform().position()), 1e-4f);
        EXPECT_EQ(pack->transform().localScale(), pack->defaultScale);
        EXPECT_TRUE(pack->gameObject().activeSelf()) << "not returned to the pool";
    }
    EXPECT_EQ(scene->pool->poolStack.Count(), 0);
}

TEST_F(DropPointTest, TheMarketLeavesAStackWithoutWoolPacksAlone) {
    Build("2,3");
    platform::SceneObject& stall = Volume("Market", Vector3(0, 0, 10));
    // The stall is its own landing point here, as nothing is expected to fly.
    stall.AddComponent<Market>().lerpTransform = &stall;
    scene->PlacePlayer(Vector3(0, 0, 10));
    RunFor(1.0f);
    EXPECT_EQ(scene->CarriedTypes(), (Types{T, D}));
}

}  // namespace
