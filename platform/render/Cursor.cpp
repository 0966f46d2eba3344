/*
 * Reads and writes the pointer state held by the current world's Cursor system, so changing the
 * current world changes which state these calls see.
 */
#include "platform/render/Cursor.h"

#include "platform/core/World.h"

namespace platform {

Cursor& Cursor::Current() { return World::Current().GetSystem<Cursor>(); }

bool Cursor::visible() { return Current().visible_; }
void Cursor::SetVisible(bool visible) { Current().visible_ = visible; }
CursorLockMode Cursor::lockState() { return Current().lockState_; }
void Cursor::SetLockState(CursorLockMode mode) { Current().lockState_ = mode; }

}  // namespace platform
