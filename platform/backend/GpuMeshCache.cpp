/*
 * Keeps one vertex array with its vertex and index buffers per mesh, keyed by the mesh's address.
 * Get finds or creates the entry and calls Upload when the recorded version or counts differ from
 * the mesh's. Entries hold weak pointers, so the cache does not keep meshes alive, and Sweep frees
 * the GL objects of those that have gone. Uploading and deleting both need the GL context to be
 * current.
 */
#include "platform/backend/GpuMeshCache.h"

#include <vector>

#include "platform/backend/GpuVertex.h"

namespace platform {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, entry] : entries_) Release(entry);
}

// Zeroing the names makes a second Release harmless and tells Upload to generate new objects.
void GpuMeshCache::Release(Entry& entry) {
    if (entry.vbo) gl.DeleteBuffers(1, &entry.vbo);
    if (entry.ibo) gl.DeleteBuffers(1, &entry.ibo);
    if (entry.vao) gl.DeleteVertexArrays(1, &entry.vao);
    entry.vao = entry.vbo = entry.ibo = 0;
}

const GpuMeshCache::Entry* GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) return nullptr;
    auto it = entries_.find(mesh.get());
    // A dead mesh's weak pointer locks to null, which cannot equal the non-null argument, so a
    // stale entry is caught even when its key matches.
    if (it != entries_.end() && it->second.mesh.lock() != mesh) {
        // The address was reused by a new mesh.
        Release(it->second);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        if (!mesh->IsValid()) return nullptr;
        Entry entry;
        entry.mesh = mesh;
        it = entries_.emplace(mesh.get(), entry).first;
        Upload(*mesh, it->second);
        return &it->second;
    }
    Entry& entry = it->second;
    // The counts are compared as well as the version, so a change in the size of either array is
    // noticed without a version change. If the changed mesh is invalid, the entry keeps its old
    // version and the next Get tests it again.
    if (entry.version != mesh->version() || entry.vertexCount != mesh->vertices.size() ||
        entry.indexCount != mesh->triangles.size()) {
        if (!mesh->IsValid()) return nullptr;
        Upload(*mesh, entry);
    }
    return &entry;
}

void GpuMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    // A mesh without normals still shades: its smooth normals are worked out for the copy.
    const Mesh* source = &mesh;
    // Normals are computed on a copy because the caller's mesh is const and keeps its own arrays
    // as they are.
    Mesh withNormals;
    if (mesh.normals.size() != mesh.vertices.size()) {
        withNormals = mesh;
        withNormals.RecalculateNormals();
        source = &withNormals;
    }
    std::vector<GpuVertex> vertices(source->vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        GpuVertex& v = vertices[i];
        const Vector3& p = source->vertices[i];
        const Vector3& n = source->normals[i];
        v.px = p.x, v.py = p.y, v.pz = p.z;
        v.nx = n.x, v.ny = n.y, v.nz = n.z;
        // Texture coordinates and colours may be shorter than the vertex list; vertices past their
        // end keep the GpuVertex defaults of 0,0 and opaque white.
        if (i < source->uv.size()) v.u = source->uv[i].x, v.v = source->uv[i].y;
        if (i < source->colors.size()) {
            const Color& c = source->colors[i];
            v.r = c.r, v.g = c.g, v.b = c.b, v.a = c.a;
        }
    }
    if (!entry.vao) {
        gl.GenVertexArrays(1, &entry.vao);
        gl.GenBuffers(1, &entry.vbo);
        gl.GenBuffers(1, &entry.ibo);
    }
    gl.BindVertexArray(entry.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                  GL_STATIC_DRAW);
    BindGpuVertexLayout();
    // The vertex array records the index buffer binding, so this has to happen while entry.vao is
    // bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    // Only whole triangles are uploaded: 8 indices give 8 / 3 * 3 = 6. The entry still records 8,
    // so that Get's comparison with the mesh holds.
    const size_t indices = mesh.triangles.size() / 3 * 3;
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices * sizeof(std::uint32_t)),
                  mesh.triangles.data(), GL_STATIC_DRAW);
    gl.BindVertexArray(0);
    entry.version = mesh.version();
    entry.vertexCount = mesh.vertices.size();
    entry.indexCount = mesh.triangles.size();
}

void GpuMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
