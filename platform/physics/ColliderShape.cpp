#include "platform/physics/ColliderShape.h"

namespace platform {

bool ColliderShape::operator==(const ColliderShape& o) const {
    // Exact comparison on purpose: any edit of a field is a change to rebuild for.
    auto same = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return kind == o.kind && same(center, o.center) && same(size, o.size) && radius == o.radius && height == o.height &&
           direction == o.direction && mesh == o.mesh && meshVersion == o.meshVersion && convex == o.convex;
}

}  // namespace platform
