/*
 * Builds primitive meshes and maintains a mesh's normals and validity. The curved and flat shapes
 * describe a surface as a function of u and v; AddGrid samples it into vertices, and AddFacing
 * turns the quads into triangles wound to match the normals. Cylinder adds AddDisc caps, and
 * Finish names the mesh and computes its bounds once the vertices are in place.
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <functional>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

// Indices are not checked here; callers must pass ones inside the vertex array.
Vector3 FaceCross(const Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
}

// Adds a triangle wound so that it faces along the normals given at its corners, as the
// parametric builders below do not know their orientation in advance. Slivers are left out.
void AddFacing(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vector3 cross = FaceCross(m, a, b, c);
    // Compares the squared length of the cross product, which is four times the squared area. At a
    // sphere's poles a whole row shares one point, so one triangle of each quad there collapses
    // and is dropped.
    if (cross.sqrMagnitude() < 1e-14f) return;
    Vector3 wanted = m.normals[a] + m.normals[b] + m.normals[c];
    // Swapping two corners reverses the winding; the corner normals must therefore be stored
    // before the triangle is added.
    if (Vector3::Dot(cross, wanted) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

using Surface = std::function<void(float u, float v, Vector3& position, Vector3& normal)>;

// A (columns x rows) patch of quads over u, v in 0..1; uvs follow u and v.
void AddGrid(Mesh& m, int columns, int rows, const Surface& surface) {
    // Indices are offset by the vertices already present, so several patches can share one mesh,
    // as Cube's six faces do.
    auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j <= rows; ++j) {
        // Both loops include their end, giving (columns + 1) * (rows + 1) vertices. On a closed
        // shape the u = 0 and u = 1 columns coincide but keep separate uvs for the seam.
        for (int i = 0; i <= columns; ++i) {
            float u = static_cast<float>(i) / columns;
            float v = static_cast<float>(j) / rows;
            Vector3 p;
            Vector3 n;
            surface(u, v, p, n);
            m.vertices.push_back(p);
            m.normals.push_back(n);
            m.uv.push_back({u, v});
        }
    }
    // With 4 columns a row holds 5 vertices, so at(1, 2) is first + 11.
    auto at = [&](int i, int j) { return first + static_cast<std::uint32_t>(j * (columns + 1) + i); };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // The two triangles share the diagonal from (i, j) to (i + 1, j + 1).
            AddFacing(m, at(i, j), at(i + 1, j + 1), at(i + 1, j));
            AddFacing(m, at(i + 1, j + 1), at(i, j), at(i, j + 1));
        }
    }
}

// A flat disc of radius 0.5 at height y, facing +y or -y.
void AddDisc(Mesh& m, float y, float facing, int segments) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    Vector3 normal{0, facing, 0};
    m.vertices.push_back({0, y, 0});
    m.normals.push_back(normal);
    m.uv.push_back({0.5f, 0.5f});
    // One extra rim vertex repeats the first position, so the last triangle needs no wrap-around:
    // with 3 segments it uses centre + 3 and centre + 4.
    for (int i = 0; i <= segments; ++i) {
        float a = Mathf::PI * 2.0f * i / segments;
        float c = std::cos(a);
        float s = std::sin(a);
        m.vertices.push_back({0.5f * c, y, 0.5f * s});
        m.normals.push_back(normal);
        m.uv.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int i = 0; i < segments; ++i) {
        AddFacing(m, centre, centre + 1 + static_cast<std::uint32_t>(i), centre + 2 + static_cast<std::uint32_t>(i));
    }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    m->RecalculateBounds();
    return m;
}

}  // namespace

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    // Reset too, or the old box would go on describing removed vertices.
    bounds = Bounds();
    MarkModified();
}

void Mesh::RecalculateNormals() {
    // Zeroed first because the loop below accumulates; old normals would otherwise leak into the
    // sums.
    normals.assign(vertices.size(), Vector3::zero);
    // A trailing group of fewer than three indices is ignored.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        std::uint32_t a = triangles[t];
        std::uint32_t b = triangles[t + 1];
        std::uint32_t c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        Vector3 face = FaceCross(*this, a, b, c);  // length is twice the area: larger faces weigh more
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // Vertices shared between faces end up with a blended normal, while split ones, like the
    // Cube's 24, keep hard edges.
    for (Vector3& n : normals) n = n.normalized();
    MarkModified();
}

bool Mesh::IsValid() const {
    size_t n = vertices.size();
    // An attribute array may be left out entirely, but a partly filled one makes the mesh invalid.
    auto fits = [n](size_t size) { return size == 0 || size == n; };
    if (!fits(normals.size()) || !fits(tangents.size()) || !fits(uv.size()) || !fits(colors.size())) return false;
    return MeshGeometry::IsValid();
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Cube: return Cube();
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Quad: return Quad();
    }
    // Reached by a value outside the enumerators, which falls back to a cube.
    return Cube();
}

std::shared_ptr<Mesh> Mesh::Cube() {
    auto m = std::make_shared<Mesh>();
    const Vector3 faces[6][2] = {{Vector3::forward, Vector3::up}, {Vector3::back, Vector3::up},
                                 {Vector3::right, Vector3::up},   {Vector3::left, Vector3::up},
                                 {Vector3::up, Vector3::forward}, {Vector3::down, Vector3::back}};
    for (const auto& face : faces) {
        Vector3 n = face[0];
        Vector3 v = face[1];
        // u and v span the face. For forward with up, u is (-1, 0, 0), so s = 0, t = 0 gives the
        // corner (0.5, -0.5, 0.5).
        Vector3 u = Vector3::Cross(n, v);
        AddGrid(*m, 1, 1, [&](float s, float t, Vector3& p, Vector3& normal) {
            p = n * 0.5f + u * (s - 0.5f) + v * (t - 0.5f);
            normal = n;
        });
    }
    return Finish(m, "Cube");
}

std::shared_ptr<Mesh> Mesh::Sphere(int longitude, int latitude) {
    auto m = std::make_shared<Mesh>();
    // Fewer than 3 columns or 2 rows would enclose no volume.
    longitude = std::max(3, longitude);
    latitude = std::max(2, latitude);
    AddGrid(*m, longitude, latitude, [](float u, float v, Vector3& p, Vector3& n) {
        float lon = u * Mathf::PI * 2.0f;
        // v runs from pole to pole: 0 gives -90 degrees and the bottom point (0, -0.5, 0).
        float lat = (v - 0.5f) * Mathf::PI;
        n = {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
        p = n * 0.5f;
    });
    return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(int longitude, int capRings) {
    auto m = std::make_shared<Mesh>();
    longitude = std::max(3, longitude);
    capRings = std::max(1, capRings);
    // Rows run from the bottom pole over the bottom hemisphere, up the side, over the top one.
    int rows = capRings * 2 + 1;
    AddGrid(*m, longitude, rows, [capRings, rows](float u, float v, Vector3& p, Vector3& n) {
        // Rounded because v * rows can fall just short of the whole row number, and truncating
        // would pick the row below.
        int row = static_cast<int>(std::lround(v * rows));
        bool top = row > capRings;
        int ring = top ? row - capRings - 1 : row;
        // With capRings 2, rows 0 to 2 lie at -90, -45 and 0 degrees and rows 3 to 5 at 0, 45 and
        // 90. Rows 2 and 3 are both equators, and the shift below moves them 1 unit apart to form
        // the side. The cast prevents an integer division.
        float lat = top ? Mathf::PI * 0.5f * ring / capRings : -Mathf::PI * 0.5f * (1.0f - static_cast<float>(ring) / capRings);
        float lon = u * Mathf::PI * 2.0f;
        n = {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
        p = n * 0.5f + Vector3(0, top ? 0.5f : -0.5f, 0);
    });
    return Finish(m, "Capsule");
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    AddGrid(*m, segments, 1, [](float u, float v, Vector3& p, Vector3& n) {
        float a = u * Mathf::PI * 2.0f;
        n = {std::cos(a), 0, std::sin(a)};
        p = n * 0.5f + Vector3(0, v * 2.0f - 1.0f, 0);
    });
    // The caps have their own rim vertices, so their flat normals do not mix with the side's and
    // the edge stays sharp.
    AddDisc(*m, 1.0f, 1.0f, segments);
    AddDisc(*m, -1.0f, -1.0f, segments);
    return Finish(m, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::Plane(int subdivisions) {
    auto m = std::make_shared<Mesh>();
    subdivisions = std::max(1, subdivisions);
    AddGrid(*m, subdivisions, subdivisions, [](float u, float v, Vector3& p, Vector3& n) {
        // Spans 10 by 10 units around the origin whatever the subdivision count.
        p = {(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f};
        n = Vector3::up;
    });
    return Finish(m, "Plane");
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    AddGrid(*m, 1, 1, [](float u, float v, Vector3& p, Vector3& n) {
        p = {u - 0.5f, v - 0.5f, 0};
        // Faces -z, towards a viewer looking along +z.
        n = Vector3::back;
    });
    return Finish(m, "Quad");
}

}  // namespace platform
