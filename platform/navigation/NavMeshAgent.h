#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshPath.h"

namespace platform {

namespace detail {
struct AgentState;
}

// Walks its object over the navigation mesh toward a destination, every frame after the
// per-frame hooks: it steers along the path's corners, accelerates and brakes, stops within
// `stoppingDistance` of the end and turns toward where it goes. Paths are found at once, so a
// path is never pending. Setting the destination every frame is cheap while it stays in the same
// polygon of the mesh. Moving the object's transform moves the agent there (snapped to the mesh).
// Enabling the agent (showing its object again included) clears `isStopped`.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // units per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // units per second squared
    float stoppingDistance = 0.0f;
    bool autoBraking = true;  // slow down toward the end so as to stop there
    float baseOffset = 0.0f;  // height of the object above the mesh
    int areaMask = -1;
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;  // keeps the path but does not move

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("speed", &NavMeshAgent::speed)
            .Field("angularSpeed", &NavMeshAgent::angularSpeed)
            .Field("acceleration", &NavMeshAgent::acceleration)
            .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .Field("autoBraking", &NavMeshAgent::autoBraking)
            .Field("baseOffset", &NavMeshAgent::baseOffset);
    }

    NavMeshAgent();
    ~NavMeshAgent() override;

    // False when the agent or the target cannot be put on a mesh.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const;
    bool hasPath() const;
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const;
    // Along the path from where the agent is; 0 without a path.
    float remainingDistance() const;
    NavMeshPath path() const;  // from the agent's position to the end
    Vector3 velocity() const;
    Vector3 steeringTarget() const;
    Vector3 nextPosition() const;
    bool isOnNavMesh() const;
    // Puts the agent at the nearest mesh point to position and drops its path.
    bool Warp(const Vector3& position);
    void ResetPath();
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine internal: moves the agent by one frame.
    void Advance(float deltaTime);

private:
    bool Place(const Vector3& position);
    void WriteTransform();

    std::unique_ptr<detail::AgentState> state_;
};

}  // namespace platform
