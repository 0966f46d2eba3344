/*
 * A trigger sphere on the player offers loose items to the stack, to check that pick-ups arriving
 * in the same physics step are loaded one after another. Two items first rest outside the sphere,
 * then both are moved inside before a single step, and time runs on until the second is taken too.
 * Offers travel from the trigger callback through GameManager::Instance to TryPickUp, whose answer
 * is ignored, so a refused item is simply offered again later.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/ContactHandlers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "shop/GameManager.h"
#include "shop/stack/LerpObject.h"
#include "shop/stack/StackSystem.h"
#include "shop/stack/StackableObject.h"
#include "tests/shop/fixtures/ShopScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector3;

namespace {

// The player's pick-up as its trigger volume does it: every collider staying inside is offered.
struct PickUpVolume : platform::Behaviour, platform::ITriggerHandler {
    int offers = 0;
    void OnTriggerStay(platform::Collider& other) override {
        ++offers;
        if (auto* item = other.GetComponent<StackableObject>()) GameManager::Instance->stackSystem->TryPickUp(*item);
    }
};

class PickUpTriggerTest : public ShopTest {};

TEST_F(PickUpTriggerTest, TwoItemsEnteringThePlayersVolumeInOneStepAreLoadedOneAtATime) {
    ShopScene scene(*world);
    auto& body = scene.player->AddComponent<platform::Rigidbody>();
    body.isKinematic = true;
    auto& volume = scene.player->AddComponent<platform::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 1.5f;
    auto& pickUp = scene.player->AddComponent<PickUpVolume>();

    std::vector<StackableObject*> items;
    for (StackType type : {StackType::WoolPack, StackType::TShirt}) {
        items.push_back(&scene.LooseItem(type, Vector3(5, 0, 0)));
        ASSERT_TRUE(items.back()->rb && items.back()->col) << "taken from the item's own object";
    }
    world->Step(0.02f);
    EXPECT_EQ(scene.stack->currentCapacity, 0);
    EXPECT_FALSE(items[0]->rb->isKinematic);
    EXPECT_FALSE(items[0]->col->isTrigger);

    items[0]->transform().SetPosition(Vector3(0.5f, 0, 0));  // both reach the player in one step
    items[1]->transform().SetPosition(Vector3(-0.5f, 0, 0));
    world->Step(0.02f);
    // Without this check, the capacity of 1 below could also come from physics reporting just one
    // of the two contacts.
    ASSERT_GE(pickUp.offers, 2);
    EXPECT_EQ(scene.stack->currentCapacity, 1);
    EXPECT_TRUE(items[0]->rb->isKinematic);
    EXPECT_TRUE(items[0]->col->isTrigger);
    EXPECT_EQ(items[1]->gameObject().tag, "StackableObject");

    // The first flight takes 0.3 s, so it is still in the air after 0.25 s; another 0.15 s passes
    // the landing and lets a later offer succeed.
    RunFor(0.25f);
    EXPECT_EQ(scene.stack->currentCapacity, 1) << "the second waits until the first has landed";
    RunFor(0.15f);
    EXPECT_EQ(scene.stack->currentCapacity, 2);
    EXPECT_TRUE(items[1]->col->isTrigger);
}

}  // namespace
