/*
 * Gathers static geometry, bakes it through NavMeshBuilder and keeps the result in data_, which
 * the world's NavMeshWorld lists while the component is enabled. Awake bakes once; after that
 * OnEnable and OnDisable only list and unlist the same mesh, so toggling the component costs no
 * new bake. Moving or adding colliders has no effect until BuildNavMesh runs again.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/World.h"
#include "platform/geometry/MeshGeometry.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

bool IsStatic(const Collider& c) {
    // The walk starts at the collider's own object, so a Rigidbody anywhere above a child collider
    // makes that child moving too.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        const SceneObject& o = t->gameObject();
        if (o.GetComponent<Rigidbody>() || o.GetComponent<CharacterMotor>()) return false;
    }
    return true;
}

}  // namespace

NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::BuildNavMesh() {
    NavMeshGeometry geometry;
    if (useColliders) {
        std::vector<Collider*> colliders = collectObjects == CollectObjects::Children
                                               ? GetComponentsInChildren<Collider>()
                                               : world().FindObjectsOfType<Collider>();
        for (Collider* c : colliders) {
            if (!c->enabled() || c->isTrigger || !IsStatic(*c)) continue;
            unsigned layer = static_cast<unsigned>(c->gameObject().layer());
            // Bit n of the mask admits layer n: mask 8 shifted by layer 3 leaves 1 and passes, by
            // layer 2 leaves binary 10 and fails.
            if (((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) continue;
            int area = defaultArea;
            if (const NavMeshModifier* m = c->GetComponentInParent<NavMeshModifier>()) {
                if (m->ignoreFromBuild) continue;
                if (m->overrideArea) area = m->area;
            }
            geometry.AddCollider(*c, area);
        }
    }
    if (sourceMesh && sourceMesh->IsValid()) geometry.AddMesh(*sourceMesh, transform(), defaultArea);

    NavMeshWorld& nav = world().GetSystem<NavMeshWorld>();
    // The old mesh is found by its pointer, so it must be unlisted before data_ is replaced.
    if (data_) nav.RemoveData(data_.get());
    data_ = NavMeshBuilder::Build(geometry, settings);
    if (isActiveAndEnabled()) nav.AddData(data_);
}

void NavMeshSurface::RemoveData() {
    if (!data_) return;
    world().GetSystem<NavMeshWorld>().RemoveData(data_.get());
    data_.reset();
}

void NavMeshSurface::Awake() { BuildNavMesh(); }

void NavMeshSurface::OnEnable() {
    // AddData ignores a mesh already listed, so a bake that has just listed it leaves one entry.
    if (data_) world().GetSystem<NavMeshWorld>().AddData(data_);
}

void NavMeshSurface::OnDisable() {
    if (data_) world().GetSystem<NavMeshWorld>().RemoveData(data_.get());
}

}  // namespace platform
