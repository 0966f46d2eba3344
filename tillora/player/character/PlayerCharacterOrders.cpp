// The orders of PlayerCharacter: keys, clicks, interaction with selectables and attack orders.
#include "platform/core/SceneObject.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/seams/PanelNavigatorServices.h"
#include "tillora/core/seams/PlayerCraftServices.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"
#include "tillora/player/camera/TheCamera.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/character/PlayerCharacterJump.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/player/seams/PlayerBuildPart.h"
#include "tillora/player/seams/PlayerCombatPart.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Vector3;

namespace {
constexpr float kNearestInteractRange = 5;
constexpr float kNearestRaycastRange = 10;
constexpr float kNearestAttackRange = 5;
// Wide enough to leave the decision to the use range test in IsNearGroup.
constexpr float kNearGroupRange = 999;

bool IsFreeRotation() {
    TheCamera* camera = TheCamera::Get();
    return camera && camera->IsFreeRotation();
}
}  // namespace

// Both flags matter for a new order: a set calculating_path would make CalculateNavmesh refuse the
// next request, and a set path_found would let UpdateFollowAndPath go on feeding points of the old
// path.
void PlayerCharacter::ClearPathFlags() {
    calculating_path = false;
    path_found = false;
}

// ---- keys

void PlayerCharacter::UpdateKeyOrders() {
    PlayerControls* controls = PlayerControls::Get(player_id);
    if (!controls) return;
    // With the gamepad on the interface, its keys drive the panels, not the character.
    const PanelNavigatorServices* navigator = PanelNavigators().Get(player_id);
    const bool skip = is_action || (controls->IsGamePad() && navigator && navigator->IsPanelFocus());
    if (!skip) {
        if (controls->IsPressAction()) {
            // Placing a building takes precedence over interaction, so the same key does not also
            // use a nearby object.
            if (character_craft && character_craft->CanBuild()) character_craft->StartCraftBuilding();
            else InteractWithNearest();
        }
        if (controls->IsPressAttack() && character_combat && character_combat->CanAttack()) {
            // ClickToHit strikes without looking for a target; the other attack types first search
            // for the nearest one.
            if (character_combat->AttackType() == PlayerAttackBehavior::ClickToHit) character_combat->Attack();
            else AttackNearest();
        }
        if (controls->IsPressJump() && character_jump) character_jump->Jump();
    }
    // Kept outside the skip block so that a building can still be placed while the gamepad focus
    // is on a panel. A running action blocks it all the same.
    if (controls->IsPressUISelect() && !is_action && character_craft && character_craft->CanBuild())
        character_craft->StartCraftBuilding();
}

// ---- pointer events

void PlayerCharacter::SubscribeMouseHandlers() {
    PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    // A second call returns here, so no handler is added twice.
    if (!mouse || mouse_events) return;
    mouse_events = mouse;
    // The handlers are removed at destruction; the self handle guards a call during it.
    platform::Ref<PlayerCharacter> self(this);
    // OnRightClick and OnMouseHold do nothing: they are not added, which spares a call per held frame.
    mouse_tokens = {
        mouse->onClickFloor.Add([self](Vector3 pos) { if (self) self->OnClickFloor(pos); }),
        mouse->onClickObject.Add([self](Selectable& select, Vector3 pos) { if (self) self->OnClickObject(&select, pos); }),
        mouse->onClick.Add([self](Vector3 pos) { if (self) self->OnClick(pos); }),
        mouse->onRelease.Add([self](Vector3 pos) { if (self) self->OnMouseRelease(pos); }),
    };
}

void PlayerCharacter::UnsubscribeMouseHandlers() {
    // The tokens are matched by position, in the order in which SubscribeMouseHandlers adds them.
    // A handler added, removed or moved there needs the same change here, including the count of
    // 4. If the pointer controller is already gone, only the local state is cleared.
    if (PlayerControlsMouse* mouse = mouse_events.get(); mouse && mouse_tokens.size() == 4) {
        mouse->onClickFloor.Remove(mouse_tokens[0]);
        mouse->onClickObject.Remove(mouse_tokens[1]);
        mouse->onClick.Remove(mouse_tokens[2]);
        mouse->onRelease.Remove(mouse_tokens[3]);
    }
    mouse_events = nullptr;
    mouse_tokens.clear();
}

void PlayerCharacter::OnClick(const Vector3&) {
    // Outside free look a plain click does nothing here; the floor and object handlers decide what
    // it means.
    if (controls_enabled && IsFreeRotation()) AttackFront();
}

void PlayerCharacter::OnRightClick(const Vector3&) {}

void PlayerCharacter::OnClickFloor(const Vector3& pos) {
    if (!controls_enabled) return;
    // Comes before the tests below, so a floor click cancels the action even when it leads to no
    // walk, as in build mode or with InteractOnly.
    CancelAction();
    PlayerCraftServices* craft = Crafting();
    if (craft && craft->IsBuildMode()) {
        if (character_craft && character_craft->IsClickedBuild()) character_craft->CancelCrafting();
        return;
    }
    if (interact_type == PlayerInteractBehavior::InteractOnly) return;
    // Under free look the click has already struck in front (OnClick): it does not walk as well.
    if (IsFreeRotation()) return;
    MoveTo(pos);
    if (PlayerInterfaceServices* hud = PlayerInterfaces().Get(player_id)) {
        // A selected inventory slot turns the walk into a drop order, stored as slot index and
        // inventory. AttackTarget shows the empty state: index -1 and a null inventory.
        if (std::optional<PlayerInterfaceServices::Slot> slot = hud->SelectedSlot()) {
            auto_move_drop = slot->index;
            auto_move_drop_inventory = slot->inventory;
        }
    }
}

void PlayerCharacter::OnClickObject(Selectable* selectable, const Vector3& pos) {
    if (!controls_enabled || !selectable) return;
    PlayerCraftServices* craft = Crafting();
    // In build mode an object is treated like the floor beneath the click: it is neither selected,
    // used nor attacked.
    if (craft && craft->IsBuildMode()) {
        OnClickFloor(pos);
        return;
    }
    CancelAction();
    platform::Ref<Selectable> target(selectable);
    selectable->Select();
    if (!target) return;   // the select event may destroy the object
    // Under free look the click has already struck in front (OnClick): one click, one strike.
    if (IsFreeRotation()) return;
    Destructible* destruct = selectable->GetDestructible();
    // Attack wins over interaction: an object that can be both attacked automatically and used is
    // attacked.
    if (destruct && character_combat && character_combat->CanAutoAttack(destruct)) {
        Attack(destruct);
        return;
    }
    if (interact_type == PlayerInteractBehavior::InteractOnly) {
        if (selectable->IsInUseRange(*this)) selectable->Use(*this, pos);
        return;
    }
    InteractMove(*selectable, pos);
}

void PlayerCharacter::OnMouseHold(const Vector3&) {}

void PlayerCharacter::OnMouseRelease(const Vector3& pos) {
    // Building on release is for mobile only. With MoveAndInteract the attempt is made at whatever
    // distance, while InteractOnly requires the spot to be in build range already.
    if (!character_craft || !TheGame::IsMobile()) return;
    if (interact_type == PlayerInteractBehavior::MoveAndInteract || character_craft->IsInBuildRange())
        character_craft->TryBuildAt(pos);
}

// ---- interaction

void PlayerCharacter::InteractWithNearest() {
    Selectable* nearest = nullptr;
    // Free look picks what the pointer's casts hit, within 10 units; otherwise the nearest object
    // suited to automatic interaction within 5 units of the interact centre is taken.
    if (IsFreeRotation()) {
        // The pointer's casts are refreshed only at pointer events: cast again so that objects
        // that moved away or were destroyed since are not used.
        if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) mouse->RaycastSelectables();
        nearest = Selectable::GetNearestRaycast(kNearestRaycastRange);
    } else {
        nearest = Selectable::GetNearestAutoInteract(GetInteractCenter(), kNearestInteractRange);
    }
    if (nearest) Interact(*nearest);
}

void PlayerCharacter::Interact(Selectable& selectable) {
    // These two types are approached at the point closest to the character, since the position of
    // a large object may lie far from its near edge.
    const bool bound = selectable.type == SelectableType::InteractBound || selectable.type == SelectableType::InteractSurface;
    Interact(selectable, bound ? selectable.GetClosestPoint(GetInteractCenter()) : selectable.GetPosition());
}

void PlayerCharacter::Interact(Selectable& selectable, const Vector3& pos) {
    if (interact_type == PlayerInteractBehavior::InteractOnly) InteractDirect(selectable, pos);
    else InteractMove(selectable, pos);
}

// Walks to the object and remembers it as the walk's target. A surface is approached at the given
// point, a bound object at its closest point and other types at their position.
void PlayerCharacter::InteractMove(Selectable& selectable, const Vector3& pos) {
    const bool usable = selectable.gameObject().activeInHierarchy() && selectable.enabled() &&
                        selectable.type != SelectableType::CantInteract && selectable.type != SelectableType::CantSelect;
    Vector3 target = selectable.GetPosition();
    if (selectable.type == SelectableType::InteractSurface) target = pos;
    else if (selectable.type == SelectableType::InteractBound) target = selectable.GetClosestPoint(GetInteractCenter());

    MoveTo(target);
    // An inactive, disabled or non-interactive object is still walked to, but not remembered, so
    // UpdateFollowAndPath does not follow it.
    auto_move_select = usable ? &selectable : nullptr;
}

void PlayerCharacter::InteractDirect(Selectable& selectable, const Vector3& pos) {
    if (selectable.IsInUseRange(*this)) selectable.Use(*this, pos);
}

bool PlayerCharacter::IsNearGroup(const GroupData* group) const {
    // Measured from the player's own position, as the use range is.
    Selectable* nearest = Selectable::GetNearestGroup(group, transform().position(), kNearGroupRange);
    // The nearest member of the group alone decides the answer; with no member found the result is
    // false.
    return nearest && nearest->IsInUseRange(*this);
}

// ---- attack orders

void PlayerCharacter::Attack() {
    if (character_combat && character_combat->AttackType() == PlayerAttackBehavior::ClickToHit) AttackFront();
    else AttackNearest();
}

void PlayerCharacter::AttackFront() {
    if (character_combat) character_combat->Attack();
}

void PlayerCharacter::AttackNearest() {
    PlayerCombatPart* combat = character_combat;
    if (!combat) return;
    // The search may find nothing. The null pointer is passed on as it is, because AttackMove,
    // AttackTarget and AttackDirect each reject it.
    Attack(Destructible::GetNearestAutoAttack([combat](const Destructible& d) { return combat->CanAutoAttack(&d); },
                                              GetInteractCenter(), kNearestAttackRange));
}

// The interaction mode is tested first: MoveAndInteract walks to the target whatever the attack
// type. Otherwise AutoAttack stores the target without walking, and the remaining types strike at
// once if it is in range.
void PlayerCharacter::Attack(Destructible* target) {
    if (interact_type == PlayerInteractBehavior::MoveAndInteract) AttackMove(target);
    else if (character_combat && character_combat->AttackType() == PlayerAttackBehavior::AutoAttack) AttackTarget(target);
    else AttackDirect(target);
}

void PlayerCharacter::AttackMove(Destructible* target) {
    if (!target || !character_combat || !character_combat->CanAttack(target)) return;
    // Only the target's position at the time of the order. The stored auto_move_attack lets
    // UpdateFollowAndPath renew the goal when the target moves away.
    MoveTo(target->transform().position());
    auto_move_attack = target;
}

// Sets an attack target while standing still. Every other part of a previous order is reset: walk,
// selected object, pending drop, timer and path. With auto_move off, UpdateFollowAndPath does not
// chase the target, and both goals are set to the character's own position so that no old
// destination remains.
void PlayerCharacter::AttackTarget(Destructible* target) {
    if (!target || !character_combat || !character_combat->CanAttack(target)) return;
    auto_move = false;
    auto_move_select = nullptr;
    auto_move_attack = target;
    auto_move_target = transform().position();
    auto_move_target_next = auto_move_target;
    auto_move_drop = -1;
    auto_move_drop_inventory = nullptr;
    auto_move_timer = 0;
    ClearPathFlags();
}

void PlayerCharacter::AttackDirect(Destructible* target) {
    // An order out of range is dropped, not stored: nothing is attacked later if the target comes
    // closer.
    if (target && character_combat && character_combat->IsAttackTargetInRange(*target)) character_combat->Attack(*target);
}

}  // namespace Tillora
