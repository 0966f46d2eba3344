#include "platform/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/geometry/MeshGeometry.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

namespace platform {

namespace {

constexpr int kSegments = 12;  // around a sphere or capsule
constexpr int kRings = 6;      // from pole to pole of a sphere (each cap gets half)

// A point on the unit sphere: ring 0 is the top pole, ring kRings the bottom one.
Vector3 SpherePoint(int ring, int segment) {
    float polar = Mathf::PI * static_cast<float>(ring) / kRings;
    float azimuth = 2.0f * Mathf::PI * static_cast<float>(segment) / kSegments;
    return Vector3(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
}

}  // namespace

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    areas.push_back(static_cast<std::uint8_t>(std::clamp(area, 0, 31)));
}

void NavMeshGeometry::AddCollider(const Collider& collider, int area) {
    WorldShape w = collider.worldShape();
    const Quaternion& q = w.rotation;
    switch (w.kind) {
        case ColliderShape::Kind::Box: {
            // Each face from two in-plane axes u, v with u x v along its outward normal n; the
            // corners -u-v, +u-v, +u+v and -u+v then wind as a front face must.
            struct Face {
                Vector3 n, u, v;
            };
            const Face faces[6] = {
                {Vector3::right, Vector3::up, Vector3::forward}, {Vector3::left, Vector3::forward, Vector3::up},
                {Vector3::up, Vector3::forward, Vector3::right}, {Vector3::down, Vector3::right, Vector3::forward},
                {Vector3::forward, Vector3::right, Vector3::up}, {Vector3::back, Vector3::up, Vector3::right}};
            const Vector3& h = w.halfExtents;
            auto at = [&](const Vector3& local) { return w.center + q * Vector3::Scale(local, h); };
            for (const Face& f : faces) {
                Vector3 p0 = at(f.n - f.u - f.v);
                Vector3 p1 = at(f.n + f.u - f.v);
                Vector3 p2 = at(f.n + f.u + f.v);
                Vector3 p3 = at(f.n - f.u + f.v);
                AddTriangle(p0, p1, p2, area);
                AddTriangle(p0, p2, p3, area);
            }
            break;
        }
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule: {
            // Rings of a unit sphere scaled to the radius, the upper half (equator included)
            // lifted and the lower half lowered by half the capsule's segment along its axis.
            Quaternion toAxis = Quaternion::FromToRotation(Vector3::up, w.axis);
            auto at = [&](int ring, int segment) {
                Vector3 p = SpherePoint(ring, segment) * w.radius;
                p.y += ring <= kRings / 2 ? w.halfSegment : -w.halfSegment;
                return w.center + toAxis * p;
            };
            size_t first = areas.size();
            for (int ring = 0; ring < kRings; ++ring) {
                for (int s = 0; s < kSegments; ++s) {
                    int s2 = (s + 1) % kSegments;
                    Vector3 a = at(ring, s);
                    Vector3 b = at(ring, s2);
                    Vector3 c = at(ring + 1, s2);
                    Vector3 d = at(ring + 1, s);
                    if (ring != 0) AddTriangle(a, b, c, area);
                    if (ring != kRings - 1) AddTriangle(a, c, d, area);
                }
            }
            // The hull is convex around its centre: turn every facet to face away from it.
            for (size_t t = first; t < areas.size(); ++t) {
                int* tri = &triangles[t * 3];
                const Vector3& a = vertices[static_cast<size_t>(tri[0])];
                const Vector3& b = vertices[static_cast<size_t>(tri[1])];
                const Vector3& c = vertices[static_cast<size_t>(tri[2])];
                Vector3 n = Vector3::Cross(b - a, c - a);
                if (Vector3::Dot(n, (a + b + c) / 3.0f - w.center) < 0) std::swap(tri[1], tri[2]);
            }
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (w.mesh && w.mesh->IsValid()) AddMesh(*w.mesh, collider.transform(), area);
            break;
    }
}

void NavMeshGeometry::AddMesh(const MeshGeometry& mesh, const Transform& transform, int area) {
    Vector3 s = transform.lossyScale();
    Quaternion q = transform.rotation();
    Vector3 p = transform.position();
    bool mirrored = s.x * s.y * s.z < 0;  // a mirror turns the winding over
    int base = static_cast<int>(vertices.size());
    for (const Vector3& v : mesh.vertices) vertices.push_back(p + q * Vector3::Scale(s, v));
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        int a = base + static_cast<int>(mesh.triangles[t]);
        int b = base + static_cast<int>(mesh.triangles[t + 1]);
        int c = base + static_cast<int>(mesh.triangles[t + 2]);
        if (mirrored) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
        areas.push_back(static_cast<std::uint8_t>(std::clamp(area, 0, 31)));
    }
}

Bounds NavMeshGeometry::bounds() const {
    if (vertices.empty()) return Bounds();
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

}  // namespace platform
