#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/save/TrainedCharacterData.h"
#include "tillora/core/tools/NavMeshToolPath.h"
#include "tillora/world/objects/Craftable.h"

namespace Tillora {

class Buildable;
class Destructible;
class GroupData;
class PlayerCharacterServices;
class UniqueID;

// The body of every creature that is not a player. Behaviours steer it only through its orders:
// each physics step its velocity is steered toward a move target (straight, along a navigation
// path, or around obstacles seen by three front rays), and each frame it follows, flees or
// attacks its target. Behaviour timers count real seconds and stand still while the game is paused.
class Character : public Craftable {
public:
    AssetRef<CharacterData> data;    // may be none for a character placed without a definition
    bool move_enabled = true;
    float move_speed = 2;            // units per second
    float rotate_speed = 250;        // degrees per second
    float moving_threshold = 0.15f;  // horizontal speed that counts as moving; twice it is the arrival distance
    bool avoid_obstacles = true;
    bool use_navmesh = false;
    float fall_speed = 20;           // below 0.01: no gravity, slope stop or ground projection
    float slope_angle_max = 45;      // degrees
    float ground_detect_dist = 0.1f;
    int ground_layer = ~0;           // layer mask
    float ground_refresh_rate = 0.2f;   // seconds between ground and front detections

    bool attack_enabled = true;
    int attack_damage = 10;
    float attack_range = 1;
    float attack_cooldown = 3;       // seconds
    float attack_windup = 0.5f;      // seconds from a strike's start to its hit
    float attack_duration = 1;       // seconds a strike lasts
    Sound attack_audio;              // may be missing
    float follow_distance = 3;

    platform::EventList<> onAttack;
    platform::EventList<> onDamaged;
    platform::EventList<> onDeath;

    bool was_spawned = false;        // created at run time rather than placed in the scene

    // ---- run-time state
    platform::Ref<platform::Rigidbody> rigid;
    platform::Ref<Selectable> selectable;
    platform::Ref<Destructible> destruct;
    platform::Ref<Buildable> buildable;   // may be missing
    platform::Ref<UniqueID> unique_id;
    std::vector<platform::Ref<platform::Collider>> colliders;
    platform::Vector3 bounds_extent;
    platform::Vector3 bounds_center_offset;
    std::string current_scene;

    platform::Vector3 moving;         // the current velocity
    platform::Vector3 facing = platform::Vector3::forward;
    platform::Ref<platform::SceneObject> target;   // followed, fled from or attacked; may be missing
    platform::Ref<Destructible> attack_target;
    int attack_player = -1;           // id of the attacked player; -1 for none
    platform::Vector3 move_target;
    platform::Vector3 move_target_avoid;
    platform::Vector3 move_average;
    platform::Vector3 prev_pos;
    float move_timer = 0;
    float attack_timer = 0;
    bool is_moving = false;
    bool is_escaping = false;
    bool is_attacking = false;
    bool is_stuck = false;
    bool attack_hit = false;
    bool direct_move = false;
    bool is_grounded = false;
    bool is_fronted = false;
    bool is_fronted_center = false;
    bool is_fronted_left = false;
    bool is_fronted_right = false;
    float front_dist = 0;
    platform::Vector3 ground_normal = platform::Vector3::up;
    float grounded_dist = 0;
    float grounded_dist_average = 0;
    float avoid_angle = 0;            // degrees about the up axis
    float avoid_side = 1;             // +1 turns right around obstacles, -1 left
    std::vector<platform::Vector3> nav_paths;
    platform::Vector3 path_destination;
    int path_index = 0;
    bool follow_path = false;
    bool calculating_path = false;
    bool path_wanted = false;         // the current order has no path yet: ask as soon as the timer allows
    float navmesh_timer = 0;
    float ground_refesh_timer = 0;

    // ---- move orders
    void MoveTo(const platform::Vector3& pos);
    void DirectMoveTo(const platform::Vector3& pos);
    void DirectMoveToward(const platform::Vector3& dir);
    void Stop();
    void StopMove();
    void FaceTorward(const platform::Vector3& pos);

    // ---- pursuit and combat orders
    void Follow(platform::SceneObject* target);
    void Escape(platform::SceneObject* target);
    void Attack(Destructible* target);
    void Attack(PlayerCharacterServices* player);
    void Kill();
    void StartAttackStrike();
    void DoAttackStrike();

    // ---- queries
    bool IsMoving() const;
    bool IsTryMoving() const { return is_moving; }
    bool HasReachedMoveTarget() const { return HasReachedMoveTarget(2 * moving_threshold); }
    bool HasReachedMoveTarget(float distance) const;
    platform::Vector3 GetMove() const { return moving; }
    platform::Vector3 GetFacing() const { return facing; }
    bool IsGrounded() const { return is_grounded; }
    bool IsFronted() const { return is_fronted; }
    bool IsFrontedLeft() const { return is_fronted_left; }
    bool IsFrontedRight() const { return is_fronted_right; }
    bool IsStuck() const { return is_stuck; }

    bool HasTarget() const { return target || GetAttackPlayer(); }
    bool HasAttackTarget() const;
    PlayerCharacterServices* GetAttackPlayer() const;
    // The attacked player's object, else the attacked destructible's; none for a player without one.
    platform::SceneObject* GetAttackTarget() const;
    float GetAttackTargetHitRange() const;   // the reach
    bool IsAttacking() const;                // the attack target is in reach
    bool IsDead() const;
    bool HasUID() const { return !GetUID().empty(); }
    std::string GetUID() const;
    std::string GetSubUID(const std::string& tag) const;
    bool HasGroup(const GroupData* group) const;
    Selectable* GetSelectable() const { return selectable.get(); }
    Destructible* GetDestructible() const { return destruct.get(); }
    Buildable* GetBuildable() const { return buildable.get(); }
    std::shared_ptr<TrainedCharacterData> SaveData() const;   // none for a scene-placed character
    const CraftData* GetCraftData() const override { return data.get(); }

    // ---- handlers
    void OnDamaged();
    void OnDeath();
    void OnRemove();
    void OnBuild();   // the player placed a character made for placement: it gets its record

    // ---- steps of the frame and the physics step
    void DetectGrounded();
    void DetectFronted();
    void UpdateMoveTarget();
    platform::Vector3 FindMoveDirection() const;
    void CalculateAvoidObstacle();
    platform::Vector3 FindAvoidMoveTarget(const platform::Vector3& target) const;
    void CalculateNavmesh();
    void FinishCalculateNavmesh(const NavMeshToolPath& path);

    // ---- creation and registry
    // Both answer none, and save no record, for a definition without a template.
    static Character* Create(const CharacterData& data, const platform::Vector3& pos, const platform::Quaternion& rot);
    static Character* Create(const CharacterData& data, const platform::Vector3& pos);   // turned 180 degrees
    static Character* CreateBuildMode(const CharacterData& data, const platform::Vector3& pos);
    static Character* Spawn(const std::string& uid, platform::SceneObject* parent);
    static Character* GetNearest(const platform::Vector3& pos, float range);
    static int CountInRange(const platform::Vector3& pos, float range);
    static int CountInRange(const CharacterData* data, const platform::Vector3& pos, float range);
    static Character* GetByUID(const std::string& uid);
    static std::vector<Character*> GetAllOf(const CharacterData* data);
    static const std::vector<Character*>& GetAll() { return character_list; }
    // Fills the crafted kinds' character slots and joins the first frame's re-creation.
    static void RegisterKind();

    static void Declare(platform::Declaration<Character>& d);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetOrder(const platform::Vector3& pos, bool direct);
    void ClearTargets();
    void Pursue(const platform::Vector3& pos);   // the move of Follow and Attack toward their target
    void UpdateFollowEscape();
    void UpdateAttacking();
    void PhysicsStep(float step);
    bool RequestPath();   // false, asking nothing, while one is pending or too soon after the last
    bool IsPaused() const;
    bool IsBuilding() const;
    platform::Vector3 TargetPosition() const;
    platform::SceneObject* TargetObject() const;
    static Character& Instantiate(const CharacterData& data, const platform::Vector3& pos,
                                  const platform::Quaternion* rot, const std::string& uid,
                                  platform::SceneObject* parent);

    bool listed = false;
    std::shared_ptr<Character*> listener_self;   // what the siblings' event listeners call
    // What the removal needs once the siblings' handles read empty.
    std::string known_uid;
    bool died = false;
    static std::vector<Character*> character_list;
};

}  // namespace Tillora
