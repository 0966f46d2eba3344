#pragma once

namespace Tillora {

// Spaced values, as the scene files and animators name them.
enum class BirdState { Sit = 0, Fly = 2, FlyDown = 4, Alerted = 5, Dead = 10 };

}  // namespace Tillora
