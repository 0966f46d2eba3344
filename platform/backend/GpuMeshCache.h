#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/backend/GlApi.h"
#include "platform/render/Mesh.h"

namespace platform {

// GPU copies of meshes, made on first draw and again whenever a mesh's version or size moves;
// copies of meshes that no longer exist are dropped by Sweep.
class GpuMeshCache {
public:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        std::uint64_t version = 0;
        size_t vertexCount = 0;
        size_t indexCount = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // Null for an empty or malformed mesh (indices past the vertices), which is not drawn.
    const Entry* Get(const std::shared_ptr<Mesh>& mesh);
    void Sweep();
    size_t size() const { return entries_.size(); }

private:
    void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace platform
