/*
 * Moves an agent along a Detour path corridor and copies the result to its transform. Placing
 * snaps a position to a mesh and restarts the corridor there; setting a destination searches for
 * polygons when needed and loads them into the corridor; Advance then reads the corridor's next
 * corners, picks a speed, moves the corridor and writes the transform. A path needs a placed
 * agent, so placing comes first, and it drops the earlier path. This state sits in AgentState,
 * whose weak pointer shows when the mesh has gone and the agent must be placed anew.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <DetourPathCorridor.h>

#include "platform/core/World.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/navigation/detail/NavMeshDetour.h"

namespace platform {

namespace detail {

constexpr int kCorridorPolys = 256;
constexpr int kCorners = 64;

struct AgentState {
    // Weak, so an agent does not keep a mesh alive. The polygon references in the corridor belong
    // to this mesh alone, so once the pointer expires a new Place must come before the corridor is
    // used.
    std::weak_ptr<NavMeshData> data;
    dtPathCorridor corridor;
    bool placed = false;
    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    Vector3 destination;
    Vector3 velocity;
    Vector3 steering;
    Vector3 written;  // the position the agent last gave its transform

    // init allocates the corridor's polygon buffer, which reset and setCorridor write into.
    AgentState() { corridor.init(kCorridorPolys); }

    struct Corners {
        float points[kCorners * 3];
        unsigned char flags[kCorners];
        dtPolyRef polys[kCorners];
        int count = 0;
        Vector3 at(int i) const { return ToVector(&points[i * 3]); }
        // Detour sets the end flag only on the path's final point. With more than kCorners corners
        // the list is cut, the flag is missing and the end is not in sight yet.
        bool endsAtTarget() const { return count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_END); }
    };

    // Detour leaves out leading corners that lie almost at the agent's position, so the count
    // drops to 0 once the agent stands at the end.
    void FindCorners(NavMeshDetour& d, const dtQueryFilter& filter, Corners& c) {
        c.count = corridor.findCorners(c.points, c.flags, c.polys, kCorners, d.query, &filter);
    }

    // Adds the straight pieces from the agent through each corner: a corner 3 units away and
    // another 4 units beyond it give 7. When the corner list is cut, the sum stops at the last
    // corner found and is too short.
    float Remaining(const Corners& c) const {
        Vector3 from = ToVector(corridor.getPos());
        float sum = 0;
        for (int i = 0; i < c.count; ++i) {
            Vector3 p = c.at(i);
            sum += Vector3::Distance(from, p);
            from = p;
        }
        return sum;
    }
};

}  // namespace detail

namespace {

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z); }

}  // namespace

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<detail::AgentState>()) {}
// Defined here because destroying the unique_ptr needs the complete AgentState, which the header
// only declares.
NavMeshAgent::~NavMeshAgent() = default;

// Clears the flags before looking for a mesh, so a failure leaves the agent unplaced and without a
// path instead of on a stale corridor. On success the corridor is the single polygon under the
// snapped point.
bool NavMeshAgent::Place(const Vector3& position) {
    detail::AgentState& s = *state_;
    NavMeshWorld& nav = world().GetSystem<NavMeshWorld>();
    std::shared_ptr<NavMeshData> data = nav.Find(position, areaMask);
    s.placed = false;
    s.hasPath = false;
    s.velocity = Vector3::zero;
    if (!data) return false;
    detail::NavMeshDetour& d = data->detour();
    dtQueryFilter filter = d.Filter(areaMask, nav.areaCosts());
    Vector3 nearest;
    dtPolyRef ref = d.Nearest(position, filter, nearest);
    if (!ref) return false;
    s.data = data;
    s.corridor.reset(ref, detail::Floats(nearest));
    s.placed = true;
    WriteTransform();
    return true;
}

void NavMeshAgent::WriteTransform() {
    detail::AgentState& s = *state_;
    if (!updatePosition) return;
    // Remembered so that Advance can tell its own writes from a move made elsewhere. The offset is
    // added only here; corridor positions stay on the mesh.
    s.written = detail::ToVector(s.corridor.getPos()) + Vector3::up * baseOffset;
    transform().SetPosition(s.written);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    detail::AgentState& s = *state_;
    if ((!s.placed || s.data.expired()) && !Place(transform().position())) return false;
    std::shared_ptr<NavMeshData> data = s.data.lock();
    NavMeshWorld& nav = world().GetSystem<NavMeshWorld>();
    detail::NavMeshDetour& d = data->detour();
    dtQueryFilter filter = d.Filter(areaMask, nav.areaCosts());
    Vector3 snapped;
    dtPolyRef targetRef = d.Nearest(target, filter, snapped);
    // A target off the mesh leaves the path and destination as they were, unless Place has just
    // cleared the path.
    if (!targetRef) return false;
    s.destination = snapped;

    // Cheap path for a destination set every frame: a target that stays in the corridor's last
    // polygon just slides there.
    if (s.hasPath && s.status == NavMeshPathStatus::PathComplete && targetRef == s.corridor.getLastPoly()) {
        // A partial path does not come here: it stopped short of its target, so its status has to
        // be worked out by a new search.
        s.corridor.moveTargetPosition(detail::Floats(snapped), d.query, &filter);
        return true;
    }
    dtPolyRef polys[detail::kCorridorPolys];
    int count = 0;
    dtStatus status = d.query->findPath(s.corridor.getFirstPoly(), targetRef, s.corridor.getPos(),
                                        detail::Floats(snapped), &filter, polys, &count, detail::kCorridorPolys);
    if (dtStatusFailed(status) || count == 0) {
        s.hasPath = false;
        s.status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    // A path longer than the buffer is cut without the partial flag, so the last polygon is
    // compared with the target's as well.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != targetRef;
    Vector3 end = snapped;
    if (partial) {
        // The corridor has to end inside its last polygon, so its end becomes that polygon's point
        // nearest the target. destination() still reports the snapped target.
        float closest[3];
        if (dtStatusSucceed(d.query->closestPointOnPoly(polys[count - 1], detail::Floats(snapped), closest, nullptr))) {
            end = detail::ToVector(closest);
        }
    }
    s.corridor.setCorridor(detail::Floats(end), polys, count);
    s.hasPath = true;
    s.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

Vector3 NavMeshAgent::destination() const { return state_->hasPath ? state_->destination : transform().position(); }

bool NavMeshAgent::hasPath() const { return state_->hasPath; }

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    // ResetPath and Place clear hasPath but leave status alone, so the flag decides first.
    return state_->hasPath ? state_->status : NavMeshPathStatus::PathInvalid;
}

float NavMeshAgent::remainingDistance() const {
    detail::AgentState& s = *state_;
    std::shared_ptr<NavMeshData> data = s.data.lock();
    if (!s.hasPath || !data) return 0;
    detail::NavMeshDetour& d = data->detour();
    dtQueryFilter filter = d.Filter(areaMask, world().GetSystem<NavMeshWorld>().areaCosts());
    detail::AgentState::Corners c;
    s.FindCorners(d, filter, c);
    return s.Remaining(c);
}

NavMeshPath NavMeshAgent::path() const {
    NavMeshPath p;
    detail::AgentState& s = *state_;
    std::shared_ptr<NavMeshData> data = s.data.lock();
    if (!s.hasPath || !data) return p;
    detail::NavMeshDetour& d = data->detour();
    dtQueryFilter filter = d.Filter(areaMask, world().GetSystem<NavMeshWorld>().areaCosts());
    detail::AgentState::Corners c;
    s.FindCorners(d, filter, c);
    p.status = s.status;
    p.corners.push_back(detail::ToVector(s.corridor.getPos()));
    for (int i = 0; i < c.count; ++i) p.corners.push_back(c.at(i));
    return p;
}

Vector3 NavMeshAgent::velocity() const { return state_->velocity; }
Vector3 NavMeshAgent::steeringTarget() const { return state_->hasPath ? state_->steering : transform().position(); }
// The point on the mesh without baseOffset. With updatePosition off it moves on while the
// transform stays behind.
Vector3 NavMeshAgent::nextPosition() const {
    return state_->placed ? detail::ToVector(state_->corridor.getPos()) : transform().position();
}
bool NavMeshAgent::isOnNavMesh() const { return state_->placed && !state_->data.expired(); }

bool NavMeshAgent::Warp(const Vector3& position) { return Place(position); }

void NavMeshAgent::ResetPath() {
    state_->hasPath = false;
    state_->velocity = Vector3::zero;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& result) const {
    result = NavMeshPath{};
    NavMeshWorld& nav = world().GetSystem<NavMeshWorld>();
    Vector3 from = nextPosition();
    std::shared_ptr<NavMeshData> data = state_->data.lock();
    // An unplaced agent can still ask: the mesh is then looked up from its transform's position.
    // The agent's own corridor is not touched.
    if (!data) data = nav.Find(from, areaMask);
    if (!data) return false;
    return data->CalculatePath(from, target, areaMask, nav.areaCosts(), result);
}

// Placing is put off until the first Advance or SetDestination; an earlier path is not resumed.
void NavMeshAgent::OnEnable() {
    isStopped = false;
    state_->placed = false;
    state_->hasPath = false;
    state_->velocity = Vector3::zero;
    world().GetSystem<NavMeshWorld>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() { world().GetSystem<NavMeshWorld>().RemoveAgent(*this); }

void NavMeshAgent::Advance(float dt) {
    detail::AgentState& s = *state_;
    Transform& t = transform();
    if (!s.placed || s.data.expired()) {
        // Placing drops the path, so an agent that gets here stands still until SetDestination is
        // called.
        if (!Place(t.position())) return;
    } else if (updatePosition && (t.position() - s.written).sqrMagnitude() > 1e-8f) {
        // Moved by someone else: carry on from there, toward the same destination.
        bool had = s.hasPath;
        // Place clears hasPath, so both values are taken first. It also zeroes the velocity, so
        // the agent speeds up again from rest. The threshold above is squared: a shift of more
        // than 0.0001 units counts as a move.
        Vector3 goal = s.destination;
        if (!Place(t.position())) return;
        if (had) SetDestination(goal);
    }
    if (!s.hasPath || isStopped || dt <= 0) {
        s.velocity = Vector3::zero;
        return;
    }
    std::shared_ptr<NavMeshData> data = s.data.lock();
    detail::NavMeshDetour& d = data->detour();
    dtQueryFilter filter = d.Filter(areaMask, world().GetSystem<NavMeshWorld>().areaCosts());
    detail::AgentState::Corners c;
    s.FindCorners(d, filter, c);
    Vector3 pos = detail::ToVector(s.corridor.getPos());
    if (c.count == 0) {
        s.velocity = Vector3::zero;
        return;
    }
    float remaining = s.Remaining(c);
    bool endInSight = c.endsAtTarget();
    Vector3 corner = c.at(0);
    s.steering = corner;

    float wanted = speed;
    // Stopping and braking wait until the end is in sight, because remaining is too short while
    // the corner list is cut.
    if (endInSight && remaining <= stoppingDistance) {
        wanted = 0;
    } else if (endInSight && autoBraking) {
        // The highest speed from which the agent can still stop in the distance left, v =
        // sqrt(2ad). With acceleration 8 and 0.5 units left that is about 2.83, below the default
        // speed of 3.5.
        wanted = std::min(speed, std::sqrt(2.0f * acceleration * std::max(0.0f, remaining - stoppingDistance)));
    }
    float current = s.velocity.magnitude();
    float change = acceleration * dt;
    // Speed changes by at most acceleration * dt and never passes the wanted value: at 8 and a dt
    // of 0.02 the change is 0.16, so 2.0 becomes 2.16 on the way to 3.5.
    float speedNow = current < wanted ? std::min(wanted, current + change) : std::max(wanted, current - change);
    if (wanted > 0 && speedNow < 1e-3f) speedNow = std::min(wanted, change);

    Vector3 toCorner = corner - pos;
    float cornerDistance = toCorner.magnitude();
    Vector3 dir = cornerDistance > 1e-6f ? toCorner / cornerDistance : Vector3::zero;
    float stepLength = speedNow * dt;
    Vector3 next = pos + dir * stepLength;
    if (c.count == 1 && endInSight && stepLength >= cornerDistance) next = corner;  // no overshoot
    // Slides along the mesh surface and stops at its edges, so the position reached can differ
    // from next. It also updates the corridor's first polygons to match, which is why the position
    // is read back.
    s.corridor.movePosition(detail::Floats(next), d.query, &filter);
    Vector3 moved = detail::ToVector(s.corridor.getPos());
    // The steering velocity, not the distance really covered; its length is the current speed that
    // the next Advance starts from.
    s.velocity = dir * speedNow;
    if (speedNow <= 0) s.velocity = Vector3::zero;

    WriteTransform();
    Vector3 flat = Flat(moved - pos);
    // Faces the way the agent really moved, height left out so that it does not tilt. A tiny move
    // has no dependable direction and is skipped.
    if (updateRotation && flat.sqrMagnitude() > 1e-10f) {
        Quaternion target = Quaternion::LookRotation(flat.normalized());
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), target, angularSpeed * dt));
    }
}

}  // namespace platform
