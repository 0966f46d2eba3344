#pragma once
#include <utility>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/player/seams/PlayerSwimPart.h"

namespace Tillora {

class PlayerCharacter;

// Swimming over water: each physics step finds the layers under the character; over a water
// layer it swims, at `swim_speed`, with its visual sunk, a running effect and Energy draining per
// real second. The player passes through water obstacles: the layer pairs switched off for that
// are switched back on when the last swimmer that needed them goes.
class PlayerCharacterSwim : public platform::Behaviour, public PlayerSwimPart {
public:
    float swim_speed = 1;                 // the body's base move speed while swimming
    float swim_energy = 1;                // Energy lost per real second while swimming
    int water_layer = 1 << 4;             // layer mask
    int water_obstacle_layer = 1 << 14;   // layer mask
    platform::Ref<platform::SceneObject> swim_mesh_offset;   // the visual; may be missing
    float swim_offset_y = -1;
    bool swim_offset_camera = false;
    ObjectTemplate swim_start_fx;         // may be missing
    ObjectTemplate swim_ongoing_fx;       // may be missing
    Sound swim_start_audio;               // may be missing

    platform::Ref<PlayerCharacter> character;
    bool is_swimming = false;
    platform::Vector3 swim_mesh_tpos;     // local position the visual eases toward
    std::vector<int> cground_layers;      // under the character at the last physics step
    platform::Ref<platform::SceneObject> swimming_fx;

    bool IsSwimming() const override { return is_swimming; }
    float SwimSpeed() const override { return swim_speed; }
    void StartSwim();
    void StopSwimming();

    static void Declare(platform::Declaration<PlayerCharacterSwim>& d);

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsHalted() const;   // paused, dead or without its body
    void PassThroughObstacles();
    void RestoreObstacles();

    std::vector<std::pair<int, int>> switched_off;   // layer pairs this swimmer must switch back on
    bool listed = false;
    static std::vector<PlayerCharacterSwim*> swimmers;
};

}  // namespace Tillora
