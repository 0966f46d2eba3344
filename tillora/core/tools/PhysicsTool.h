#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Transform;
}

namespace Tillora {

// Ground detection, ray casts and layer masks for world objects and players. Every ray ignores
// trigger volumes; a mask has bit n for physics layer n.
class PhysicsTool {
public:
    // Ground under a body: five short rays down (centre and one `radius` along each world axis)
    // that must hit something other than the body, and a sixth, one unit longer, from the centre.
    // The distance is the mean hit height minus the body's; negative when the ground lies below.
    static bool DetectGround(const platform::Transform& root, const platform::Vector3& center, float hdist,
                             float radius, int ground_layer, float& ground_distance,
                             platform::Vector3& ground_normal);
    // The layers of everything one ray of length `hdist` down from `center` hits, in hit order.
    static std::vector<int> DetectGroundLayers(const platform::Vector3& center, float hdist);
    // The ground point under `pos`, looking from `max_y` above to `max_y` below; true only when
    // the first thing hit lies on a ground layer.
    static bool FindGroundPosition(const platform::Vector3& pos, float max_y, platform::Vector3& ground_pos);
    static bool FindGroundPosition(const platform::Vector3& pos, float max_y, int ground_layer,
                                   platform::Vector3& ground_pos);
    static platform::Vector3 FlipNormalUp(const platform::Vector3& normal);
    // A ray as long as `dir`, against every layer or the layers of the mask.
    static bool RaycastCollision(const platform::Vector3& pos, const platform::Vector3& dir,
                                 platform::RaycastHit& hit);
    static bool RaycastCollisionLayer(const platform::Vector3& pos, const platform::Vector3& dir, int layer,
                                      platform::RaycastHit& hit);

    // Layer numbers are taken modulo 32, negative ones too.
    static bool IsLayerInLayerMask(int layer, int mask);
    static bool IsAnyLayerInLayerMask(const std::vector<int>& layers, int mask);
    static int LayerToLayerMask(int layer);
    static std::vector<int> LayerMaskToLayers(int mask);   // from 31 down to 0
};

}  // namespace Tillora
