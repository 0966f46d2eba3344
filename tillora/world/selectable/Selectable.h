#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "tillora/core/actions/AAction.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/SelectableServices.h"
#include "tillora/world/selectable/SelectableType.h"

namespace Tillora {

class Destructible;
class UniqueID;

// Makes a world object something a player can hover, click and use. Keeps the registry of every
// selectable and the set of active ones that the world's nearest-object queries scan.
class Selectable : public platform::Behaviour, public SelectableServices {
public:
    SelectableType type = SelectableType::Interact;
    float use_range = 2;                            // added to the character's interact range
    std::vector<AssetRef<SAction>> actions;
    std::vector<AssetRef<GroupData>> groups;        // as authored
    float active_range = 40;                        // the culling pass keeps it active within this
    bool always_run_scripts = false;                // the culling pass switches only this component
    platform::Ref<platform::SceneObject> outline;   // shown while hovered; may be missing
    bool generate_outline = false;
    std::shared_ptr<platform::Material> outline_material;
    bool dont_optimize = false;

    platform::EventList<> onSelect;
    platform::EventList<PlayerCharacterServices&> onUse;   // last step of every Use
    platform::EventList<> onDestroy;                       // once, at the first Destroy

    // ---- run-time state
    std::vector<platform::Ref<platform::Collider>> colliders;   // of the object and its children
    bool is_hovered = false;
    bool is_active = true;
    bool dead = false;   // set by its destructible's death; a dead object cannot be used
    std::vector<platform::Ref<platform::Behaviour>> scripts;   // behaviours of its object, this one included
    std::vector<AssetRef<GroupData>> active_groups;

    // The interaction: the merge action of the player's selected item, else the first automatic
    // action whose test passes, else the action selector; onUse fires last. Only a disabled
    // component ignores it: callers test CanBeInteracted() first, since Use itself tests neither
    // the type, nor the optimiser's state, nor death.
    void Use(PlayerCharacterServices& character, const platform::Vector3& pos);
    const AAction* FindAutoAction(PlayerCharacterServices& character);
    void Select() { onSelect.Invoke(); }
    void SetActive(bool visible, bool turn_off_gameobject) override;
    // Destroys the object after `delay` seconds; onDestroy fires at the first call only.
    void Destroy(float delay = 0);

    void AddGroup(const AssetRef<GroupData>& group);
    void RemoveGroup(const GroupData* group);
    bool HasGroup(const GroupData* group) const override;
    bool HasGroup(const std::vector<AssetRef<GroupData>>& mgroups) const;   // any; false when empty

    bool IsInUseRange(const PlayerCharacterServices& character) const override;
    float GetUseRange(const PlayerCharacterServices& character) const;
    // The object's position or the closest point of its enabled colliders' world boxes.
    platform::Vector3 GetClosestPoint(const platform::Vector3& pos) const;
    platform::Vector3 GetClosestInteractPoint(const platform::Vector3& pos) const;
    platform::Vector3 GetClosestInteractPoint(const platform::Vector3& pos, const platform::Vector3& click_pos) const;
    bool IsNearCamera(float distance) const;

    bool IsActive() const { return is_active && enabled(); }
    bool AreScriptsActive() const { return is_active || always_run_scripts; }
    bool CanBeClicked() const;
    bool CanBeInteracted() const;
    bool CanAutoInteract() const;
    bool IsHovered() const { return is_hovered; }
    bool IsDestroyed() const { return destroy_asked; }
    platform::Vector3 GetPosition() const;
    platform::Vector3 Position() const override { return GetPosition(); }
    float ActiveRange() const override { return active_range; }
    Destructible* GetDestructible() const;
    std::string GetUID() const;   // empty without a UniqueID

    // ---- registries (never saved). Nearest queries and GetByUID scan only the active set, in
    // the order in which its members were (re)activated, so ties go to the one met first.
    static Selectable* GetNearest(const platform::Vector3& pos, float range);
    static Selectable* GetNearestHover(const platform::Vector3& pos, float range);
    static Selectable* GetNearestAutoInteract(const platform::Vector3& pos, float range);
    static Selectable* GetNearestGroup(const GroupData* group, const platform::Vector3& pos, float range);
    static Selectable* GetNearestGroup(const std::vector<AssetRef<GroupData>>& groups, const platform::Vector3& pos, float range);
    // The selectables under the pointer, nearest to the ray origin; no other filter, so callers
    // test CanBeInteracted().
    static Selectable* GetNearestRaycast(float range);
    // An object put to sleep by the culling pass is not found: callers that must reach sleeping
    // objects look in GetAll().
    static Selectable* GetByUID(const std::string& uid);
    static const std::vector<Selectable*>& GetAllActive() { return active_list; }
    static const std::vector<Selectable*>& GetAll() { return selectable_list; }

    static void Declare(platform::Declaration<Selectable>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GenerateOutline();
    static void AddActive(Selectable& select);
    static void RemoveActive(const Selectable& select);

    bool destroy_asked = false;
    bool registered = false;

    static std::vector<Selectable*> selectable_list;
    static std::vector<Selectable*> active_list;
};

}  // namespace Tillora
