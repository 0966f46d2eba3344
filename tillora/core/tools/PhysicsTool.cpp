/*
 * Turns ray casts into ground heights, normals and layers, and converts between layer numbers and
 * mask bits. Single downward casts go through RayDown, while DetectGroundLayers collects all the
 * hits of its ray. The mask helpers all rest on LayerToLayerMask, so they agree on how a layer
 * number maps to a bit.
 */
#include "tillora/core/tools/PhysicsTool.h"

#include <array>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace Tillora {

namespace {

constexpr auto kIgnoreTriggers = platform::QueryTriggerInteraction::Ignore;

bool RayDown(const platform::Vector3& from, float length, int mask, platform::RaycastHit& hit) {
    return platform::Physics::Raycast(from, platform::Vector3::down, hit, length, mask, kIgnoreTriggers);
}

// Keeps the body's own colliders, on the root or below it, from counting as the ground it stands
// on.
bool IsPartOf(const platform::Transform& hit, const platform::Transform& root) {
    return &hit == &root || hit.IsChildOf(root);
}

}  // namespace

bool PhysicsTool::DetectGround(const platform::Transform& root, const platform::Vector3& center, float hdist,
                               float radius, int ground_layer, float& ground_distance,
                               platform::Vector3& ground_normal) {
    using platform::Vector3;
    const std::array<Vector3, 5> starts{center, center + Vector3::left * radius, center + Vector3::right * radius,
                                        center + Vector3::forward * radius, center + Vector3::back * radius};
    float height_sum = 0;
    Vector3 normal_sum = Vector3::zero;
    int counted = 0;
    for (const Vector3& start : starts) {
        platform::RaycastHit hit;
        if (!RayDown(start, hdist, ground_layer, hit)) continue;
        const platform::Transform* t = hit.transform();
        if (!t || IsPartOf(*t, root)) continue;
        height_sum += hit.point.y;
        normal_sum += hit.normal;
        ++counted;
    }

    // Set before the early return, so the caller gets an upward normal and zero distance when no
    // ground is found.
    ground_normal = Vector3::up;
    ground_distance = 0;
    platform::RaycastHit centre_hit;
    const bool centre = RayDown(center, hdist + 1, ground_layer, centre_hit);
    if (counted == 0) return false;
    // The longer ray cannot establish ground alone; it only adds a sample once a short ray has
    // counted. If one side ray hits at y 1 and this one at y 0.5, the mean is 0.75, and a body at
    // y 1 gets the distance -0.25.
    if (centre) {
        height_sum += centre_hit.point.y;
        normal_sum += centre_hit.normal;
        ++counted;
    }
    ground_distance = height_sum / static_cast<float>(counted) - root.position().y;
    ground_normal = (normal_sum / static_cast<float>(counted)).normalized();
    return true;
}

std::vector<int> PhysicsTool::DetectGroundLayers(const platform::Vector3& center, float hdist) {
    std::vector<int> layers;
    for (const platform::RaycastHit& hit : platform::Physics::RaycastAll(center, platform::Vector3::down, hdist,
                                                                         platform::Physics::AllLayers, kIgnoreTriggers)) {
        // Layers are not merged: two hits on the same layer give two entries. A hit without a
        // transform is skipped.
        if (const platform::Transform* t = hit.transform()) layers.push_back(t->gameObject().layer());
    }
    return layers;
}

bool PhysicsTool::FindGroundPosition(const platform::Vector3& pos, float max_y, platform::Vector3& ground_pos) {
    return FindGroundPosition(pos, max_y, platform::Physics::AllLayers, ground_pos);
}

bool PhysicsTool::FindGroundPosition(const platform::Vector3& pos, float max_y, int ground_layer,
                                     platform::Vector3& ground_pos) {
    platform::RaycastHit hit;
    // The cast covers all layers and the mask is tested afterwards, so an obstacle above the
    // ground blocks it instead of being passed through. With pos.y 2 and max_y 10 the ray runs
    // from y 12 down to y -8.
    const bool found = RayDown(pos + platform::Vector3::up * max_y, 2 * max_y, platform::Physics::AllLayers, hit);
    // Written even when the answer is false: it is then the point on the obstacle, or zero when
    // nothing was hit.
    ground_pos = found ? hit.point : platform::Vector3::zero;
    const platform::Transform* t = found ? hit.transform() : nullptr;
    return t && IsLayerInLayerMask(t->gameObject().layer(), ground_layer);
}

platform::Vector3 PhysicsTool::FlipNormalUp(const platform::Vector3& normal) {
    // Only the sign of y decides, so a horizontal normal stays as it is.
    return normal.y < 0 ? -normal : normal;
}

bool PhysicsTool::RaycastCollision(const platform::Vector3& pos, const platform::Vector3& dir,
                                   platform::RaycastHit& hit) {
    return RaycastCollisionLayer(pos, dir, platform::Physics::AllLayers, hit);
}

bool PhysicsTool::RaycastCollisionLayer(const platform::Vector3& pos, const platform::Vector3& dir, int layer,
                                        platform::RaycastHit& hit) {
    // The length of dir sets the reach: (0, -3, 4) casts 5 units. Here layer is a mask, not a
    // layer number.
    return platform::Physics::Raycast(pos, dir.normalized(), hit, dir.magnitude(), layer, kIgnoreTriggers);
}

// The test is against zero, not for a positive value, because the bit of layer 31 makes the int
// negative.
bool PhysicsTool::IsLayerInLayerMask(int layer, int mask) { return (mask & LayerToLayerMask(layer)) != 0; }

bool PhysicsTool::IsAnyLayerInLayerMask(const std::vector<int>& layers, int mask) {
    // An empty list matches no mask and gives false.
    for (int layer : layers) {
        if (IsLayerInLayerMask(layer, mask)) return true;
    }
    return false;
}

// Layer 33 wraps to 1 and gives mask 2, while layer -1 wraps to 31.
int PhysicsTool::LayerToLayerMask(int layer) {
    // Shifting by the layer as given would be undefined outside 0..31.
    return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
}

// Mask 5 has bits 0 and 2 set and gives 2, then 0; mask 0 gives an empty list.
std::vector<int> PhysicsTool::LayerMaskToLayers(int mask) {
    std::vector<int> layers;
    for (int layer = 31; layer >= 0; --layer) {
        if (IsLayerInLayerMask(layer, mask)) layers.push_back(layer);
    }
    return layers;
}

}  // namespace Tillora
