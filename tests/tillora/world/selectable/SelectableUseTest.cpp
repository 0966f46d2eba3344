/*
 * Checks what happens when a player uses a selectable, and in what order. Fake actions, interface
 * and selector write their calls to a shared journal, so comparing it with an expected list tests
 * which steps ran and their sequence together. Further tests cover use without actions,
 * destruction with a delay, how an item finds its actions, and merging from an inventory slot. The
 * fakes are set up before Use is called, since Use reaches the interface and selector without
 * being handed them.
 */
#include <gtest/gtest.h>

#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/WorldFakes.h"
#include "tillora/core/data/ItemData.h"

namespace Tillora {
namespace {

using fixtures::Journal;
using fixtures::Named;
using platform::Vector3;

// A well with a plain and an automatic action; the player holds a bucket whose merge action
// targets the well's group.
struct UseCase {
    // The flags set up the situation: whether the bucket is selected, whether the merge and
    // automatic actions pass their tests, and whether the well also has a plain action. The
    // expected journal lists every recorded call in order.
    const char* name;
    bool item_selected;
    bool merge_passes;
    bool auto_passes;
    bool plain_actions;
    Journal expected;
    friend void PrintTo(const UseCase& c, std::ostream* os) { *os << c.name; }
};

class SelectableUse : public testing::TestWithParam<UseCase> {};

TEST_P(SelectableUse, RunsMergeThenAutomaticThenSelectorAndFiresOnUseLast) {
    const UseCase& c = GetParam();
    fixtures::WorldScope w;
    Journal journal;
    fixtures::FakePlayerCharacter player(0);
    fixtures::FakeInterface ui(0, journal);
    fixtures::FakeSelector selector(0, journal);

    auto water = std::make_shared<GroupData>();
    auto bucket = std::make_shared<ItemData>();
    auto fill = Named<fixtures::JournalMerge>("fill", journal, c.merge_passes);
    // Sharing this group with the well is what makes the bucket's action a candidate for merging
    // with it.
    fill->merge_target = water;
    bucket->actions.push_back(fill);

    Selectable& well = w.Add("Well", {0, 0, 2});
    well.active_groups.push_back(water);
    well.actions.push_back(Named<fixtures::JournalAuto>("drink", journal, c.auto_passes));
    if (c.plain_actions) well.actions.push_back(Named<fixtures::JournalAction>("look", journal));
    if (c.item_selected) ui.selected = PlayerInterfaceServices::Slot{nullptr, 3, 1, bucket.get(), false};
    well.onUse.AddListener([&journal](PlayerCharacterServices&) { journal.push_back("onUse"); });

    well.Use(player, {0, 0, 2});
    EXPECT_EQ(journal, c.expected);
    // The selection survives a failed merge: it must still be there exactly when an item was
    // selected and the merge did not pass.
    EXPECT_EQ(ui.selected.has_value(), c.item_selected && c.merge_passes == false) << "only a merge cancels the selection";
}

// An automatic action that runs is tested twice, once while looking for it and again just before
// it runs. If the merge wins, just the first test appears; if the automatic action fails, it is
// not tried again and the selector opens. A merge that fails leaves no entry of its own. Without a
// selected item the merge is not considered, even though it would pass.
INSTANTIATE_TEST_SUITE_P(
    Orders, SelectableUse,
    testing::Values(
        UseCase{"MergeRunsAndCancelsTheSelection", true, true, true, true,
                {"test drink", "merge fill", "cancel selection", "onUse"}},
        UseCase{"FailedMergeFallsToTheAutomaticAction", true, false, true, true,
                {"test drink", "test drink", "auto drink", "onUse"}},
        UseCase{"NoSelectionRunsTheAutomaticAction", false, true, true, false,
                {"test drink", "test drink", "auto drink", "onUse"}},
        UseCase{"FailedAutomaticActionOpensTheSelector", true, false, false, true,
                {"test drink", "selector on Well", "onUse"}},
        UseCase{"ActionsThatAllFailStillOpenTheSelector", false, true, false, false,
                {"test drink", "selector on Well", "onUse"}}),
    [](const testing::TestParamInfo<UseCase>& info) { return std::string(info.param.name); });

TEST(SelectableUseAlone, WithoutActionsOnlyOnUseFiresAndADisabledSelectableDoesNothing) {
    fixtures::WorldScope w;
    Journal journal;
    fixtures::FakePlayerCharacter player(0);
    fixtures::FakeSelector selector(0, journal);
    Selectable& actor = w.Add("Actor", {0, 0, 1});
    EXPECT_FALSE(actor.CanAutoInteract());
    actor.onUse.AddListener([&journal](PlayerCharacterServices&) { journal.push_back("onUse"); });
    EXPECT_TRUE(actor.CanAutoInteract()) << "an onUse handler alone is enough";

    actor.Use(player, {});
    EXPECT_EQ(journal, Journal{"onUse"}) << "no selector without actions";

    // The journal still holds the single entry from the first use, so a disabled selectable does
    // not fire onUse either.
    actor.SetEnabled(false);
    actor.Use(player, {});
    EXPECT_EQ(journal, Journal{"onUse"});
}

// Use itself tests neither the type, nor sleep, nor death: callers test CanBeInteracted first.
TEST(SelectableUseAlone, UseIgnoresTheTypeSoCallersTestCanBeInteracted) {
    fixtures::WorldScope w;
    Journal journal;
    fixtures::FakePlayerCharacter player(0);
    Selectable& sign = w.Add("Sign", {0, 0, 1}, SelectableType::CantInteract);
    // The action passes its test by default, so a sign that cannot be interacted with still runs
    // it when Use is called directly. No onUse entry follows because no listener was added.
    sign.actions.push_back(Named<fixtures::JournalAuto>("read", journal));
    EXPECT_FALSE(sign.CanBeInteracted());
    EXPECT_TRUE(sign.CanBeClicked());
    sign.Use(player, {});
    EXPECT_EQ(journal, (Journal{"test read", "test read", "auto read"}));
}

TEST(SelectableDestroy, OnDestroyFiresOnceAndADestroyedObjectCannotBeUsed) {
    fixtures::WorldScope w;
    Selectable& crate = w.Add("Crate", {});
    int fired = 0;
    crate.onDestroy.AddListener([&fired] { ++fired; });
    // The object lives on for the delay of 1 but already refuses interaction. The second call must
    // not fire the event again, which is why the count is read after both.
    crate.Destroy(1);
    EXPECT_FALSE(crate.CanBeInteracted()) << "during the delay";
    crate.Destroy(1);
    EXPECT_EQ(fired, 1);
    // The step goes past the delay, so the object is removed from both registries. The crate
    // reference must not be used after this.
    w.world.Step(1.1f);
    EXPECT_TRUE(Selectable::GetAll().empty());
    EXPECT_TRUE(Selectable::GetAllActive().empty());
}

// The two finders treat failing tests differently. The merge finder goes by the target group alone
// and returns carve although its test fails; smelt comes first but targets another group. The
// automatic finder passes over equip, whose test fails, and returns wield.
TEST(ItemDataFinders, MergeAndAutomaticActionsAreFoundInListOrderWithoutTests) {
    fixtures::WorldScope w;
    Journal journal;
    fixtures::FakePlayerCharacter player(0);
    auto ore = std::make_shared<GroupData>();
    auto wood = std::make_shared<GroupData>();
    auto axe = std::make_shared<ItemData>();
    auto log = std::make_shared<ItemData>();
    log->groups.push_back(wood);
    auto smelt = Named<fixtures::JournalMerge>("smelt", journal, false);
    smelt->merge_target = ore;
    auto carve = Named<fixtures::JournalMerge>("carve", journal, false);
    carve->merge_target = wood;
    auto equip = Named<fixtures::JournalAuto>("equip", journal, false);
    auto wield = Named<fixtures::JournalAuto>("wield", journal);
    axe->actions = {smelt, equip, carve, wield};

    EXPECT_EQ(axe->FindMergeAction(log.get()), carve.get()) << "a failing test does not matter";
    // The casts pick an overload: a bare nullptr would fit both the item and the selectable
    // version and would not compile.
    EXPECT_EQ(axe->FindMergeAction(static_cast<const ItemData*>(nullptr)), nullptr);
    EXPECT_EQ(axe->FindMergeAction(static_cast<const SelectableServices*>(nullptr)), nullptr);
    Selectable& tree = w.Add("Tree", {});
    tree.active_groups.push_back(wood);
    EXPECT_EQ(axe->FindMergeAction(&tree), carve.get());
    EXPECT_EQ(axe->FindAutoAction(player, ActionSlot{}), wield.get());
    EXPECT_TRUE(carve->IsMerge());
    EXPECT_FALSE(carve->IsAuto());
    EXPECT_TRUE(wield->IsAuto());
}

// From a slot, a merge action looks for the nearest object of its group within 999 and is
// offered only while that object is within use range.
TEST(MergeFromSlot, OffersTheNearestObjectOfTheGroupOnlyWithinUseRange) {
    fixtures::WorldScope w;
    Journal journal;
    fixtures::FakePlayerCharacter player(0);
    player.interact_range = 1;
    auto soil = std::make_shared<GroupData>();
    auto seed = fixtures::Named<fixtures::JournalMerge>("sow", journal);
    seed->merge_target = soil;
    // At 500 this field is inside the search distance of 999 but far outside use range, so the
    // action has a target and is still not offered.
    Selectable& far_field = w.Add("Far", {0, 0, 500});
    far_field.active_groups.push_back(soil);
    EXPECT_FALSE(seed->CanDoAction(player, ActionSlot{}));
    // DoAction does not repeat the range test, so a caller that wants the limit must ask
    // CanDoAction first.
    seed->DoAction(player, ActionSlot{});
    EXPECT_EQ(journal, Journal{"merge sow"}) << "the run acts on the nearest without the range test";

    Selectable& near_field = w.Add("Near", {0, 0, 2.9f});
    near_field.active_groups.push_back(soil);
    EXPECT_TRUE(seed->CanDoAction(player, ActionSlot{})) << "2.9 within 2 + 1";
    // Near stays where it is but no longer counts as a target. The nearest object of the group is
    // again Far at 500, so the offer is withdrawn.
    near_field.RemoveGroup(soil.get());
    EXPECT_FALSE(near_field.HasGroup(soil.get()));
    EXPECT_FALSE(seed->CanDoAction(player, ActionSlot{}));
}

}  // namespace
}  // namespace Tillora
