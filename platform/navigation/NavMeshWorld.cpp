/*
 * Keeps the baked meshes, area costs and agents of one world. Surfaces add and remove meshes as
 * they are enabled and disabled, Find picks one of them for a point, and Animate advances the
 * agents. Meshes are shared, while agents are held as plain pointers and must be removed before
 * they die.
 */
#include "platform/navigation/NavMeshWorld.h"

#include <algorithm>
#include <limits>

#include "platform/navigation/NavMeshAgent.h"

namespace platform {

NavMeshWorld::NavMeshWorld(World&) { costs_.fill(1.0f); }

NavMeshWorld::~NavMeshWorld() = default;

void NavMeshWorld::AddData(const std::shared_ptr<NavMeshData>& data) {
    if (data && std::find(data_.begin(), data_.end(), data) == data_.end()) data_.push_back(data);
}

void NavMeshWorld::RemoveData(const NavMeshData* data) {
    std::erase_if(data_, [data](const auto& d) { return d.get() == data; });
}

void NavMeshWorld::RemoveAllData() { data_.clear(); }

std::shared_ptr<NavMeshData> NavMeshWorld::Find(const Vector3& p, int areaMask) const {
    std::shared_ptr<NavMeshData> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& d : data_) {
        if (d->empty()) continue;
        float distance = d->SnapDistance(p, areaMask);
        // Strictly less, so the mesh added first wins a tie and an infinite distance never wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = d;
        }
    }
    return best;
}

float NavMeshWorld::GetAreaCost(int area) const {
    if (area < 0 || area > 31) return 1.0f;
    return costs_[static_cast<size_t>(area)];
}

void NavMeshWorld::SetAreaCost(int area, float cost) {
    // The negated comparison also turns away NaN, which a plain cost < 1 would let through.
    if (area < 0 || area > 31 || !(cost >= 1.0f)) return;  // Detour's search needs costs of at least 1
    costs_[static_cast<size_t>(area)] = cost;
}

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) { std::erase(agents_, &agent); }

void NavMeshWorld::Animate(World&, float deltaTime) {
    // Advance may change agents_, so the loop runs over a copy and looks each pointer up again
    // before using it.
    auto agents = agents_;
    for (NavMeshAgent* a : agents) {
        if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) continue;  // left meanwhile
        if (a->isActiveAndEnabled()) a->Advance(deltaTime);
    }
}

}  // namespace platform
