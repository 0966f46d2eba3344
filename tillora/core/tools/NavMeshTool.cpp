/*
 * Answers path requests synchronously: CalculatePath queues a request, CalculateThread takes the
 * oldest one and fills it in, and the callback then receives the result. The mutex guards only the
 * queue, not the navigation query or the request's fields.
 */
#include "tillora/core/tools/NavMeshTool.h"

#include <mutex>
#include <queue>

#include "platform/navigation/NavMesh.h"

namespace Tillora {

namespace {

// The request queue, created at first use and kept for the run.
class RequestQueue {
public:
    void Push(std::shared_ptr<NavMeshToolPath> request) {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push(std::move(request));
    }
    // Testing and removing under one lock keeps two callers from getting the same request. An
    // empty queue gives null at once instead of waiting.
    std::shared_ptr<NavMeshToolPath> Pop() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (requests_.empty()) return nullptr;
        // The pointer must be moved out before pop destroys the front element.
        auto request = std::move(requests_.front());
        requests_.pop();
        return request;
    }

private:
    std::mutex mutex_;
    std::queue<std::shared_ptr<NavMeshToolPath>> requests_;
};

RequestQueue& thread_list() {
    static RequestQueue queue;
    return queue;
}

}  // namespace

void NavMeshTool::CalculatePath(const platform::Vector3& from, const platform::Vector3& to, int layerMask,
                                const Callback& callback) {
    auto request = std::make_shared<NavMeshToolPath>();
    request->from = from;
    request->to = to;
    request->layerMask = layerMask;
    // The queue shares ownership of this same object, so what CalculateThread writes is visible
    // through request afterwards.
    thread_list().Push(request);
    CalculateThread();
    // No lock is held here, so a callback may itself ask for another path.
    if (callback) callback(*request);
}

void NavMeshTool::CalculateThread() {
    std::shared_ptr<NavMeshToolPath> request = thread_list().Pop();
    if (!request) return;
    platform::NavMeshPath path;
    const bool found = platform::NavMesh::CalculatePath(request->from, request->to, request->layerMask, path);
    // A partial path can be found and still count as no success; its corners are kept below.
    request->success = found && path.status == platform::NavMeshPathStatus::PathComplete;
    request->path = path.corners;
    request->completed = true;
}

void NavMeshTool::DoCalculatePath(const std::shared_ptr<NavMeshToolPath>& tpath, const Callback& callback) {
    CalculateThread();
    if (callback && tpath) callback(*tpath);
}

}  // namespace Tillora
