/*
 * Builds a flat disc from one centre vertex and spokes of n ring vertices each. Awake finds the
 * mesh holder, and RefreshMesh gives it a newly built mesh. A later change of radius, spacing or
 * precision shows only after another RefreshMesh.
 */
#include "tillora/world/effects/GrassCircle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Tillora {

using platform::Vector3;

void GrassCircle::Awake() {
    render = GetComponent<platform::MeshRenderer>();
    mesh = GetComponent<platform::MeshFilter>();
    RefreshMesh();
}

void GrassCircle::RefreshMesh() {
    if (mesh) mesh->SetMesh(CreateMesh());
}

std::shared_ptr<platform::Mesh> GrassCircle::CreateMesh() const {
    auto m = std::make_shared<platform::Mesh>();
    m->name = "GrassMesh";
    if (precision < 1 || radius < 0.01f || spacing < 0.01f) return m;

    // The ring count is rounded, with a minimum of one, and the rings are then spread evenly up to
    // radius: radius 2.5 with spacing 1 gives n = 2 and rings at 1.25 and 2.5.
    const auto n = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::nearbyint(radius / spacing)));
    const auto p = static_cast<std::uint32_t>(precision);
    const std::size_t count = static_cast<std::size_t>(n) * (p + 1) + 1;
    m->vertices.reserve(count);
    m->uv.reserve(count);
    m->normals.assign(count, Vector3::up);
    m->tangents.assign(count, platform::Vector4(-1, 0, 0, -1));
    m->vertices.push_back(Vector3::zero);
    m->uv.emplace_back(0.5f, 0.5f);
    // The last spoke repeats the first at the full turn, so the seam gets its own texture column.
    for (std::uint32_t s = 0; s <= p; ++s) {
        const double a = static_cast<double>(s) * 2 * std::numbers::pi / p;
        const float c = static_cast<float>(std::cos(a));
        const float sn = static_cast<float>(std::sin(a));
        for (std::uint32_t k = 1; k <= n; ++k) {
            const float r = static_cast<float>(k) / static_cast<float>(n) * radius;
            const float x = c * r;
            const float z = sn * r;
            m->vertices.emplace_back(x, 0, z);
            m->uv.emplace_back(std::clamp(0.5f + 0.5f * x / radius, 0.0f, 1.0f),
                               std::clamp(0.5f + 0.5f * z / radius, 0.0f, 1.0f));
        }
    }
    m->triangles.reserve(static_cast<std::size_t>(6 * (n - 1) + 3) * p);
    for (std::uint32_t t = 0; t < p; ++t) {
        // Each sector is one triangle at the centre, then n - 1 quads outwards. With n = 3, sector
        // 0 starts with 0, 4, 1 and its first quad is 1, 4, 2 and 4, 5, 2.
        m->triangles.insert(m->triangles.end(), {0, t * n + 1 + n, t * n + 1});
        for (std::uint32_t u = 0; u + 1 < n; ++u) {
            const std::uint32_t a = t * n + 1 + u;
            // The same ring one spoke further on; since the last spoke repeats the first, the
            // final sector needs no wrap-around.
            const std::uint32_t b = a + n;
            m->triangles.insert(m->triangles.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    }
    m->RecalculateBounds();
    m->MarkModified();
    return m;
}

}  // namespace Tillora
