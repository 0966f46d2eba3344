#pragma once
#include <functional>
#include <memory>

#include "platform/math/Vector3.h"
#include "tillora/core/tools/NavMeshToolPath.h"

namespace Tillora {

// Path queries on the navigation mesh. Requests pass through a thread-safe queue but each is
// computed on the calling thread within the call, so its callback has run when the call returns.
class NavMeshTool {
public:
    using Callback = std::function<void(const NavMeshToolPath&)>;

    static void CalculatePath(const platform::Vector3& from, const platform::Vector3& to, int layerMask,
                              const Callback& callback);
    // Computes the oldest queued request, if any.
    static void CalculateThread();
    // Computes the oldest queued request, then calls back with `tpath`. The navigation mesh is
    // not safe to query from another thread, so this also runs on the calling thread.
    static void DoCalculatePath(const std::shared_ptr<NavMeshToolPath>& tpath, const Callback& callback);
};

}  // namespace Tillora
