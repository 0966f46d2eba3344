/*
 * Drives the player's carried stack through pick-up flights, removals, restarts and damaged save
 * files, comparing the items in memory, their grid cells and the text of StackData.txt. Tests
 * build a scene on the fixture's world and step it once, which restores the stack from the file;
 * pick-ups come after that. A pick-up is saved at once but flies for 0.3 s, and others are refused
 * meanwhile, so the waiting times here are chosen around that length. Saved numbers are the values
 * of StackType, in carried order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/LogCapture.h"
#include "platform/math/Mathf.h"
#include "shop/GameManager.h"
#include "shop/grid/GridSystem.h"
#include "shop/stack/LerpObject.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackSystem.h"
#include "shop/stack/StackableObject.h"
#include "tests/shop/fixtures/ShopScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::LogCapture;
using platform::LogLevel;
using platform::Vector3;

namespace {

constexpr StackType W = StackType::WoolPack;
constexpr StackType T = StackType::TShirt;
constexpr StackType D = StackType::Dress;

// Stands for the player's trigger: every physics step it offers each touching item, as the
// trigger's stay callback does for every collider inside it.
struct TouchingItems : platform::Behaviour {
    // Items are offered in this order within a step, so the first entry wins when several could be
    // taken. The pointers do not own the items.
    std::vector<StackableObject*> touching;
    void FixedUpdate() override {
        for (StackableObject* item : touching) GameManager::Instance->stackSystem->TryPickUp(*item);
    }
};

class StackSystemTest : public ShopTest {
protected:
    // Has to run before Carry, since the scene pointer is null until then. On a repeated call the
    // new scene is built first and the old one destroyed by the assignment, so references into the
    // old one must not be used afterwards.
    ShopScene& Scene(ShopOptions options = {}) {
        scene = std::make_unique<ShopScene>(*world, options);
        return *scene;
    }
    // Picks the items up one by one, each flight landing before the next.
    void Carry(const std::vector<StackType>& types) {
        for (StackType type : types) {
            StackableObject& item = scene->LooseItem(type, Vector3(2, 0, 0));
            // A failed assertion here returns from Carry only; the calling test goes on with fewer
            // items.
            ASSERT_TRUE(scene->stack->TryPickUp(item));
            // Longer than the 0.3 s flight, as the next TryPickUp would be refused while this item
            // is in the air.
            RunFor(0.35f);
        }
    }
    std::string StackFile() const { return TempDataFolder::Read(folder / "StackData.txt"); }

    std::unique_ptr<ShopScene> scene;
};

TEST_F(StackSystemTest, APickUpFlightFollowsTheMovingPlayerAndLandsOnItsCell) {
    ShopScene& s = Scene({.arcHeight = 0.5f});
    // The first step runs the restore, without which nothing can be loaded.
    world->Step(0.02f);
    StackableObject& item = s.LooseItem(W, Vector3(3, 0, 0));
    ASSERT_TRUE(s.stack->TryPickUp(item));

    EXPECT_EQ(StackFile(), "{\"stacks\":[6]}") << "written at the pick-up";
    EXPECT_FALSE(s.stack->stackActive);
    EXPECT_EQ(item.gameObject().tag, "Untagged");
    EXPECT_EQ(item.transform().position(), Vector3(3, 0, 0)) << "parented keeping its place";
    platform::SceneObject* cell = s.stackGrid->transformList[0].get();
    EXPECT_EQ(item.transform().parent(), &cell->transform());

    StackableObject& other = s.LooseItem(T, Vector3(2, 0, 0));
    const float dt = 0.05f;
    float elapsed = 0;
    int frames = 0;
    while (item.lerpObject->IsFlying()) {
        // Six steps of 0.05 s cover the flight; the limit keeps a flight that never ends from
        // hanging the test.
        ASSERT_LT(++frames, 10);
        s.player->transform().Translate(Vector3(0, 0, 0.2f));  // the player walks on
        // Both positions are read after the player has moved and before the step, because the item
        // flies on from where its parent has carried it.
        const Vector3 from = item.transform().position();      // carried along as the cell's child
        const Vector3 to = cell->transform().position();
        world->Step(dt);
        elapsed += dt;
        // The landing step puts the item on its cell, where the flight formula below no longer
        // applies.
        if (!item.lerpObject->IsFlying()) break;
        EXPECT_FALSE(s.stack->TryPickUp(other)) << "refused while an item flies";
        const float t = elapsed / 0.3f;
        // Each frame covers the fraction t of the gap that is left, not of the whole path. At 0.15
        // s t is 0.5, so the item goes half the remaining way and is raised by sin(π/2) × 0.5 =
        // 0.5, the arc height given to the scene.
        const Vector3 expected = from + (to - from) * t + Vector3::up * (std::sin(platform::Mathf::PI * t) * 0.5f);
        EXPECT_NEAR(Vector3::Distance(item.transform().position(), expected), 0, 1e-4f) << "frame " << frames;
    }
    // One step of slack, because the summed float steps may reach 0.3 just early or just late.
    EXPECT_NEAR(elapsed, 0.3f, 0.051f);
    EXPECT_NEAR(Vector3::Distance(item.transform().position(), cell->transform().position()), 0, 1e-5f);
    EXPECT_TRUE(s.stack->stackActive);
    EXPECT_LT(Vector3::Distance(item.transform().localScale(), item.stackScale), 0.05f);
    EXPECT_EQ(s.stack->currentCapacity, 1);
}

TEST_F(StackSystemTest, TwoItemsTouchingThePlayerInOneStepAreLoadedOneAtATime) {
    ShopScene& s = Scene();
    auto& touch = s.player->AddComponent<TouchingItems>();
    StackableObject& first = s.LooseItem(W, Vector3(0.5f, 0, 0));
    StackableObject& second = s.LooseItem(T, Vector3(-0.5f, 0, 0));
    touch.touching = {&first, &second};

    world->Step(0.02f);  // first frame: restore, then one physics step with both inside
    EXPECT_EQ(s.CarriedTypes(), std::vector<StackType>{W});
    EXPECT_EQ(second.gameObject().tag, "StackableObject");
    // Together with the first step this makes 0.28 s, just short of the landing; the next 0.1 s
    // goes past it.
    RunFor(0.26f);
    EXPECT_EQ(s.CarriedTypes(), std::vector<StackType>{W}) << "the second waits for the first flight";
    RunFor(0.1f);
    EXPECT_EQ(s.CarriedTypes(), (std::vector<StackType>{W, T}));
    EXPECT_EQ(StackFile(), "{\"stacks\":[6,2]}");
    // Both items stay in the touching list after the second has landed, so a count still at 2
    // shows that carried items are not loaded again.
    RunFor(0.4f);
    EXPECT_EQ(s.stack->currentCapacity, 2);
}

TEST_F(StackSystemTest, PickUpsStopAtCapacity) {
    // There are more cells than the capacity allows, so the refusal of the third item cannot come
    // from a full grid.
    ShopScene& s = Scene({.capacity = 2, .cells = 3});
    world->Step(0.02f);
    Carry({W, T});
    StackableObject& third = s.LooseItem(D, Vector3(1, 0, 0));
    EXPECT_FALSE(s.stack->TryPickUp(third));
    EXPECT_EQ(third.gameObject().tag, "StackableObject");
    StackableObject& untagged = s.LooseItem(D, Vector3(1, 0, 0));
    untagged.gameObject().tag = "Untagged";
    // With room for a third item again, the tag alone can explain the refusal.
    s.stack->capacity = 3;
    EXPECT_FALSE(s.stack->TryPickUp(untagged)) << "only loose items are picked up";
}

TEST_F(StackSystemTest, TakingItemsOutKeepsTheSavedListInTheCarriedOrder) {
    struct Case {
        const char* name;
        std::vector<StackType> carried;
        bool remove;  // RemoveObject; else UnloadObject(type)
        StackType type;
        std::vector<StackType> left;
        const char* file;
    };
    // Unloading by type takes the item nearest the bottom: {W, T, W} without its first W leaves
    // {T, W}, saved as [2,6]. Taking the upper W would leave {W, T}, so the first case tells the
    // two apart.
    const std::vector<Case> cases = {
        {"unload the lowest wool pack", {W, T, W}, false, W, {T, W}, "{\"stacks\":[2,6]}"},
        {"unload the T-shirt", {W, T, W}, false, T, {W, W}, "{\"stacks\":[6,6]}"},
        {"remove the top item", {W, T, W}, true, W, {W, T}, "{\"stacks\":[6,2]}"},
        {"remove the only item", {D}, true, D, {}, "{\"stacks\":[]}"},
        {"unload the only item", {W}, false, W, {}, "{\"stacks\":[]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The file outlives a restart, and the previous case's items would otherwise be restored
        // underneath the ones carried next.
        std::filesystem::remove(folder / "StackData.txt");
        ShopScene& s = Scene();
        world->Step(0.02f);
        Carry(c.carried);
        StackableObject* taken = c.remove ? s.stack->RemoveObject() : s.stack->UnloadObject(c.type);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->stackType, c.type);
        EXPECT_EQ(s.CarriedTypes(), c.left);
        EXPECT_EQ(StackFile(), c.file);
        EXPECT_EQ(s.stack->currentCapacity, static_cast<int>(c.left.size()));
        EXPECT_EQ(s.stackGrid->index, static_cast<int>(c.left.size()));
        // Items above the gap must move down to the cell matching their new index, with no offset
        // left from the old one.
        for (size_t i = 0; i < c.left.size(); ++i) {
            StackableObject* item = s.stack->stack.items[i].get();
            EXPECT_EQ(item->transform().parent(), &s.stackGrid->transformList[i]->transform()) << "closes the gap";
            EXPECT_EQ(item->transform().localPosition(), Vector3::zero);
        }
        if (c.left.empty()) {
            EXPECT_FALSE(s.stack->lastStackableObject);
        }
        EXPECT_EQ(s.stack->UnloadObject(StackType::Skirt), nullptr) << "nothing of a type not carried";
    }
}

TEST_F(StackSystemTest, AnItemStillFlyingWhenTheStackClosesAGapLandsOnItsNewCell) {
    ShopScene& s = Scene();
    world->Step(0.02f);
    Carry({W});
    StackableObject& shirt = s.LooseItem(T, Vector3(3, 0, 0));
    ASSERT_TRUE(s.stack->TryPickUp(shirt));
    // A third of the flight has passed, so the shirt is in the air towards cell 1 when the wool
    // pack below it goes.
    RunFor(0.1f);
    s.stack->UnloadObject(W);  // as a station would once another flight had landed
    platform::SceneObject* bottom = s.stackGrid->transformList[0].get();
    // The shirt becomes a child of cell 0 at once but keeps flying, and must end on the new cell
    // rather than the one it set out for.
    EXPECT_EQ(shirt.transform().parent(), &bottom->transform());
    EXPECT_TRUE(shirt.lerpObject->IsFlying());
    RunFor(0.3f);
    EXPECT_NEAR(Vector3::Distance(shirt.transform().position(), bottom->transform().position()), 0, 1e-5f);
    EXPECT_LT(shirt.transform().localPosition().magnitude(), 1e-5f);
}

TEST_F(StackSystemTest, ARestartRestoresTheCarriedOrderWithoutFlights) {
    {
        // The inner block ends the use of this reference before the next Scene call destroys what
        // it refers to.
        ShopScene& s = Scene();
        world->Step(0.02f);
        Carry({W, T, W, D});
        // {W, T, W, D} loses D from the top and then its lowest W, which leaves {T, W}.
        s.stack->RemoveObject();
        s.stack->UnloadObject(W);
        EXPECT_EQ(StackFile(), "{\"stacks\":[2,6]}");
    }
    Restart();
    ShopScene& s = Scene();
    world->Step(0.02f);
    EXPECT_EQ(s.CarriedTypes(), (std::vector<StackType>{T, W}));
    EXPECT_TRUE(s.stack->stackActive);
    EXPECT_EQ(s.stack->currentCapacity, 2);
    for (size_t i = 0; i < 2; ++i) {
        StackableObject* item = s.stack->stack.items[i].get();
        EXPECT_FALSE(item->lerpObject->IsFlying());
        EXPECT_EQ(item->transform().parent(), &s.stackGrid->transformList[i]->transform());
        EXPECT_EQ(item->transform().localPosition(), Vector3::zero);
        EXPECT_EQ(item->transform().localScale(), item->stackScale);
        EXPECT_EQ(item->gameObject().tag, "Untagged");
    }
    // Neighbours are linked in both directions and the last pointer marks the top, so a restore
    // has to rebuild these links as well as the list.
    EXPECT_EQ(s.stack->stack.items[0]->nextObject.get(), s.stack->stack.items[1].get());
    EXPECT_EQ(s.stack->stack.items[1]->prevObject.get(), s.stack->stack.items[0].get());
    EXPECT_EQ(s.stack->lastStackableObject.get(), s.stack->stack.items[1].get());
    EXPECT_EQ(StackFile(), "{\"stacks\":[2,6]}") << "the restore does not rewrite";
}

TEST_F(StackSystemTest, TheStackFileIsCheckedBeforeItemsArePlaced) {
    struct Case {
        const char* text;
        std::vector<StackType> restored;
        const char* log;  // expected substring, or empty for no warning or error
    };
    // Types without a template are skipped and the rest close up: [6,0,5,42,-1,2] gives W, then T.
    // Of seven wool packs five fit, and the warning counts the other 2. The number 4294967302 is
    // 2^32 + 6 and would pass for a wool pack if it were cut to 32 bits.
    const std::vector<Case> cases = {
        {"{\"stacks\":[6,6,2]}", {W, W, T}, ""},
        {"{\"stacks\":[1,2,3,4,6]}", {StackType::Pants, T, D, StackType::Skirt, W}, ""},
        {"{}", {}, ""},
        {"{\"stacks\":null}", {}, ""},
        {"", {}, "is empty; it counts as missing"},
        {"{\"stacks\":[6,0,5,42,-1,2]}", {W, T}, "the pool has no template for that type"},
        {"{\"stacks\":[6,6,6,6,6,6,6]}", {W, W, W, W, W}, "2 more items than the stack holds"},
        {"{\"stacks\":\"6\"}", {}, "DataManager: Load failed. "},
        {"{\"stacks\":[6.5]}", {}, "DataManager: Load failed. "},
        {"{\"stacks\":[\"WoolPack\"]}", {}, "DataManager: Load failed. "},
        {"{\"stacks\":[4294967302]}", {}, "DataManager: Load failed. "},
        {"[6]", {}, "DataManager: Load failed. "},
        {"{\"stacks\":[6,", {}, "DataManager: Load failed. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Restart();
        TempDataFolder::Write(folder / "StackData.txt", c.text);
        ShopScene& s = Scene();
        LogCapture log;
        world->Step(0.02f);
        EXPECT_EQ(s.CarriedTypes(), c.restored);
        // The list to be saved must match the items placed, not the file's text, or the next save
        // would write entries that have no item.
        EXPECT_EQ(s.stack->stackData.stacks, c.restored);
        EXPECT_EQ(s.stack->currentCapacity, static_cast<int>(c.restored.size()));
        if (*c.log) {
            EXPECT_TRUE(log.Contains(c.log));
            if (std::string_view(c.log).starts_with("DataManager: ")) {
                EXPECT_TRUE(log.Contains(std::string(c.log) + "\"" + (folder / "StackData.txt") + "\": "))
                    << "the message names the file";
            }
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
        }
        // A stack of five is full and could not take the extra dress. With {W, T} restored, the
        // file then reads [6,2,3].
        if (c.restored.size() < 5) {
            Carry({D});  // the next change writes what is carried
            std::string expected = "{\"stacks\":[";
            for (StackType type : c.restored) expected += std::to_string(static_cast<int>(type)) + ",";
            EXPECT_EQ(StackFile(), expected + "3]}");
        }
    }
}

TEST_F(StackSystemTest, AnEmptyStackFileIsWrittenAnew) {
    TempDataFolder::Write(folder / "StackData.txt", "");
    Scene();
    world->Step(0.02f);
    // No pick-up has happened, so the restore itself must have written the empty list.
    EXPECT_EQ(StackFile(), "{\"stacks\":[]}");
}

TEST_F(StackSystemTest, NothingIsLoadedBeforeTheRestore) {
    TempDataFolder::Write(folder / "StackData.txt", "{\"stacks\":[2]}");
    ShopScene& s = Scene();
    StackableObject& early = s.LooseItem(W, Vector3(1, 0, 0));
    LogCapture log;
    // LoadObject is called directly, not through TryPickUp. Were it to accept the item now, its
    // save would replace the [2] that has yet to be read.
    s.stack->LoadObject(early);
    EXPECT_EQ(s.stack->currentCapacity, 0);
    EXPECT_EQ(StackFile(), "{\"stacks\":[2]}");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "before the stack was restored"));
    world->Step(0.02f);
    EXPECT_EQ(s.CarriedTypes(), std::vector<StackType>{T});
    // A second restore would add the T-shirt from the file again and bring the count to 2.
    s.stack->Activate();
    EXPECT_EQ(s.stack->currentCapacity, 1) << "the restore runs once";
}

}  // namespace
