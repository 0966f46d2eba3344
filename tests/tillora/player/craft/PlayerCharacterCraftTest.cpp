/*
 * These tests drive the player's crafting part through the CraftWorld fixture and compare bag,
 * energy, counts and save data before and after. StartCraftingOrBuilding either begins a craft or,
 * for something that is placed, opens build mode; StartCraftBuilding then settles the place.
 * Payment comes at completion, so a cancelled or failed attempt must leave everything as it was.
 * The helper classes stand in for the HUD and the sound service and are registered globally for as
 * long as they live. Definitions are changed before Start, and time moves only through Run.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/tillora/player/fixtures/CraftWorld.h"
#include "tillora/player/actions/ActionBuild.h"
#include "tillora/player/actions/ActionPlant.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"
#include "tillora/world/characters/Character.h"

namespace Tillora {
namespace {

using fixtures::CraftWorld;
using platform::Vector3;

// The player's HUD as build mode sees it: its selection cancel raises the event.
class CancellingHud : public PlayerInterfaceServices {
public:
    // Registered for player 0. The destructor takes it out again, so the registry keeps no pointer
    // to a HUD that is gone.
    CancellingHud() { PlayerInterfaces().Add(0, *this); }
    ~CancellingHud() override { PlayerInterfaces().Remove(*this); }
    // A copy would not be in the registry, yet its destructor would still try to remove it.
    CancellingHud(const CancellingHud&) = delete;
    CancellingHud& operator=(const CancellingHud&) = delete;

    int cancels = 0;
    std::optional<Slot> SelectedSlot() const override { return std::nullopt; }
    void CancelSelection() override {
        ++cancels;
        // Raising the event is how a cancelled selection reaches build mode, which ends the build
        // in the HudSelectionCancelled case.
        onCancelSelection.Invoke();
    }
    bool IsBuildMode() const override { return false; }
    std::optional<Vector3> GoldCounterWorldPosition() const override { return std::nullopt; }
};

// The sounds played, by channel. Registered while it lives.
class RecordedAudio : public AudioServices {
public:
    RecordedAudio() { SetAudio(this); }
    ~RecordedAudio() override {
        // Withdraws only itself: if another service has been set since, that one stays.
        if (Audio() == this) SetAudio(nullptr);
    }
    RecordedAudio(const RecordedAudio&) = delete;
    RecordedAudio& operator=(const RecordedAudio&) = delete;

    std::vector<std::pair<std::string, Sound>> played;
    // The float and the bool are dropped, since the tests compare only channel and clip.
    void PlaySFX(const std::string& channel, const Sound& clip, float, bool) override { played.emplace_back(channel, clip); }
    void PlayMusic(const std::string&, const Sound&, float, bool) override {}
    void StopMusic(const std::string&) override {}
    bool IsMusicPlaying(const std::string&) const override { return false; }
};

// ---- timed crafting

TEST(PlayerCraft, ACraftPaysExactlyItsCostWhenItsTimeEndsAndGivesTheProduct) {
    CraftWorld w;
    w.Start();
    // Two planks by name and one more of the wood group; a stack larger than needed keeps the rest.
    w.Give(*w.plank, 5);
    w.Give(*w.branch, 3);
    int crafted = 0;
    // Compared by address, so only the chair's own definition counts, and an event for anything
    // else would leave the total at 0.
    w.craft->onCraft.AddListener([&](const CraftData& d) { crafted += &d == w.chair.get() ? 1 : 0; });

    ASSERT_TRUE(w.craft->CanCraft(w.chair.get(), false));
    w.craft->StartCraftingOrBuilding(w.chair.get());
    EXPECT_TRUE(w.craft->IsCrafting());
    EXPECT_EQ(w.progress.made.size(), 1u) << "a craft of 2 s shows its progress";
    w.g.Run(1.5f);
    EXPECT_EQ(w.Count(*w.chair), 0);
    EXPECT_EQ(w.Count(*w.plank), 5) << "nothing is paid before the craft ends";
    // 1.5 s of 2 s is 0.75. The margin of 0.05 is 0.1 s of crafting, which leaves room for the
    // length of a frame.
    EXPECT_NEAR(w.craft->GetCraftProgress(), 0.75f, 0.05f);

    // Brings the total to 2.1 s, just past the end.
    w.g.Run(0.6f);
    EXPECT_FALSE(w.craft->IsCrafting());
    EXPECT_EQ(w.Count(*w.chair), 1);
    // 8 wood items less 3 leaves 5. The filler may come from either stack, so the planks end at 3
    // or at 2, and the next check allows both.
    EXPECT_EQ(w.Count(*w.plank) + w.Count(*w.branch), 5) << "three wood items are used, no more";
    EXPECT_GE(w.Count(*w.plank), 2);
    // From 10, less the craft_energy of 1.
    EXPECT_FLOAT_EQ(w.energy.energy, 9);
    EXPECT_EQ(w.craft->CountTotalCrafted(w.chair.get()), 1);
    EXPECT_EQ(crafted, 1);
}

// What the player holds for the chair (2 planks by name, 1 of the wood group, a craft of 2 s) and
// whether it can be crafted.
struct CostCase {
    const char* name;
    int planks;
    int branches;
    // The limit is 1 and counts as enough: the first case has exactly 1 and passes, 0.9 is
    // refused.
    float energy;
    bool near_needed;      // the chair needs something of "metal" near, and none is
    // The nail belongs to the group asked for near the player, and holding it fulfils that
    // condition.
    bool nail_equipped;
    bool can;
    friend void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerCraftCost : public testing::TestWithParam<CostCase> {};

// The question, the start and the outcome have to agree. Starting is tried even when CanCraft said
// no, because StartCraftingOrBuilding must refuse by itself.
TEST_P(PlayerCraftCost, ARefusedCraftChangesNothingAndAnAllowedOneCompletes) {
    const CostCase& c = GetParam();
    CraftWorld w;
    // Only the rows with near_needed set this; otherwise the chair can be made anywhere.
    if (c.near_needed) w.chair->craft_near = w.metal;
    w.Start();
    w.energy.energy = c.energy;
    if (c.planks) w.Give(*w.plank, c.planks);
    if (c.branches) w.Main().AddItem(w.branch->id, c.branches, 0, "branch-uid");
    if (c.nail_equipped) w.inventory->GetEquipData()->EquipItem(EquipSlot::Hand, w.nail->id, 0, "nail-uid");

    EXPECT_EQ(w.craft->CanCraft(w.chair.get(), false), c.can);
    w.craft->StartCraftingOrBuilding(w.chair.get());
    EXPECT_EQ(w.craft->IsCrafting(), c.can);
    // Longer than the 2 s craft, so one wrongly started would have finished and would show in the
    // counts.
    w.g.Run(2.5f);
    EXPECT_EQ(w.Count(*w.chair), c.can ? 1 : 0);
    if (!c.can) {
        EXPECT_EQ(w.Count(*w.plank), c.planks);
        EXPECT_EQ(w.Count(*w.branch), c.branches);
        EXPECT_FLOAT_EQ(w.energy.energy, c.energy);
        EXPECT_EQ(w.craft->CountTotalCrafted(w.chair.get()), 0);
    }
}

// Each refused row lacks a single thing. With 1 plank and 2 branches there are three wood items,
// enough in number, but the chair wants 2 planks by name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerCraftCost,
    testing::Values(CostCase{"all there", 2, 1, 1, false, false, true},
                    CostCase{"one named item short", 1, 2, 5, false, false, false},
                    // Planks are wood too, but the named ones do not count again as the filler.
                    CostCase{"named items are no filler", 2, 0, 5, false, false, false},
                    CostCase{"energy below craft_energy", 2, 1, 0.9f, false, false, false},
                    CostCase{"near group absent", 2, 1, 5, true, false, false},
                    CostCase{"a tool in hand stands in for the near group", 2, 1, 5, true, true, true}),
    [](const testing::TestParamInfo<CostCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            // Test names in gtest may hold only letters, digits and underscores, so "all there"
            // becomes "all_there". The cast is needed because isalnum is undefined for negative
            // char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(PlayerCraft, ATimedCraftEndsWithoutResultWhenItsCostIsGoneOrThePlayerWalksAway) {
    CraftWorld w;
    w.Start();
    w.Give(*w.plank, 2);
    w.Give(*w.branch, 1);

    // Used up meanwhile: tested again at the end, nothing is made and nothing more is taken.
    w.craft->StartCraftingOrBuilding(w.chair.get());
    // Taken after the start, so the check at the start has passed and only the one at the end can
    // notice.
    w.Main().RemoveItem(w.branch->id, 1);
    w.g.Run(2.5f);
    EXPECT_FALSE(w.craft->IsCrafting());
    EXPECT_EQ(w.Count(*w.chair), 0);
    EXPECT_EQ(w.Count(*w.plank), 2);
    EXPECT_FLOAT_EQ(w.energy.energy, 10);

    // Walking away cancels it and removes its progress display.
    w.Give(*w.branch, 1);
    // The 2 planks of the failed craft are still there, so one more branch makes the cost complete
    // again.
    w.craft->StartCraftingOrBuilding(w.chair.get());
    ASSERT_TRUE(w.craft->IsCrafting());
    w.player->MoveTo({6, 0, 0});
    w.g.Run(0.5f);
    EXPECT_FALSE(w.craft->IsCrafting());
    EXPECT_FALSE(w.craft->craft_progress);
    w.player->StopMove();
    // Longer than a whole craft, to show that standing still does not resume the cancelled one.
    w.g.Run(2.5f);
    EXPECT_EQ(w.Count(*w.chair), 0);
    EXPECT_EQ(w.Count(*w.plank) + w.Count(*w.branch), 3);
}

// ---- build mode

TEST(PlayerCraft, APaidConstructionIsPlacedBuiltSavedAndReCreated) {
    CraftWorld w;
    RecordedAudio audio;
    w.Start();
    w.Give(*w.plank, 1);
    w.energy.energy = 1.5f;   // enough to start (craft_energy 1); the build spends build_energy 2
    Buildable* built = nullptr;
    // Stays null unless the build completes, so the pointer also tells whether the event came.
    w.craft->onBuild.AddListener([&](Buildable& b) { built = &b; });

    w.craft->StartCraftingOrBuilding(w.fence.get());
    ASSERT_TRUE(w.craft->IsBuildMode());
    EXPECT_FALSE(w.craft->CanBuild()) << "the key that opened placement does not also place";
    EXPECT_TRUE(w.Data().built_constructions.Empty());
    // Outlasts the short wait after build mode opens, during which CanBuild is false.
    w.g.Run(0.6f);
    EXPECT_TRUE(w.craft->CanBuild());

    const Vector3 site{3, 0, 3};
    w.craft->StartCraftBuilding(site);
    ASSERT_TRUE(w.craft->IsCrafting());
    EXPECT_EQ(w.Count(*w.plank), 1) << "paid when the build completes";
    w.g.Run(1.2f);

    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(w.craft->IsBuildMode());
    EXPECT_FALSE(w.craft->IsCrafting());
    EXPECT_EQ(w.Count(*w.plank), 0);
    // Spending 2 out of 1.5 stops at 0 and does not go to -0.5.
    EXPECT_FLOAT_EQ(w.energy.energy, 0);
    EXPECT_EQ(w.craft->CountTotalCrafted(w.fence.get()), 1);
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0].second, w.build_sound);
    // Copied into a string because the reload makes a new object, and built must not be used after
    // it.
    const std::string uid = built->GetUID();
    ASSERT_FALSE(uid.empty());
    ASSERT_NE(w.Data().GetConstructed(uid), nullptr);

    w.SaveAndReload();
    Construction* again = Construction::GetByUID(uid);
    ASSERT_NE(again, nullptr);
    EXPECT_LT(Vector3::Distance(again->transform().position(), site), 1e-3f);
    // Exactly one, so the reload did not add a second fence beside the saved one.
    EXPECT_EQ(Construction::GetAll().size(), 1u);
}

// A paid fence in its timed build at (3, 0, 3), with one plank to pay it.
void StartFenceBuild(CraftWorld& w) {
    // Leaves the build running and unpaid. Callers either cancel it or let it run out.
    w.Start();
    w.Give(*w.plank, 1);
    w.craft->StartCraftingOrBuilding(w.fence.get());
    // Without this wait CanBuild would still be false when the place is chosen.
    w.g.Run(0.6f);
    w.craft->StartCraftBuilding({3, 0, 3});
}

// What ends a timed build before it completes; each must leave no object, record, payment or count.
struct CancelCase {
    const char* name;
    // Takes both world and HUD so that all the ways of cancelling share one signature and use the
    // one they need.
    std::function<void(CraftWorld&, CancellingHud&)> cancel;
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerBuildCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(PlayerBuildCancel, CancellingABuildChangesNothing) {
    CraftWorld w;
    CancellingHud hud;
    StartFenceBuild(w);
    ASSERT_TRUE(w.craft->IsCrafting());

    GetParam().cancel(w, hud);
    // An uncancelled build is done within 1.2 s, so after 1.5 s a cancel that did not work would
    // have left a fence and taken the plank.
    w.g.Run(1.5f);
    EXPECT_FALSE(w.craft->IsCrafting());
    EXPECT_FALSE(w.craft->IsBuildMode());
    EXPECT_TRUE(Construction::GetAll().empty()) << "neither the preview nor a fence elsewhere";
    EXPECT_TRUE(w.Data().built_constructions.Empty());
    EXPECT_EQ(w.Count(*w.plank), 1);
    EXPECT_FLOAT_EQ(w.energy.energy, 10);
    EXPECT_EQ(w.craft->CountTotalCrafted(w.fence.get()), 0);
}

// The walk leads to x = -6, away from the site at x = 3, so the player cannot end up building on
// arrival.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerBuildCancel,
                         testing::Values(CancelCase{"HudSelectionCancelled",
                                                    [](CraftWorld&, CancellingHud& hud) { hud.CancelSelection(); }},
                                         CancelCase{"CancelBuilding",
                                                    [](CraftWorld& w, CancellingHud&) { w.craft->CancelBuilding(); }},
                                         CancelCase{"CancelCrafting",
                                                    [](CraftWorld& w, CancellingHud&) { w.craft->CancelCrafting(); }},
                                         CancelCase{"WalkingAway",
                                                    [](CraftWorld& w, CancellingHud&) { w.player->MoveTo({-6, 0, 0}); }}),
                         [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST(PlayerCraft, ABuildThatCanNoLongerBePaidGoesBackToChoosingAPlace) {
    CraftWorld w;
    StartFenceBuild(w);
    // Removed during the timed build, so the cost is gone when the time is up.
    w.Main().RemoveItem(w.plank->id, 1);
    w.g.Run(1.2f);

    EXPECT_FALSE(w.craft->IsCrafting());
    EXPECT_TRUE(w.craft->IsBuildMode()) << "the preview stays";
    // The old place is forgotten. Were it kept, the player would still be bound to a site that was
    // not built.
    EXPECT_FALSE(w.craft->ClickedBuild());
    EXPECT_TRUE(w.Data().built_constructions.Empty());
    w.craft->TryBuildAt({-3, 0, 3});
    EXPECT_TRUE(w.craft->ClickedBuild()) << "a new place is accepted";

    // A chosen place taken meanwhile is given up on arrival, and another one can be chosen.
    w.Give(*w.plank, 1);
    // With the plank given back, the crate is the only thing that can stop this build. Its centre
    // at height 1 and its size of 2 make it stand on the ground, covering x from -3.5 to -2.5 and
    // z from 2.5 to 3.5, around the chosen place.
    platform::SceneObject& crate = w.g.world.CreateObject("Crate");
    crate.transform().SetPosition({-3, 1, 3});
    crate.AddComponent<platform::BoxCollider>().size = {1, 2, 1};
    w.craft->StartCraftBuilding({-3, 0, 3});
    EXPECT_FALSE(w.craft->IsCrafting());
    EXPECT_FALSE(w.craft->ClickedBuild());
    EXPECT_TRUE(w.craft->IsBuildMode());
}

TEST(PlayerCraft, APlantAndACharacterPlacedFromSlotsAreSavedAndReCreated) {
    CraftWorld w;
    w.Start();
    w.Give(*w.seed, 2);
    w.Main().AddItemAt(w.goat_item->id, 3, 1, 0, "goat-item-uid");
    ActionPlant plant;
    ActionBuild build;

    // Inventory, index, quantity, item, and whether it is an equipment slot. The seeds were given
    // first and lie in slot 0; the goat item was put into slot 3.
    ActionSlot seeds{&w.Main(), 0, 2, w.seed.get(), false};
    ASSERT_TRUE(plant.CanDoAction(*w.player, seeds));
    plant.DoAction(*w.player, seeds);
    ASSERT_TRUE(w.craft->IsBuildMode());
    EXPECT_EQ(w.Count(*w.seed), 2) << "the seed stays in its slot until it is planted";
    // Nothing is run before the checks: unlike the fence, the plant is placed and paid within this
    // call.
    w.craft->StartCraftBuilding({-3, 0, 3});
    EXPECT_EQ(w.Count(*w.seed), 1);
    // From 10, less the 2 of planting.
    EXPECT_FLOAT_EQ(w.energy.energy, 8) << "the plant action's energy, paid once planted";
    ASSERT_EQ(Plant::GetAll().size(), 1u);
    const std::string plant_uid = Plant::GetAll().front()->GetUID();
    w.g.Run(1.1f);   // the player pauses after a build

    ActionSlot goat{&w.Main(), 3, 1, w.goat_item.get(), false};
    build.DoAction(*w.player, goat);
    ASSERT_TRUE(w.craft->IsBuildMode());
    w.craft->StartCraftBuilding({3, 0, -3});
    EXPECT_EQ(w.Count(*w.goat_item), 0);
    ASSERT_EQ(Character::GetAll().size(), 1u);
    // The ids are kept as strings, since the objects from before the reload are replaced and can
    // only be found again by UID.
    const std::string goat_uid = Character::GetAll().front()->GetUID();
    EXPECT_EQ(w.craft->CountTotalCrafted(w.goat.get()), 1);

    w.SaveAndReload();
    Plant* sown = Plant::GetByUID(plant_uid);
    Character* kept = Character::GetByUID(goat_uid);
    ASSERT_TRUE(sown && kept);
    EXPECT_LT(Vector3::Distance(sown->transform().position(), {-3, 0, 3}), 0.6f);
    EXPECT_LT(Vector3::Distance(kept->transform().position(), {3, 0, -3}), 0.6f);
}

TEST(PlayerCraft, ACharacterThatCannotBePlacedLeavesNothingBehind) {
    CraftWorld w;
    // Set before Start. The argument asks for a goat template that cannot be placed, so the action
    // fails after it was chosen.
    w.goat->character_prefab = w.GoatTemplate(false);
    w.Start();
    w.Main().AddItemAt(w.goat_item->id, 0, 1, 0, "goat-item-uid");
    ActionBuild build;
    build.DoAction(*w.player, ActionSlot{&w.Main(), 0, 1, w.goat_item.get(), false});
    w.g.Run(0.1f);
    EXPECT_FALSE(w.craft->IsBuildMode());
    EXPECT_TRUE(Character::GetAll().empty());
    // The item is taken only once the character stands, so a failed placement costs nothing.
    EXPECT_EQ(w.Count(*w.goat_item), 1);
    EXPECT_TRUE(w.Data().trained_characters.Empty());
}

// ---- building from a slot, learnt recipes

TEST(PlayerCraft, BuildingFromASlotMakesTheObjectAtOnceWithItsSoundAndCount) {
    CraftWorld w;
    RecordedAudio audio;
    w.Start();
    w.Main().AddItemAt(w.fence_kit->id, 0, 1, 0, "kit-uid");
    int crafted = 0;
    w.craft->onCraft.AddListener([&](const CraftData&) { ++crafted; });

    // Skips build mode altogether: the checks below follow without a frame in between.
    w.inventory->BuildItem(0);
    ASSERT_EQ(Construction::GetAll().size(), 1u);
    Construction* fence = Construction::GetAll().front();
    EXPECT_TRUE(fence->IsBuilt());
    // The place is the player's position plus its facing direction, give or take 0.6.
    EXPECT_LT(Vector3::Distance(fence->transform().position(), w.player->transform().position() + w.player->Facing()), 0.6f);
    EXPECT_FALSE(w.Main().GetItem(0));
    EXPECT_NE(w.Data().GetConstructed(fence->GetUID()), nullptr);
    EXPECT_EQ(w.craft->CountTotalCrafted(w.fence.get()), 1);
    EXPECT_EQ(crafted, 1);
    // One sound for the whole action, although it counts both as a build and as a craft.
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0].first, "craft");
    EXPECT_EQ(audio.played[0].second, w.build_sound);
}

TEST(PlayerCraft, LearntRecipesAndCraftCountsAreSaved) {
    CraftWorld w;
    w.Start();
    w.craft->LearnCraft("chair");
    // An empty id must not be stored, as the check for it after the reload shows.
    w.craft->LearnCraft("");
    w.Give(*w.plank, 2);
    w.Give(*w.branch, 1);
    // With no duration the craft ends inside the call below, so the chair is there without running
    // any time.
    w.chair->craft_duration = 0;
    w.craft->StartCraftingOrBuilding(w.chair.get());
    ASSERT_EQ(w.Count(*w.chair), 1);

    w.SaveAndReload();
    // A fresh player answers the questions that follow, so the answers come from the save and not
    // from the part that learnt the recipe.
    w.SpawnPlayer();
    EXPECT_TRUE(w.craft->HasLearnt("chair"));
    EXPECT_FALSE(w.craft->HasLearnt("fence"));
    EXPECT_FALSE(w.craft->HasLearnt(""));
    EXPECT_EQ(w.craft->CountTotalCrafted(w.chair.get()), 1);
    w.craft->ResetCraftCount(w.chair.get());
    EXPECT_EQ(w.craft->CountTotalCrafted(w.chair.get()), 0);
}

}  // namespace
}  // namespace Tillora
