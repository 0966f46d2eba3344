#pragma once
#include <memory>

namespace platform {

// Shared liveness record: handles keep it alive and read the flag, so a handle to a
// destroyed object answers empty even though it never owned the object.
struct Liveness {
    bool alive = true;
};

// Base of everything a Ref can point at (scene objects and components).
class Tracked {
public:
    Tracked() : liveness_(std::make_shared<Liveness>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { liveness_->alive = false; }

    bool IsAlive() const { return liveness_->alive; }
    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

    // Empties every handle to this object; the engine calls it at the destroy call.
    void MarkDead() { liveness_->alive = false; }

private:
    std::shared_ptr<Liveness> liveness_;
};

}  // namespace platform
