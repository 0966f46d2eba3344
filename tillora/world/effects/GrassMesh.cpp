/*
 * Builds a flat grid of vertices, row by row along z, with two triangles per cell. Awake looks up
 * the mesh holder and calls RefreshMesh, which installs a fresh mesh from CreateMesh. Later edits
 * to the sizes need another RefreshMesh to show.
 */
#include "tillora/world/effects/GrassMesh.h"

#include <cmath>
#include <cstdint>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Tillora {

using platform::Vector3;

void GrassMesh::Awake() {
    render = GetComponent<platform::MeshRenderer>();
    mesh = GetComponent<platform::MeshFilter>();
    RefreshMesh();
}

void GrassMesh::RefreshMesh() {
    if (mesh) mesh->SetMesh(CreateMesh());
}

std::shared_ptr<platform::Mesh> GrassMesh::CreateMesh() const {
    auto m = std::make_shared<platform::Mesh>();
    m->name = "GrassMesh";
    if (width < 0.01f || height < 0.01f || spacing < 0.01f) return m;

    // Ties go to the even count, as everywhere a size turns into a count.
    const auto nx = static_cast<std::uint32_t>(std::nearbyint(width / spacing));
    const auto nz = static_cast<std::uint32_t>(std::nearbyint(height / spacing));
    // Each direction needs one vertex more than it has cells: 2 by 1 cells take 3 * 2 = 6. Normals
    // and tangents are filled to this count at once, so the loops below must add exactly as many
    // vertices.
    const std::size_t count = static_cast<std::size_t>(nx + 1) * (nz + 1);
    m->vertices.reserve(count);
    m->normals.assign(count, Vector3::up);
    m->tangents.assign(count, platform::Vector4(-1, 0, 0, -1));
    m->uv.reserve(count);
    for (std::uint32_t i = 0; i <= nz; ++i) {
        for (std::uint32_t j = 0; j <= nx; ++j) {
            const float x = static_cast<float>(j) * spacing;
            const float z = static_cast<float>(i) * spacing;
            m->vertices.emplace_back(x - width / 2, 0, z - height / 2);
            m->uv.emplace_back(x / width, z / height);
        }
    }
    m->triangles.reserve(static_cast<std::size_t>(nx) * nz * 6);
    for (std::uint32_t i = 0; i < nz; ++i) {
        for (std::uint32_t j = 0; j < nx; ++j) {
            // Rows start nx + 1 vertices apart. With nx = 2, cell 0 has corners 0, 1, 3 and 4 and
            // gives triangles 0, 4, 1 and 0, 3, 4.
            const std::uint32_t v = i * (nx + 1) + j;
            m->triangles.insert(m->triangles.end(), {v, v + nx + 2, v + 1, v, v + nx + 1, v + nx + 2});
        }
    }
    m->RecalculateBounds();
    m->MarkModified();
    return m;
}

}  // namespace Tillora
