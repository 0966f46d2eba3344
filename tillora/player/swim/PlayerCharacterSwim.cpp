/*
 * Turns the ground layers under the character into a swimming state and its effects. FixedUpdate
 * stores the layers in `cground_layers`, and Update compares them with `water_layer`, calling
 * StartSwim or StopSwimming only when the answer changes. Those two move the target that Update
 * eases the visual toward, so the body sinks and rises over several frames. Apart from that cycle,
 * Awake switches off collisions with water obstacles, and OnDestroy uses the shared `swimmers`
 * list to decide whether to switch them on again or leave that duty to another swimmer.
 */
#include "tillora/player/swim/PlayerCharacterSwim.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/core/tools/PhysicsTool.h"
#include "tillora/player/audio/TheAudio.h"
#include "tillora/player/camera/TheCamera.h"
#include "tillora/player/character/PlayerCharacter.h"

namespace Tillora {

using platform::Vector3;

namespace {
constexpr float kTurnAction = 0.25f;   // the body is busy this long on entering or leaving water
// Share of the remaining distance covered per second: a 0.02 s frame moves the visual 0.4 of the
// way, and from 0.05 s up it arrives at once.
constexpr float kMeshEase = 20;
constexpr int kLayers = 32;
}  // namespace

std::vector<PlayerCharacterSwim*> PlayerCharacterSwim::swimmers;

void PlayerCharacterSwim::Declare(platform::Declaration<PlayerCharacterSwim>& d) {
    d.Field("swim_speed", &PlayerCharacterSwim::swim_speed)
        .Field("swim_energy", &PlayerCharacterSwim::swim_energy)
        .Field("water_layer", &PlayerCharacterSwim::water_layer)
        .Field("water_obstacle_layer", &PlayerCharacterSwim::water_obstacle_layer)
        .Field("swim_mesh_offset", &PlayerCharacterSwim::swim_mesh_offset)
        .Field("swim_offset_y", &PlayerCharacterSwim::swim_offset_y)
        .Field("swim_offset_camera", &PlayerCharacterSwim::swim_offset_camera)
        .Field("swim_start_fx", &PlayerCharacterSwim::swim_start_fx)
        .Field("swim_ongoing_fx", &PlayerCharacterSwim::swim_ongoing_fx)
        .Field("swim_start_audio", &PlayerCharacterSwim::swim_start_audio);
}

void PlayerCharacterSwim::Awake() {
    character = GetComponent<PlayerCharacter>();
    // The authored position is the dry pose; the swim offset is added to it and taken off again.
    if (platform::SceneObject* mesh = swim_mesh_offset.get()) swim_mesh_tpos = mesh->transform().localPosition();
    if (swim_ongoing_fx) {
        platform::SceneObject& fx = world().Instantiate(*swim_ongoing_fx, &gameObject());
        // The running effect is created once as a child and kept inactive, so StartSwim and
        // StopSwimming only toggle it.
        fx.SetActive(false);
        swimming_fx = &fx;
    }
    if (!listed) swimmers.push_back(this);
    listed = true;
    PassThroughObstacles();
}

void PlayerCharacterSwim::OnDestroy() {
    // Leaves the list first, so the search for an heir in RestoreObstacles cannot pick this
    // swimmer.
    if (listed) std::erase(swimmers, this);
    listed = false;
    RestoreObstacles();
}

// The layer switch holds for every body of the world: it is undone once no swimmer needs it, so
// it neither outlives the players nor is dropped under another swimmer's feet.
void PlayerCharacterSwim::PassThroughObstacles() {
    auto& physics = world().GetSystem<platform::PhysicsWorld>();
    const int own = gameObject().layer();
    for (int layer = 0; layer < kLayers; ++layer) {
        if (!(water_obstacle_layer & (1 << layer))) continue;
        // Only pairs that still collided are recorded. A pair that was already ignored, by the
        // world's setup or by an earlier swimmer, is not this one's to switch back on.
        if (!physics.GetIgnoreLayerCollision(own, layer)) switched_off.emplace_back(own, layer);
        physics.IgnoreLayerCollision(own, layer, true);
    }
}

void PlayerCharacterSwim::RestoreObstacles() {
    auto& physics = world().GetSystem<platform::PhysicsWorld>();
    for (const auto& pair : switched_off) {
        const int own = pair.first, layer = pair.second;
        // An heir must share the world and the object layer and have the obstacle layer in its
        // mask. With two players on one layer, the first records the pair and the second records
        // nothing; when the first goes, the second inherits the pair and restores it on its own
        // way out.
        auto heir = std::find_if(swimmers.begin(), swimmers.end(), [&](const PlayerCharacterSwim* s) {
            return &s->world() == &world() && s->gameObject().layer() == own && (s->water_obstacle_layer & (1 << layer));
        });
        if (heir != swimmers.end()) {
            (*heir)->switched_off.emplace_back(own, layer);
        } else {
            physics.IgnoreLayerCollision(own, layer, false);
        }
    }
    switched_off.clear();
}

// A missing TheGame counts as not paused. Callers use `character` unchecked once this returns
// false.
bool PlayerCharacterSwim::IsHalted() const {
    const PlayerCharacter* player = character.get();
    const TheGame* game = TheGame::Get();
    return !player || player->IsDead() || (game && game->IsPaused());
}

void PlayerCharacterSwim::FixedUpdate() {
    if (IsHalted()) return;
    cground_layers = PhysicsTool::DetectGroundLayers(character->GetColliderCenter(), character->GetColliderHeightRadius());
}

void PlayerCharacterSwim::Update() {
    // While halted, `is_swimming`, the running effect and the visual stay as they were.
    if (IsHalted()) return;
    const bool over_water = PhysicsTool::IsAnyLayerInLayerMask(cground_layers, water_layer);
    if (is_swimming && !over_water) {
        StopSwimming();
    } else if (!is_swimming && over_water) {
        StartSwim();
    }

    const float dt = platform::Time::deltaTime();
    if (platform::SceneObject* mesh = swim_mesh_offset.get()) {
        platform::Transform& t = mesh->transform();
        // The clamp to 1 keeps a long frame from overshooting the target.
        t.SetLocalPosition(Vector3::Lerp(t.localPosition(), swim_mesh_tpos, std::min(kMeshEase * dt, 1.0f)));
    }
    if (is_swimming) {
        // Scaled by frame time: with `swim_energy` 1, a 0.02 s frame takes 0.02 Energy. A player
        // without attributes swims at no cost.
        if (PlayerAttributeServices* attributes = PlayerAttributes().Get(character->player_id))
            attributes->AddAttribute(AttributeType::Energy, -swim_energy * dt);
    }
}

void PlayerCharacterSwim::StartSwim() {
    if (is_swimming) return;
    is_swimming = true;
    // With -1 the target drops by one unit. StopSwimming subtracts the same field, so changing
    // `swim_offset_y` during a swim would leave the visual displaced; the guard above keeps the
    // offset from being added twice.
    swim_mesh_tpos += Vector3::up * swim_offset_y;
    if (swim_start_fx) world().Instantiate(*swim_start_fx, transform().position(), swim_start_fx->root.localRotation);
    if (platform::SceneObject* fx = swimming_fx.get()) fx->SetActive(true);
    if (PlayerCharacter* player = character.get()) player->TriggerAction(kTurnAction, nullptr);
    if (TheCamera* camera = TheCamera::Get(); camera && swim_offset_camera) camera->SetOffset(Vector3::up * swim_offset_y);
    if (TheAudio* audio = TheAudio::Get(); audio && swim_start_audio) audio->PlaySFX("character", swim_start_audio, 0.8f, true);
}

void PlayerCharacterSwim::StopSwimming() {
    if (!is_swimming) return;
    is_swimming = false;
    swim_mesh_tpos -= Vector3::up * swim_offset_y;
    if (platform::SceneObject* fx = swimming_fx.get()) fx->SetActive(false);
    if (PlayerCharacter* player = character.get()) player->TriggerAction(kTurnAction, nullptr);
    if (TheCamera* camera = TheCamera::Get(); camera && swim_offset_camera) camera->SetOffset(Vector3::zero);
}

}  // namespace Tillora
