#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/world/build/BuildableType.h"

namespace Tillora {

class Destructible;
class PlayerCharacterServices;
class Selectable;
class UniqueID;

// Placement of everything a player builds. In build mode the object follows the player's aim,
// snaps to the grid and the floor, tests whether it may stand there and tints itself; FinishBuild
// makes it a normal world object and raises onBuild, on which its owner saves it. A built object
// that loses its floor can kill itself.
class Buildable : public platform::Behaviour {
public:
    BuildableType type = BuildableType::Default;
    float build_distance = 2;          // gamepad hold distance past the interact range; height of the snap probes
    float grid_size = 1;               // no grid snapping below 0.1
    int floor_layer = 1 << 9;          // layer mask
    int obstacle_layer = 1 << 0;       // layer mask; floor layers never block
    float build_obstacle_radius = 0.4f;   // extra obstacle sphere (above 0.01) and the floor probes' spread
    float build_ground_dist = 0.4f;    // floor probes start this high and reach as far below
    bool build_flat_floor = false;     // all five floor probes must pass, not one
    bool auto_destroy = false;         // a built object that loses its floor is killed
    Sound build_audio;                 // played by the player's build part; may be missing
    ObjectTemplate build_fx;           // may be missing
    platform::EventList<> onBuild;

    platform::Ref<Selectable> selectable;
    platform::Ref<Destructible> destruct;   // may be missing
    platform::Ref<UniqueID> unique_id;      // may be missing

    // ---- run-time state
    bool building_mode = false;
    bool position_set = false;
    bool visible_set = true;
    platform::Color prev_color{1, 1, 1, 1};
    float manual_rotate = 0;   // degrees about the vertical axis, in build mode
    float update_timer = 0;
    std::vector<platform::Ref<platform::Collider>> colliders;
    std::vector<platform::Ref<platform::MeshRenderer>> renders;
    // One entry per material slot of `renders`, renderer after renderer. The copies are made at the
    // first StartBuild (objects that are never placed need none) and belong to this component.
    std::vector<std::shared_ptr<platform::Material>> materials;
    std::vector<std::shared_ptr<platform::Material>> materials_transparent;
    std::vector<platform::Color> materials_color;

    void StartBuild(PlayerCharacterServices& character);
    void SetBuildPositionTemporary(const platform::Vector3& pos);
    void SetBuildPosition(const platform::Vector3& pos);
    bool CheckIfCanBuild() const;
    void FinishBuild();
    void RotateManually(float angle_y);
    float GetBuildRange(const PlayerCharacterServices& character) const;

    bool CheckIfOverlap() const;
    bool CheckValidFloor() const;
    bool CheckValidFloorBuilt() const;
    bool CheckIfFlatGround() const;
    bool CheckIfAccessible() const;

    void SetBuildVisible(bool visible);
    void SetModelColor(const platform::Color& color, bool replace);
    platform::Vector3 FindGridPosition(const platform::Vector3& pos) const;
    platform::Quaternion FindGridRotation(const platform::Quaternion& rot) const;
    platform::Vector3 FindBuildPosition(const platform::Vector3& pos, int mask) const;

    // The player placing the object, while it is still in the scene; null otherwise.
    PlayerCharacterServices* GetBuildingCharacter() const;
    bool IsBuilding() const { return building_mode; }
    bool IsPositionSet() const { return position_set; }
    bool IsGrid() const { return type == BuildableType::Grid; }
    Selectable* GetSelectable() const { return selectable.get(); }
    Destructible* GetDestructible() const { return destruct.get(); }
    std::string GetUID() const;

    static void Declare(platform::Declaration<Buildable>& d);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FollowAim(PlayerCharacterServices& character);
    void FindAutoPosition();
    void SlowUpdate();
    void MakeMaterialCopies();
    // The five floor probes (centre, then +x, -x, +z, -z by the obstacle radius) of `length`
    // straight down from `center`; `probe` answers whether one passes.
    template <class Probe>
    int CountFloorProbes(const platform::Vector3& center, Probe&& probe) const;

    PlayerCharacterServices* building_character = nullptr;
    bool copies_made = false;
};

}  // namespace Tillora
