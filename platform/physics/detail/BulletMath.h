#pragma once
// Conversions between the engine's maths and Bullet's. Both use the same numbers for the same
// rotation, so no axis is flipped: Bullet never depends on handedness.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform::detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }
inline btTransform Pose(const Quaternion& q, const Vector3& p) { return btTransform(ToBt(q.normalized()), ToBt(p)); }

}  // namespace platform::detail
