/*
 * Tests the list of item actions that opens at an inventory cell: which actions it offers, what a
 * click or a key does to it, what it tells its animator, and that it stays shut without a player.
 * ListWorld builds the scene; a test then gives the apple its actions, opens the list through the
 * registry of action lists and reads back titles and visibility. The actions and the player's
 * interface write into one shared Journal, so the order of its entries is the order of their
 * effects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/World.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/ui/selectors/fixtures/JournalActions.h"
#include "tests/tillora/ui/selectors/fixtures/SelectorTemplate.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"
#include "tillora/ui/selectors/ActionSelectorUI.h"
#include "tillora/ui/slots/ItemActionList.h"
#include "tillora/ui/slots/ItemSlot.h"

namespace Tillora {
namespace {

using fixtures::Journal;
using fixtures::JournalAction;
using fixtures::Named;
using platform::Vector3;

// Player 0's interface: its selection cancels are journalled.
class JournalInterface : public PlayerInterfaceServices {
public:
    // Joins the interface registry as player 0 and leaves it again in the destructor. Copying is
    // deleted because a copy would be removed on destruction without ever having been added.
    explicit JournalInterface(Journal& journal) : journal(&journal) { PlayerInterfaces().Add(0, *this); }
    ~JournalInterface() override { PlayerInterfaces().Remove(*this); }
    JournalInterface(const JournalInterface&) = delete;
    JournalInterface& operator=(const JournalInterface&) = delete;

    // Not owned: the journal has to outlive this object.
    Journal* journal;
    std::optional<Slot> SelectedSlot() const override { return std::nullopt; }
    void CancelSelection() override { journal->push_back("cancel selection"); }
    bool IsBuildMode() const override { return false; }
    std::optional<Vector3> GoldCounterWorldPosition() const override { return std::nullopt; }
};

// An item list of `buttons` buttons in player 0's HUD and a cell holding an apple.
struct ListWorld {
    // The order of these members matters: ui takes the address of journal, so journal comes first,
    // and since destruction runs in reverse, ui leaves the registry while the journal and the
    // world still exist.
    platform::World world;
    Journal journal;
    fixtures::FakePlayerCharacter player{0};
    JournalInterface ui{journal};
    ActionSelectorUI* list = nullptr;
    ItemSlot* cell = nullptr;
    std::shared_ptr<ItemData> apple = std::make_shared<ItemData>();

    explicit ListWorld(int buttons) {
        list = world.Instantiate(*fixtures::SelectorTemplate<ActionSelectorUI>("ItemActions", buttons))
                   .GetComponent<ActionSelectorUI>();
        platform::SceneObject& c = world.CreateObject("Cell");
        // A place away from the origin, so that a list which moved to the cell can be told from
        // one that stayed where it was.
        c.transform().SetPosition({3, 4, 0});
        cell = &c.AddComponent<ItemSlot>();
        cell->icon = &world.CreateObject("Icon", &c).AddComponent<platform::Image>();
        cell->value = &world.CreateObject("Value", &c).AddComponent<platform::Text>();
        apple->title = "Apple";
        world.Step(0.02f);
        // The cell is given a plain pointer; the apple member keeps the item alive while the cell
        // shows it.
        cell->SetSlot(apple.get(), 2, true);
    }
    std::vector<std::string> Shown() const { return fixtures::ShownTitles(*list); }
    ActionSelectorButton* Button(int i) const { return fixtures::ButtonAt(*list, i); }
    // As an item-slot panel opens it on a right click.
    void Open() { ItemActionLists().Get(0)->ShowActions(*cell); }
};

TEST(ActionSelectorUI, ListsTheItemsPlainActionsThatCanRunOnTheCellAtTheCell) {
    ListWorld w(2);
    // Five actions meet two buttons. The automatic "eat" and the refusing "drop" are left out;
    // "split", "cut" and "throw" qualify, but the buttons run out after the first two, taken in
    // the item's order.
    w.apple->actions = {Named<fixtures::JournalAuto>("eat", w.journal), Named<JournalAction>("drop", w.journal, false),
                        Named<JournalAction>("split", w.journal), Named<JournalAction>("cut", w.journal),
                        Named<JournalAction>("throw", w.journal)};
    ASSERT_EQ(ActionSelectorUI::Get(0), w.list);
    w.Open();
    EXPECT_TRUE(w.list->IsVisible());
    EXPECT_EQ(w.Shown(), (std::vector<std::string>{"split", "cut"}));
    EXPECT_EQ(w.list->transform().position(), Vector3(3, 4, 0));
    EXPECT_EQ(w.list->slot.get(), w.cell);
}

TEST(ActionSelectorUI, ChoosingClearsTheSelectionsHidesThenRunsOnTheCell) {
    ListWorld w(3);
    w.apple->actions = {Named<JournalAction>("split", w.journal), Named<JournalAction>("cut", w.journal)};
    w.Open();
    w.world.Step(0.02f);
    w.Button(1)->ClickSlot();
    // Button 1 is the second one, hence "cut". The whole journal is compared, so a run of "split",
    // a second cancel or the reverse order would fail too.
    EXPECT_EQ(w.journal, (Journal{"cancel selection", "cut on -1"}));
    EXPECT_FALSE(w.list->IsVisible());
    EXPECT_EQ(w.list->slot.get(), w.cell) << "the last cell is kept once hidden";
}

TEST(ActionSelectorUI, TheCancelAndUseKeysHideWithoutRunningAndAnEmptyCellListsNothing) {
    ListWorld w(2);
    w.apple->actions = {Named<JournalAction>("split", w.journal)};
    // Pass 0 presses cancel and pass 1 presses use. Each pass opens the list afresh, because the
    // one before left it hidden.
    for (int key = 0; key < 2; ++key) {
        w.Open();
        w.world.Step(0.02f);
        ASSERT_TRUE(w.list->IsVisible());
        if (key == 0) w.Button(0)->KeyPressCancel();
        else w.Button(0)->KeyPressUse();
        EXPECT_FALSE(w.list->IsVisible());
    }
    // Covers both passes at once: neither key ran "split", and neither cancelled a selection.
    EXPECT_TRUE(w.journal.empty());

    // The cell is emptied after the list has already shown "split", so titles left over from the
    // last opening would be noticed.
    w.cell->SetSlot(nullptr, 0, false);
    w.Open();
    EXPECT_TRUE(w.Shown().empty());
}

TEST(ActionSelectorUI, TheAnimatorHearsSoloForASingleButtonAndHideOnlyWhenItWasOpen) {
    ListWorld w(3);
    auto controller = std::make_shared<platform::AnimatorController>();
    // The controller has a single state and no transitions, so nothing uses up the Hide trigger:
    // once set, it can be read until it is reset or the animator is rebound.
    controller->AddBool("Solo").AddTrigger("Hide").AddState("Open");
    auto& animator = w.list->gameObject().AddComponent<platform::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    w.list->animator = &animator;
    auto split = Named<JournalAction>("split", w.journal);
    auto cut = Named<JournalAction>("cut", w.journal, false);
    w.apple->actions = {split, cut};

    // In the first pass "cut" refuses, leaving one button and Solo true; in the second both
    // actions pass, giving two buttons and Solo false.
    for (bool both : {false, true}) {
        cut->pass = both;
        w.Open();
        EXPECT_EQ(animator.GetBool("Solo"), !both);
        EXPECT_FALSE(animator.GetBool("Hide")) << "opening rebinds the animator";
        w.list->Hide(false);
        EXPECT_TRUE(animator.GetBool("Hide"));
        // Cleared by hand, so that the next check sees only what the second Hide does.
        animator.ResetTrigger("Hide");
        w.list->Hide(false);
        EXPECT_FALSE(animator.GetBool("Hide")) << "hiding a hidden list plays nothing";
    }
}

TEST(ActionSelectorUI, WithoutAPlayerItDoesNotOpen) {
    platform::World world;
    ActionSelectorUI* list = world.Instantiate(*fixtures::SelectorTemplate<ActionSelectorUI>("ItemActions", 2))
                                 .GetComponent<ActionSelectorUI>();
    ItemSlot& cell = world.CreateObject("Cell").AddComponent<ItemSlot>();
    world.Step(0.02f);
    // Show is called directly in a world that has neither the player nor the interface ListWorld
    // sets up. The lookup for player 0 therefore finds nothing, although a list object exists.
    list->Show(&cell);
    EXPECT_FALSE(list->IsVisible());
    EXPECT_EQ(ActionSelectorUI::Get(0), nullptr);
}

}  // namespace
}  // namespace Tillora
