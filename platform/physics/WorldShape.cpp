/*
 * Places a collider's local shape in the world and answers geometric questions about it without
 * calling the physics engine. Of bakes the transform's scale into world sizes; bounds, Contains
 * and Raycast then work from the stored fields, so a WorldShape goes stale when its transform
 * changes and has to be built again. Raycast calls Contains first to rule out rays that start
 * inside. Meshes get bounds and a size comparison only.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/geometry/MeshGeometry.h"

namespace platform {

namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 Axis(int index) { return index == 0 ? Vector3::right : index == 2 ? Vector3::forward : Vector3::up; }

// World-aligned half size of a box of the given half extents turned by q.
Vector3 RotatedExtents(const Quaternion& q, const Vector3& half) {
    // Each turned box axis reaches along the world axes by its absolute components times its half
    // length, and the three reaches add up. Half extents (1, 2, 3) turned 90 degrees about up give
    // (3, 2, 1).
    Vector3 ax = Abs(q * Vector3::right) * half.x;
    Vector3 ay = Abs(q * Vector3::up) * half.y;
    Vector3 az = Abs(q * Vector3::forward) * half.z;
    return ax + ay + az;
}

float SegmentDistanceSqr(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len = ab.sqrMagnitude();
    // Clamping makes points beyond an end measure to that end, and a segment of zero length uses a
    // instead of dividing by zero. With a at the origin, b (0, 2, 0) and p (3, 6, 0), t drops from
    // 3 to 1 and the result is 25.
    float t = len > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).sqrMagnitude();
}

// Entry distance of a ray into a sphere, when the origin is outside it.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    // Solves t*t + 2*b*t + cc = 0, which fits the sphere only when d has unit length. A negative h
    // means the line misses; a negative t means the entry point lies behind the origin.
    Vector3 oc = o - c;
    float b = Vector3::Dot(oc, d);
    float cc = oc.sqrMagnitude() - r * r;
    float h = b * b - cc;
    if (h < 0) return false;
    t = -b - std::sqrt(h);
    return t >= 0;
}

}  // namespace

WorldShape WorldShape::Of(const ColliderShape& shape, const Transform& transform) {
    WorldShape w;
    w.kind = shape.kind;
    w.rotation = transform.rotation();
    w.scale = transform.lossyScale();
    // Sizes use the absolute scale, so a mirrored object keeps positive extents; w.scale keeps its
    // signs, which mesh vertices need to come out mirrored.
    Vector3 s = Abs(w.scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            w.center = transform.TransformPoint(shape.center);
            w.halfExtents = Vector3::Scale(Abs(shape.size), s) * 0.5f;
            break;
        case ColliderShape::Kind::Sphere:
            w.center = transform.TransformPoint(shape.center);
            w.radius = std::fabs(shape.radius) * std::max({s.x, s.y, s.z});
            break;
        case ColliderShape::Kind::Capsule: {
            int d = std::clamp(shape.direction, 0, 2);
            float along = s[d];
            // The two axes other than d; for d = 1 they are z and x. Height 2 and radius 0.5 under
            // scale (1, 3, 2) give along 3, across 2, radius 1 and halfSegment 2.
            float across = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
            w.center = transform.TransformPoint(shape.center);
            w.radius = std::fabs(shape.radius) * across;
            // The height includes both caps, so the radius comes off. A capsule shorter than its
            // two caps becomes a sphere instead of getting a negative segment.
            w.halfSegment = std::max(0.0f, std::fabs(shape.height) * along * 0.5f - w.radius);
            w.axis = w.rotation * Axis(d);
            break;
        }
        case ColliderShape::Kind::Mesh:
            w.center = transform.position();
            // A plain pointer that owns nothing: the mesh must be kept alive elsewhere while this
            // shape is used.
            w.mesh = shape.mesh.get();
            w.convex = shape.convex;
            break;
    }
    return w;
}

Bounds WorldShape::bounds() const {
    switch (kind) {
        case ColliderShape::Kind::Box: return Bounds(center, RotatedExtents(rotation, halfExtents) * 2.0f);
        case ColliderShape::Kind::Sphere: return Bounds(center, Vector3::one * (radius * 2.0f));
        case ColliderShape::Kind::Capsule: {
            Vector3 ext = Abs(axis) * halfSegment + Vector3::one * radius;
            return Bounds(center, ext * 2.0f);
        }
        case ColliderShape::Kind::Mesh: {
            // Without vertices lo and hi would stay infinite, so the answer is a box of no size at
            // the centre.
            if (!mesh || mesh->vertices.empty()) return Bounds(center, Vector3::zero);
            Vector3 lo(INFINITY, INFINITY, INFINITY);
            Vector3 hi(-INFINITY, -INFINITY, -INFINITY);
            for (const Vector3& v : mesh->vertices) {
                Vector3 p = center + rotation * Vector3::Scale(scale, v);
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
            }
            Bounds b;
            b.SetMinMax(lo, hi);
            return b;
        }
    }
    return Bounds();
}

bool WorldShape::Contains(const Vector3& p) const {
    switch (kind) {
        case ColliderShape::Kind::Box: {
            Vector3 l = Quaternion::Inverse(rotation) * (p - center);
            return std::fabs(l.x) <= halfExtents.x && std::fabs(l.y) <= halfExtents.y &&
                   std::fabs(l.z) <= halfExtents.z;
        }
        case ColliderShape::Kind::Sphere: return (p - center).sqrMagnitude() <= radius * radius;
        case ColliderShape::Kind::Capsule:
            return SegmentDistanceSqr(p, center - axis * halfSegment, center + axis * halfSegment) <= radius * radius;
        case ColliderShape::Kind::Mesh: return false;
    }
    return false;
}

bool WorldShape::Raycast(const Vector3& o, const Vector3& d, float maxDistance, float& distance,
                         Vector3& normal) const {
    // Contains counts the surface as inside, so a ray that starts exactly on it reports no hit.
    if (Contains(o)) return false;
    switch (kind) {
        case ColliderShape::Kind::Box: {
            // Slab test in the box's own axes: the ray is inside between its last entry and its
            // first exit. With half size 1, origin x = -5 and direction +x, it enters at 4, would
            // leave at 6, and the normal is -x.
            Quaternion inv = Quaternion::Inverse(rotation);
            Vector3 lo = inv * (o - center);
            Vector3 ld = inv * d;
            float tEnter = -INFINITY;
            float tExit = INFINITY;
            int enterAxis = -1;
            for (int i = 0; i < 3; ++i) {
                float h = halfExtents[i];
                // A ray parallel to this pair of faces stays between them for its whole length or
                // misses; dividing by ld[i] would be meaningless.
                if (std::fabs(ld[i]) < 1e-12f) {
                    if (lo[i] < -h || lo[i] > h) return false;
                    continue;
                }
                float t1 = (-h - lo[i]) / ld[i];
                float t2 = (h - lo[i]) / ld[i];
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > tEnter) {
                    tEnter = t1;
                    enterAxis = i;
                }
                tExit = std::min(tExit, t2);
                if (tEnter > tExit) return false;
            }
            if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
            Vector3 n;
            n[enterAxis] = ld[enterAxis] > 0 ? -1.0f : 1.0f;
            distance = tEnter;
            normal = rotation * n;
            return true;
        }
        case ColliderShape::Kind::Sphere: {
            float t;
            if (!RaySphere(o, d, center, radius, t) || t > maxDistance) return false;
            distance = t;
            normal = ((o + d * t) - center).normalized();
            return true;
        }
        case ColliderShape::Kind::Capsule: {
            // The capsule is the union of its cylinder and two end spheres; the ray enters it where
            // it first enters one of them.
            Vector3 a = center - axis * halfSegment;
            Vector3 b = center + axis * halfSegment;
            float best = INFINITY;
            Vector3 bestNormal;
            Vector3 ba = b - a;
            Vector3 oa = o - a;
            float baba = ba.sqrMagnitude();
            if (baba > 1e-12f) {
                float bard = Vector3::Dot(ba, d);
                float baoa = Vector3::Dot(ba, oa);
                float rdoa = Vector3::Dot(d, oa);
                float oaoa = oa.sqrMagnitude();
                // Quadratic for the endless cylinder round the axis, multiplied through by baba to
                // avoid a division. When qa is near zero the ray runs along the axis, so only the
                // end spheres can be hit.
                float qa = baba - bard * bard;
                float qb = baba * rdoa - baoa * bard;
                float qc = baba * oaoa - baoa * baoa - radius * radius * baba;
                float h = qb * qb - qa * qc;
                if (qa > 1e-12f && h >= 0) {
                    float t = (-qb - std::sqrt(h)) / qa;
                    // The hit's place along the axis, scaled so that 0 is a and baba is b. Outside
                    // that range the cylinder is not part of the capsule and the spheres decide.
                    float y = baoa + t * bard;
                    if (t >= 0 && y > 0 && y < baba) {
                        best = t;
                        Vector3 p = o + d * t;
                        bestNormal = (p - (a + ba * (y / baba))).normalized();
                    }
                }
            }
            for (const Vector3& c : {a, b}) {
                float t;
                if (RaySphere(o, d, c, radius, t) && t < best) {
                    best = t;
                    bestNormal = ((o + d * t) - c).normalized();
                }
            }
            if (best > maxDistance) return false;
            distance = best;
            normal = bestNormal;
            return true;
        }
        case ColliderShape::Kind::Mesh: return false;
    }
    return false;
}

bool WorldShape::SameSize(const WorldShape& o) const {
    auto same = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    if (kind != o.kind) return false;
    switch (kind) {
        case ColliderShape::Kind::Box: return same(halfExtents, o.halfExtents);
        case ColliderShape::Kind::Sphere: return radius == o.radius;
        case ColliderShape::Kind::Capsule: return radius == o.radius && halfSegment == o.halfSegment;
        case ColliderShape::Kind::Mesh: return same(scale, o.scale) && mesh == o.mesh && convex == o.convex;
    }
    return false;
}

}  // namespace platform
