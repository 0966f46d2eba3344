#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/character/PlayerInteractBehavior.h"
#include "tillora/player/character/PlayerMoveInput.h"

namespace Tillora {

class ActionSleep;
class Destructible;
class GroupData;
class InventoryData;
class ItemProviderServices;
class PlayerAnimPart;
class PlayerAttributePart;
class PlayerAttributeServices;
class PlayerBuildPart;
class PlayerCharacterData;
class PlayerCharacterJump;
class PlayerClimbPart;
class PlayerControlsMouse;
class PlayerCombatPart;
class PlayerCraftServices;
class PlayerInventoryServices;
class PlayerRidePart;
class PlayerSwimPart;
class Selectable;

// The body of one player: registry by player id, access to its save records, the movement model
// of each physics step (input or automatic walk, gravity, ground and slopes, facing), the walks
// to a point, a selectable or an attack target, and the action, sleep and fishing state that the
// orders set.
class PlayerCharacter : public platform::Behaviour, public PlayerCharacterServices {
public:
    int player_id = 0;                  // 0 or more; -1 means no player elsewhere
    float move_speed = 4;               // units per second
    float move_accel = 8;               // how fast the velocity follows the wanted one, per second
    float rotate_speed = 180;           // degrees per second
    float fall_speed = 20;              // largest falling speed
    float fall_gravity = 40;            // units per second per second
    float slope_angle_max = 45;         // degrees
    float moving_threshold = 0.15f;     // of the move speed; twice it is a floor walk's arrival distance
    float ground_detect_dist = 0.1f;    // below the capsule's half height
    int ground_layer = ~0;              // layer mask
    bool use_navmesh = false;
    PlayerInteractBehavior interact_type = PlayerInteractBehavior::MoveAndInteract;
    float interact_range = 0;           // added to every use range and build range
    float interact_offset = 0;          // of the interaction centre in front of the body

    platform::Callback<const std::string&, float> onTriggerAnim;   // (anim, duration)

    platform::Ref<platform::Rigidbody> rigid;
    platform::Ref<platform::CapsuleCollider> collide;   // on the object or a child
    // Parts on the same object; the optional ones may be missing.
    PlayerAttributePart* character_attr = nullptr;
    PlayerCombatPart* character_combat = nullptr;
    PlayerBuildPart* character_craft = nullptr;
    PlayerInventoryServices* character_inventory = nullptr;
    platform::Ref<PlayerCharacterJump> character_jump;
    PlayerSwimPart* character_swim = nullptr;
    PlayerClimbPart* character_climb = nullptr;
    PlayerRidePart* character_ride = nullptr;
    PlayerAnimPart* character_anim = nullptr;

    // ---- run-time state
    platform::Vector3 move;             // velocity given to the rigid body
    platform::Vector3 facing;           // horizontal direction the body turns toward
    platform::Vector3 move_average;     // smoothed displacement per physics step
    platform::Vector3 prev_pos;
    platform::Vector3 fall_vect;        // vertical velocity while airborne or jumping

    bool auto_move = false;
    platform::Vector3 auto_move_target;
    platform::Vector3 auto_move_target_next;     // the target, or the path corner walked toward
    platform::Ref<Selectable> auto_move_select;   // used on arrival
    platform::Ref<Destructible> auto_move_attack;
    int auto_move_drop = -1;                      // slot dropped on arrival
    Tillora::InventoryData* auto_move_drop_inventory = nullptr;
    float auto_move_timer = 0;                    // seconds since the walk was ordered

    platform::Vector3 ground_normal = platform::Vector3::up;
    bool controls_enabled = true;
    bool movement_enabled = true;
    bool is_grounded = false;
    bool is_action = false;
    bool is_sleep = false;
    bool is_fishing = false;
    const ActionSleep* sleep_target = nullptr;    // data assets outlive the scene
    platform::RoutineHandle action_routine;
    platform::Ref<platform::SceneObject> action_progress;
    bool can_cancel_action = false;

    std::vector<platform::Vector3> nav_paths;
    int path_index = 0;
    bool calculating_path = false;
    bool path_found = false;

    // ---- registry
    static PlayerCharacter* Get(int player_id);
    static PlayerCharacter* GetFirst();
    static const std::vector<PlayerCharacter*>& GetAll() { return players_list; }
    static PlayerCharacter* GetNearest(const platform::Vector3& pos, float range);

    // ---- save records (null without save data) and parts
    std::shared_ptr<PlayerCharacterData> Data() const;
    std::shared_ptr<PlayerCharacterData> SaveData() const { return Data(); }
    std::shared_ptr<Tillora::InventoryData> GetInventoryData() const;   // "player_" + id
    std::shared_ptr<Tillora::InventoryData> GetEquipData() const;       // "player_equip_" + id
    PlayerCombatPart* Combat() const { return character_combat; }
    PlayerAttributeServices* Attributes() const;
    PlayerAttributePart* AttributePart() const { return character_attr; }
    PlayerCraftServices* Crafting() const;
    PlayerBuildPart* Building() const { return character_craft; }
    PlayerInventoryServices* Inventory() const;
    PlayerCharacterJump* Jumping() const { return character_jump.get(); }
    PlayerSwimPart* Swimming() const { return character_swim; }
    PlayerClimbPart* Climbing() const { return character_climb; }
    PlayerRidePart* Riding() const { return character_ride; }
    PlayerAnimPart* Animation() const { return character_anim; }

    // ---- geometry
    platform::Vector3 GetPosition() const;   // the ridden animal's while riding
    platform::Vector3 GetInteractCenter() const;
    platform::Vector3 GetColliderCenter() const override;
    float GetColliderHeightRadius() const;
    float GetColliderRadius() const;
    platform::Vector3 GetMove() const { return move; }
    platform::Vector3 GetFacing() const { return facing; }
    platform::Vector3 GetAutoMoveTarget() const { return auto_move_target; }
    platform::Vector3 GetMoveNormalized() const;
    float GetMoveSpeed() const;   // never below 0

    // ---- state
    bool IsDead() const override;
    bool IsMoving() const;
    bool IsMovementEnabled() const;
    bool IsControlsEnabled() const;
    bool IsGrounded() const { return is_grounded; }
    bool IsJumping() const;
    bool IsRiding() const;
    bool IsSwimming() const;
    bool IsClimbing() const;
    bool IsSleeping() const { return is_sleep; }
    bool IsFishing() const { return is_fishing; }
    bool IsDoingAction() const { return is_action; }
    bool IsAutoMove() const { return auto_move; }
    Selectable* GetAutoSelectTarget() const { return auto_move_select.get(); }
    Destructible* GetAutoAttackTarget() const { return auto_move_attack.get(); }
    Tillora::InventoryData* GetAutoDropInventory() const { return auto_move_drop_inventory; }
    const ActionSleep* GetSleepTarget() const { return sleep_target; }

    // ---- movement orders
    void MoveTo(const platform::Vector3& pos);
    void UpdateMoveTo(const platform::Vector3& pos);   // keeps the timer, goes straight
    void StopMove() override;
    void StopAutoMove();
    void PauseAutoMove();
    void ResumeAutoMove();
    void FaceTorward(const platform::Vector3& pos);
    void FaceFront();
    void SetFallVect(const platform::Vector3& fall) { fall_vect = fall; }
    void Kill();
    void EnableControls();
    void DisableControls();
    void EnableMovement();
    void DisableMovement();
    void EnableCollider();
    void DisableCollider();
    void SetDoingAction(bool action);
    void StopSleep();
    void CalculateNavmesh();

    // ---- handlers
    void OnNewDay();
    void OnPause(bool paused);

    // ---- core services
    platform::Vector3 Position() const override { return transform().position(); }
    platform::Quaternion Rotation() const override;
    void Teleport(const platform::Vector3& position, const platform::Quaternion& rotation) override;
    platform::Vector3 Facing() const override { return facing; }
    float InteractRange() const override { return interact_range; }
    bool IsInAction() const override { return is_action; }
    bool IsGamePad() const override;   // of this player's controls; false without them
    void FaceToward(const platform::Vector3& position) override { FaceTorward(position); }

    // One physics step of the movement model with the input given; FixedUpdate reads the
    // controls, pointer and camera and calls it.
    void MovePhysics(const PlayerMoveInput& input, float step);
    // The wanted velocity and facing of a step (for the step itself and its tests).
    platform::Vector3 WantedVelocity(const PlayerMoveInput& input, float step);
    platform::Vector3 WantedFacing(const PlayerMoveInput& input) const;
    // The input of this step from the player's controls, the pointer controller and the camera.
    PlayerMoveInput ReadInput() const;

    static constexpr float kPhysicsStep = 0.02f;   // the engine's fixed step

    static void Declare(platform::Declaration<PlayerCharacter>& d);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateFollowAndPath();
    void DetectGround();
    void FinishCalculateNavmesh(bool success, const std::vector<platform::Vector3>& path);
    void ClearTargets();
    bool IsGamePaused() const;
    static void ElectFirst();

    bool registered = false;

    static std::vector<PlayerCharacter*> players_list;
    static platform::Ref<PlayerCharacter> player_first;

    // =============================================================================================
    // Orders and timed actions: PlayerCharacterOrders.cpp (keys, clicks, interaction, attack
    // orders) and PlayerCharacterActions.cpp (timed actions, sleep, fishing)
    // =============================================================================================
public:
    // The key orders, as the last step of each frame while the controls are taken.
    void UpdateKeyOrders();
    // The pointer handlers, added at the first frame and removed at destruction.
    void SubscribeMouseHandlers();
    void UnsubscribeMouseHandlers();
    void OnClick(const platform::Vector3& pos);
    void OnRightClick(const platform::Vector3& pos);
    void OnClickFloor(const platform::Vector3& pos);
    void OnClickObject(Selectable* selectable, const platform::Vector3& pos);
    void OnMouseHold(const platform::Vector3& pos);
    void OnMouseRelease(const platform::Vector3& pos);

    void InteractWithNearest();
    void Interact(Selectable& selectable);
    void Interact(Selectable& selectable, const platform::Vector3& pos);
    void InteractMove(Selectable& selectable, const platform::Vector3& pos);     // walks there, uses it on arrival
    void InteractDirect(Selectable& selectable, const platform::Vector3& pos);   // only when in use range
    bool IsNearGroup(const GroupData* group) const;

    void Attack();         // a strike in front under ClickToHit, else the nearest target
    void AttackFront();
    void AttackNearest();
    void Attack(Destructible* target);
    void AttackMove(Destructible* target);
    void AttackTarget(Destructible* target);
    void AttackDirect(Destructible* target);

    void TriggerAnim(const std::string& anim, const platform::Vector3& face_at, float duration) override;
    // Plain: moving does not cancel it. Dropped while another action runs.
    void TriggerAction(float duration, std::function<void()> done) override;
    // With a progress display above 0.1 s; moving or a click cancels it, and then `done` never runs.
    void TriggerProgressAction(float duration, std::function<void()> done) override;
    std::string TakeAnim() const override;
    platform::Routine RunActionRoutine(float action_duration, std::function<void()> callback);
    void CancelAction();
    void Sleep(const ActionSleep* target);
    // Casts for 0.4 s, then waits 3 s standing still for one catch from the spot.
    void FishItem(ItemProviderServices* source, int quantity);
    // `source` is the spot's provider component; a spot gone or emptied meanwhile gives nothing.
    platform::Routine FishRoutine(platform::Ref<platform::Component> source, int quantity);

private:
    void ClearPathFlags();

    platform::Ref<PlayerControlsMouse> mouse_events;   // the controller the pointer handlers were added to
    std::vector<int> mouse_tokens;                      // theirs, in subscription order
};

}  // namespace Tillora
