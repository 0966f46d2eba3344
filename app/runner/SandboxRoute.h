#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// Walks the character of its object round a loop of points, pausing at each: what a creature's
// behaviour would order, for the sandbox scenes that show characters before behaviours exist.
class SandboxRoute : public platform::Behaviour {
public:
    std::vector<platform::Vector3> points;
    float pause = 1;   // seconds at each point

    static void Declare(platform::Declaration<SandboxRoute>& d) {
        d.Field("points", &SandboxRoute::points).Field("pause", &SandboxRoute::pause);
    }

    void Update() override;

private:
    size_t next = 0;
    float waited = 0;
};
