#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry/MeshGeometry.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// A mesh to draw: its triangle geometry with the surface data of each vertex. Shared by
// std::shared_ptr between mesh filters, colliders and the navigation baker (the last two see
// only the geometry).
class Mesh : public MeshGeometry {
public:
    std::string name;
    std::vector<Vector3> normals;   // empty, or one per vertex
    std::vector<Vector4> tangents;  // empty, or one per vertex (w is the bitangent's sign)
    std::vector<Vector2> uv;        // empty, or one per vertex
    std::vector<Color> colors;      // empty, or one per vertex

    void Clear();
    // Smooth normals: the area-weighted sum of the faces around each vertex.
    void RecalculateNormals();
    // Whether every index names a vertex and the per-vertex lists are empty or of vertexCount().
    bool IsValid() const override;

    // The standard shapes, each centred on the origin with normals, uvs and bounds:
    // cube of side 1; sphere of diameter 1; capsule and cylinder of height 2 and radius 0.5 along y;
    // plane of 10 x 10 in x-z facing +y; quad of 1 x 1 in x-y facing -z.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere(int longitude = 24, int latitude = 16);
    static std::shared_ptr<Mesh> Capsule(int longitude = 24, int capRings = 8);
    static std::shared_ptr<Mesh> Cylinder(int segments = 24);
    static std::shared_ptr<Mesh> Plane(int subdivisions = 10);
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace platform
