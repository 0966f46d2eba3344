#pragma once

namespace platform {

// The engine key code (KeyCode's numbers) of an SDL key code; 0 for a key the engine has no
// code for. Printable ASCII keys keep their character code, as both sides number them so.
int EngineKeyCode(int sdlKeyCode);

}  // namespace platform
