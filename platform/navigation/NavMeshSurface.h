#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace platform {

class MeshGeometry;
class NavMeshData;

enum class CollectObjects {
    All = 0,       // every static collider of the scene
    Children = 2,  // the static colliders of this object and its children
};

// Bakes a navigation mesh when it is created (at scene load, or when built with it) and offers
// it to queries and agents while enabled. The static geometry is every enabled, solid collider
// without a Rigidbody or CharacterMotor on its object or a parent, on `layerMask`, unless a
// NavMeshModifier leaves it out; a given mesh (in this object's space) is baked as well.
class NavMeshSurface : public Component {
public:
    CollectObjects collectObjects = CollectObjects::All;
    int layerMask = ~0;
    int defaultArea = 0;
    bool useColliders = true;
    std::shared_ptr<const MeshGeometry> sourceMesh;  // may be missing
    NavMeshBuildSettings settings;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("layerMask", &NavMeshSurface::layerMask)
            .Field("useColliders", &NavMeshSurface::useColliders)
            .Field("agentRadius", &NavMeshSurface::settings, &NavMeshBuildSettings::agentRadius)
            .Field("agentClimb", &NavMeshSurface::settings, &NavMeshBuildSettings::agentClimb);
    }

    ~NavMeshSurface() override;

    // Bakes again from the scene as it is now.
    void BuildNavMesh();
    void RemoveData();
    const std::shared_ptr<NavMeshData>& navMeshData() const { return data_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<NavMeshData> data_;
};

}  // namespace platform
