#pragma once

namespace Tillora {

// Browser queries; this build never runs in a browser.
class WebGLTool {
public:
    static bool isMobile() { return false; }
};

}  // namespace Tillora
