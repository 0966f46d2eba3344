/*
 * Carries a placeable object from its preview to the finished building. StartBuild turns it into a
 * preview; Update then moves it with the builder's aim through FollowAim, snaps it to grid and
 * floor, tests the spot and tints the model by the result. SetBuildPosition pins the preview, and
 * FinishBuild makes it solid again and announces it. The placement tests share one five-point
 * floor probe, and the tinting works on material copies made at the first StartBuild. After
 * building, a slow check can destroy an object that has lost its floor.
 */
#include "tillora/world/build/Buildable.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/seams/CameraServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PointerServices.h"
#include "tillora/core/tools/MaterialTool.h"
#include "tillora/core/tools/PhysicsTool.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Color;
using platform::Quaternion;
using platform::Vector3;

namespace {

constexpr float kSlowUpdatePeriod = 0.5f;
constexpr float kSlowUpdateJitter = 0.02f;
// Both tints have an alpha below 0.99, which is what makes SetModelColor choose the fading
// material copies.
const Color kCanBuildTint{1, 1, 1, 0.5f};
const Color kCannotBuildTint{0.9f, 0, 0, 0.5f};

// A player's body never blocks a placement: it is the object of some player character.
bool IsPlayerObject(const platform::SceneObject& object) {
    // The player services are an interface and not a component class, so each behaviour on the
    // object is tested by a cast. Parents are not searched.
    for (platform::Behaviour* b : object.GetComponents<platform::Behaviour>()) {
        if (dynamic_cast<PlayerCharacterServices*>(b)) return true;
    }
    return false;
}

// The search goes up the hierarchy, so a collider on a child object still counts as part of the
// buildable.
bool BelongsTo(const platform::Collider& collider, const Buildable& buildable) {
    return collider.GetComponentInParent<Buildable>(true) == &buildable;
}

}  // namespace

void Buildable::Declare(platform::Declaration<Buildable>& d) {
    d.Field("type", &Buildable::type)
        .Field("build_distance", &Buildable::build_distance)
        .Field("grid_size", &Buildable::grid_size)
        .Field("floor_layer", &Buildable::floor_layer)
        .Field("obstacle_layer", &Buildable::obstacle_layer)
        .Field("build_obstacle_radius", &Buildable::build_obstacle_radius)
        .Field("build_ground_dist", &Buildable::build_ground_dist)
        .Field("build_flat_floor", &Buildable::build_flat_floor)
        .Field("auto_destroy", &Buildable::auto_destroy)
        .Field("build_audio", &Buildable::build_audio)
        .Field("build_fx", &Buildable::build_fx)
        .Field("onBuild", &Buildable::onBuild)
        .Operation("FinishBuild", &Buildable::FinishBuild);
}

// ---- lifecycle

void Buildable::Awake() {
    selectable = GetComponent<Selectable>();
    destruct = GetComponent<Destructible>();
    unique_id = GetComponent<UniqueID>();
    renders.clear();
    for (platform::MeshRenderer* r : GetComponentsInChildren<platform::MeshRenderer>(false)) renders.emplace_back(r);
    colliders.clear();
    for (platform::Collider* c : GetComponentsInChildren<platform::Collider>(false)) {
        // Triggers are left out because FinishBuild turns isTrigger off on all listed colliders; a
        // collider meant as a trigger would become solid if it were listed.
        if (c->enabled() && !c->isTrigger) colliders.emplace_back(c);
    }
}

void Buildable::OnDestroy() {
    materials.clear();
    materials_transparent.clear();
    materials_color.clear();
    building_character = nullptr;
}

// Fills three parallel lists with one entry per material slot, in renderer order. SetModelColor
// finds its copy by that running index, so a slot without a colour still gets null placeholders;
// leaving it out would shift the later slots onto wrong materials. The copies keep a tint from
// spreading to other objects that share the material.
void Buildable::MakeMaterialCopies() {
    // A second run would append to the lists and would read slots that may already hold the tinted
    // copies.
    if (copies_made) return;
    copies_made = true;
    for (const auto& ref : renders) {
        const platform::MeshRenderer* render = ref.get();
        if (!render) continue;
        for (const std::shared_ptr<platform::Material>& material : render->sharedMaterials()) {
            if (material && MaterialTool::HasColor(material.get())) {
                materials.push_back(std::make_shared<platform::Material>(*material));
                auto fading = std::make_shared<platform::Material>(*material);
                MaterialTool::ChangeRenderMode(fading.get(), BlendMode::Fade);
                materials_transparent.push_back(std::move(fading));
                // The untinted colour is kept apart because SetModelColor overwrites the colour of
                // the copies.
                materials_color.push_back(material->color());
            } else {
                materials.push_back(nullptr);
                materials_transparent.push_back(nullptr);
                materials_color.push_back(Color::white);
            }
        }
    }
}

// ---- build mode

void Buildable::StartBuild(PlayerCharacterServices& character) {
    MakeMaterialCopies();
    building_character = &character;
    building_mode = true;
    position_set = false;
    if (Selectable* s = selectable.get()) s->SetEnabled(false);
    if (Destructible* d = destruct.get()) d->SetEnabled(false);
    for (const auto& ref : colliders) {
        if (platform::Collider* c = ref.get()) c->isTrigger = true;
    }
    // Hidden until the player touches the screen.
    if (TheGame::IsMobile()) SetBuildVisible(false);
}

// Leaves position_set alone, so while the preview is not pinned the next Update with a builder
// moves it back to the aim.
void Buildable::SetBuildPositionTemporary(const Vector3& pos) {
    if (!building_mode) return;
    transform().SetPosition(pos);
    FindAutoPosition();
}

void Buildable::SetBuildPosition(const Vector3& pos) {
    if (!building_mode) return;
    // Pinning stops FollowAim in Update, and it also lets a gamepad placement pass
    // CheckIfAccessible without a clear line.
    position_set = true;
    transform().SetPosition(pos);
    FindAutoPosition();
    SetBuildVisible(true);
}

// With no registered builder CheckIfAccessible fails, so this is false outside build mode whatever
// the ground is like.
bool Buildable::CheckIfCanBuild() const {
    const bool overlap = CheckIfOverlap();
    const bool flat = CheckIfFlatGround();
    const bool accessible = CheckIfAccessible();
    const bool floor = CheckValidFloor();
    return !overlap && flat && accessible && floor;
}

// Does not test the spot itself; a caller that cares must ask CheckIfCanBuild beforehand, since
// that test fails once the builder is cleared here.
void Buildable::FinishBuild() {
    gameObject().SetActive(true);
    building_character = nullptr;
    building_mode = false;
    position_set = true;
    for (const auto& ref : colliders) {
        if (platform::Collider* c = ref.get()) c->isTrigger = false;
    }
    SetBuildVisible(true);
    if (Selectable* s = selectable.get()) s->SetEnabled(true);
    if (Destructible* d = destruct.get()) d->SetEnabled(true);
    // White at full alpha selects the opaque copies and multiplies their stored colours by 1,
    // which brings back the normal look.
    SetModelColor(Color::white, false);
    if (build_fx) world().Instantiate(*build_fx, transform().position(), Quaternion::identity);
    // Invoked last, so listeners find the object solid, visible and out of build mode.
    onBuild.Invoke();
}

void Buildable::RotateManually(float angle_y) {
    // The angle adds up in degrees and is applied by FollowAim. On a Grid object it is rounded
    // afterwards: from a yaw of 0, a turn of 40 stays at 0 and one of 50 gives 90.
    if (building_mode) manual_rotate += angle_y;
}

float Buildable::GetBuildRange(const PlayerCharacterServices& character) const {
    // FollowAim uses the same sum to place a gamepad preview, so the two have to change together.
    return build_distance + character.InteractRange();
}

PlayerCharacterServices* Buildable::GetBuildingCharacter() const {
    // A player that left the scene has left the registry as well.
    if (!building_character || PlayerCharacters().IdOf(*building_character) < 0) return nullptr;
    return building_character;
}

std::string Buildable::GetUID() const {
    const UniqueID* id = unique_id.get();
    return id ? id->unique_id : std::string();
}

// ---- each frame, paused or not

void Buildable::Update() {
    if (building_mode) {
        if (PlayerCharacterServices* character = GetBuildingCharacter()) {
            if (!position_set) FollowAim(*character);
            const bool can = CheckIfCanBuild();
            if (can) {
                SetModelColor(kCanBuildTint, false);
            } else {
                // Replacing the colour shows the same red on any material, whereas the allowed
                // tint is multiplied in and just makes the model half transparent.
                SetModelColor(kCannotBuildTint, true);
            }
        }
    }
    update_timer += platform::Time::deltaTime();
    if (update_timer > kSlowUpdatePeriod) {
        update_timer = platform::Random::Range(-kSlowUpdateJitter, kSlowUpdateJitter);
        SlowUpdate();
    }
}

void Buildable::FollowAim(PlayerCharacterServices& character) {
    const Quaternion yaw = Quaternion::Euler(0, manual_rotate, 0);
    const CameraServices* camera = GameCamera();
    if (character.IsGamePad()) {
        // With a freely turning camera the preview goes where the camera faces, although its
        // rotation still follows the character.
        const Vector3 dir = camera && camera->IsFreeRotation() ? camera->GetFacingFront() : character.Facing();
        transform().SetPosition(character.Position() + dir * (build_distance + character.InteractRange()));
        transform().SetRotation(yaw * Quaternion::LookRotation(character.Facing(), Vector3::up));
    } else {
        if (const PointerServices* pointer = Pointer()) transform().SetPosition(pointer->GetPointingPos());
        if (camera) transform().SetRotation(yaw * camera->GetFacingRotation());
    }
    // Runs after both position and rotation are set, because grid snapping rounds both.
    FindAutoPosition();
    if (TheGame::IsMobile()) {
        const PointerServices* pointer = Pointer();
        // On mobile the preview is shown just while the touch is held, until SetBuildPosition pins
        // it.
        SetBuildVisible(pointer && pointer->IsMouseHold());
    }
}

void Buildable::SlowUpdate() {
    Destructible* d = destruct.get();
    // The plain flags come first so that the ray probes are skipped for objects that cannot be
    // destroyed this way. One floor hit out of five is enough, unless build_flat_floor is set,
    // which asks for all five.
    if (d && auto_destroy && !d->IsDead() && !building_mode && !(CheckValidFloorBuilt() && CheckIfFlatGround()))
        d->Kill();
}

// ---- snapping

void Buildable::FindAutoPosition() {
    if (type == BuildableType::Grid) {
        // The grid step moves the object sideways, so it has to come before the floor search
        // below, which finds the height at the snapped spot.
        transform().SetPosition(FindGridPosition(transform().position()));
        transform().SetRotation(FindGridRotation(transform().rotation()));
    }
    transform().SetPosition(FindBuildPosition(transform().position(), floor_layer));
}

Vector3 Buildable::FindGridPosition(const Vector3& pos) const {
    // Tiny grid sizes mean no snapping, which also keeps a zero size out of the division.
    if (grid_size < 0.1f) return pos;
    // Rounds to the nearest grid line: with grid_size 2, x 4.7 becomes 4 and 5.3 becomes 6. Under
    // the default rounding mode a tie goes to the even multiple, so 5 becomes 4 and 7 becomes 8.
    // The height is kept.
    return {std::nearbyint(pos.x / grid_size) * grid_size, pos.y, std::nearbyint(pos.z / grid_size) * grid_size};
}

Quaternion Buildable::FindGridRotation(const Quaternion& rot) const {
    const Vector3 euler = rot.eulerAngles();
    // Only the yaw is rounded to quarter turns: 130 degrees gives 90, and 140 gives 180.
    return Quaternion::Euler(euler.x, std::nearbyint(euler.y / 90.0f) * 90.0f, euler.z);
}

// Runs the probe at the centre and at four points build_obstacle_radius away along the world axes;
// the pattern does not turn with the object. All five are run even after a failure, which
// FindBuildPosition relies on.
template <class Probe>
int Buildable::CountFloorProbes(const Vector3& center, Probe&& probe) const {
    const float r = build_obstacle_radius;
    const Vector3 starts[] = {center, center + Vector3(r, 0, 0), center + Vector3(-r, 0, 0), center + Vector3(0, 0, r),
                              center + Vector3(0, 0, -r)};
    int passed = 0;
    for (const Vector3& start : starts) {
        if (probe(start)) ++passed;
    }
    return passed;
}

// Casts down from build_distance above pos and keeps the shortest hit, so the highest floor under
// the five points decides. With build_distance 2 and pos at y 0, hits at 1.5 and 1.8 put the
// object at y 0.5. Hits at build_distance or farther are not taken, so the object can be raised
// but not lowered, and without a nearer hit pos comes back.
Vector3 Buildable::FindBuildPosition(const Vector3& pos, int mask) const {
    const Vector3 center = pos + Vector3::up * build_distance;
    const Vector3 ray = Vector3::down * (build_distance + build_ground_dist);
    Vector3 offset = Vector3::down * build_distance;
    CountFloorProbes(center, [&](const Vector3& start) {
        platform::RaycastHit hit;
        if (PhysicsTool::RaycastCollisionLayer(start, ray, mask, hit) && hit.distance < offset.magnitude())
            offset = Vector3::down * hit.distance;
        return true;
    });
    return center + offset;
}

// ---- placement tests

bool Buildable::CheckValidFloor() const {
    const Vector3 ray = Vector3::down * (build_ground_dist * 2);
    // The rays run from build_ground_dist above the object to the same distance below it. The
    // first thing hit must be on a floor layer, so something else lying on the floor makes that
    // point fail.
    const int valid = CountFloorProbes(transform().position() + Vector3::up * build_ground_dist, [&](const Vector3& start) {
        platform::RaycastHit hit;
        return PhysicsTool::RaycastCollision(start, ray, hit) &&
               PhysicsTool::IsLayerInLayerMask(hit.collider->gameObject().layer(), floor_layer);
    });
    return build_flat_floor ? valid == 5 : valid > 0;
}

// Accepts a hit on any layer: it asks whether there is support under all five points, while the
// floor checks ask what kind.
bool Buildable::CheckIfFlatGround() const {
    if (!build_flat_floor) return true;
    const Vector3 ray = Vector3::down * (build_ground_dist * 2);
    const int hits = CountFloorProbes(transform().position() + Vector3::up * build_ground_dist, [&](const Vector3& start) {
        platform::RaycastHit hit;
        return PhysicsTool::RaycastCollision(start, ray, hit);
    });
    return hits == 5;
}

bool Buildable::CheckValidFloorBuilt() const {
    const Vector3 ray = Vector3::down * (build_ground_dist * 2);
    const int hits = CountFloorProbes(transform().position() + Vector3::up * build_ground_dist, [&](const Vector3& start) {
        platform::RaycastHit hit;
        // Filters by layer in the cast itself, unlike CheckValidFloor, so an object of another
        // layer lying above the floor does not hide it.
        return PhysicsTool::RaycastCollisionLayer(start, ray, floor_layer, hit);
    });
    return hits > 0;
}

bool Buildable::CheckIfOverlap() const {
    // Floor layers are taken out, or the ground the object stands on would count as an obstacle.
    const int mask = obstacle_layer & ~floor_layer;
    const Vector3 pos = transform().position();
    std::vector<platform::Collider*> found;
    for (const auto& ref : colliders) {
        const platform::Collider* own = ref.get();
        if (!own) continue;
        // The box query uses no rotation because bounds are aligned to the world axes. It ignores
        // triggers, whereas the sphere below counts them too.
        const auto hits = platform::Physics::OverlapBox(pos, own->bounds().extents, Quaternion::identity, mask,
                                                        platform::QueryTriggerInteraction::Ignore);
        found.insert(found.end(), hits.begin(), hits.end());
    }
    if (build_obstacle_radius > 0.01f) {
        const auto hits = platform::Physics::OverlapSphere(pos, build_obstacle_radius, mask,
                                                           platform::QueryTriggerInteraction::Collide);
        found.insert(found.end(), hits.begin(), hits.end());
    }
    for (const platform::Collider* c : found) {
        if (c && !IsPlayerObject(c->gameObject()) && !BelongsTo(*c, *this)) return true;
    }
    return false;
}

// Applies a line test to gamepad placement until the spot is pinned; with a pointer, having a
// builder is enough. The target point is raised by build_ground_dist to keep the end of the ray
// off the floor.
bool Buildable::CheckIfAccessible() const {
    const PlayerCharacterServices* character = GetBuildingCharacter();
    if (!character) return false;
    if (!character->IsGamePad() || position_set) return true;
    const Vector3 from = character->GetColliderCenter();
    const Vector3 to = transform().position() + Vector3::up * build_ground_dist;
    const Vector3 dir = to - from;
    // The object's own colliders are triggers in build mode, but a child's may not be listed:
    // whatever of this object the ray meets does not count as in the way.
    for (const platform::RaycastHit& hit : platform::Physics::RaycastAll(from, dir.normalized(), dir.magnitude(),
                                                                          platform::Physics::AllLayers,
                                                                          platform::QueryTriggerInteraction::Ignore)) {
        if (hit.collider && !BelongsTo(*hit.collider, *this)) return false;
    }
    return true;
}

// ---- look

void Buildable::SetBuildVisible(bool visible) {
    // FollowAim may call this each frame, so the renderers are touched just when the value
    // changes.
    if (visible == visible_set) return;
    visible_set = visible;
    for (const auto& ref : renders) {
        if (platform::MeshRenderer* r = ref.get()) r->SetEnabled(visible);
    }
}

void Buildable::SetModelColor(const Color& color, bool replace) {
    const float dr = color.r - prev_color.r, dg = color.g - prev_color.g, db = color.b - prev_color.b,
                da = color.a - prev_color.a;
    // Compares squared distance between colours, so a repeated tint costs nothing per frame. The
    // replace flag is not compared: the same colour with another flag changes nothing.
    if (dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f) {
        prev_color = color;
        return;
    }
    size_t index = 0;
    for (const auto& ref : renders) {
        platform::MeshRenderer* render = ref.get();
        if (!render) continue;
        std::vector<std::shared_ptr<platform::Material>> slots = render->sharedMaterials();
        for (std::shared_ptr<platform::Material>& slot : slots) {
            // Counts skipped slots as well, to stay in step with the lists from
            // MakeMaterialCopies. Before the copies exist the lists are empty and the slots keep
            // their materials.
            const size_t i = index++;
            if (i >= materials.size() || i >= materials_transparent.size()) continue;
            const std::shared_ptr<platform::Material>& copy = color.a < 0.99f ? materials_transparent[i] : materials[i];
            if (!copy) continue;
            // A stored colour of (0.5, 0.4, 0.2, 1) times the allowed tint gives (0.5, 0.4, 0.2,
            // 0.5); starting from the stored colour keeps repeated tints from piling up.
            copy->SetColor(replace ? color : materials_color[i] * color);
            if (slot != copy) slot = copy;
        }
        // The slots were changed in a local vector, so the renderer has to be given the list back.
        render->SetSharedMaterials(std::move(slots));
    }
    prev_color = color;
}

}  // namespace Tillora
