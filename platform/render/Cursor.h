#pragma once
#include "platform/core/WorldSystem.h"

namespace platform {

class World;

enum class CursorLockMode { None, Locked, Confined };

// The system pointer's state: shown or hidden, free, locked to the window centre or kept inside
// the window. A window back-end applies it; headless it is only kept. Each world has its own,
// starting shown and free; the static accessors use the current world's.
class Cursor : public WorldSystem {
public:
    explicit Cursor(World&) {}

    static bool visible();
    static void SetVisible(bool visible);
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);

private:
    static Cursor& Current();

    bool visible_ = true;
    CursorLockMode lockState_ = CursorLockMode::None;
};

}  // namespace platform
