#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/render/GuiBehaviour.h"
#include "platform/render/Labels.h"

namespace Tillora {

// A frame-time read-out in the top-left corner of the screen.
class FrameRate : public platform::GuiBehaviour {
public:
    float average_delta = 0;    // smoothed unscaled frame time, seconds
    platform::LabelStyle style;

    // "16.7 ms (60 fps)"; before any frame was measured the rate reads 0 rather than infinity.
    std::string Text() const;

    static void Declare(platform::Declaration<FrameRate>&) {}

    void Start() override;
    void Update() override;
    void OnGUI() override;
};

}  // namespace Tillora
