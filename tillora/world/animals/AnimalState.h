#pragma once
#include "platform/core/EnumNames.h"

namespace Tillora {

// What a wild animal is doing (spaced values).
enum class AnimalState { Wander = 0, Alerted = 2, Escape = 4, Attack = 6, MoveTo = 10, Dead = 20 };

inline platform::EnumNameTable<AnimalState> EnumNames(AnimalState) {
    return {{"Wander", AnimalState::Wander}, {"Alerted", AnimalState::Alerted}, {"Escape", AnimalState::Escape},
            {"Attack", AnimalState::Attack}, {"MoveTo", AnimalState::MoveTo},   {"Dead", AnimalState::Dead}};
}

}  // namespace Tillora
