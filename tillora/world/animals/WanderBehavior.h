#pragma once

namespace Tillora {

// Where an animal picks its wander targets.
enum class WanderBehavior {
    None = 0,         // it does not wander
    WanderNear = 10,  // around the spot where it was created
    WanderFar = 20,   // around wherever it stands
};

}  // namespace Tillora
