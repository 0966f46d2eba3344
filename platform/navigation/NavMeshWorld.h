#pragma once
#include <memory>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshData.h"

namespace platform {

class NavMeshAgent;

// The navigation of one World (World::GetSystem<NavMeshWorld>()): the baked meshes on offer,
// the area costs, and the agents, which it moves every frame after the per-frame hooks.
class NavMeshWorld : public WorldSystem {
public:
    explicit NavMeshWorld(World& world);
    ~NavMeshWorld() override;

    void AddData(const std::shared_ptr<NavMeshData>& data);
    void RemoveData(const NavMeshData* data);
    void RemoveAllData();
    // The mesh whose nearest point to p (within the snap distance) is nearest; none when none is in reach.
    std::shared_ptr<NavMeshData> Find(const Vector3& p, int areaMask) const;
    const std::vector<std::shared_ptr<NavMeshData>>& data() const { return data_; }

    float GetAreaCost(int area) const;
    void SetAreaCost(int area, float cost);
    const NavAreaCosts& areaCosts() const { return costs_; }

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    void Animate(World& world, float deltaTime) override;

private:
    std::vector<std::shared_ptr<NavMeshData>> data_;
    std::vector<NavMeshAgent*> agents_;
    NavAreaCosts costs_;
};

}  // namespace platform
