/*
 * Pairs each pet state with a text name, so a state added to the enum needs an entry in the table
 * as well.
 */
#pragma once
#include "platform/core/EnumNames.h"

namespace Tillora {

// What a pet is doing (spaced values).
enum class PetState { Idle = 0, Follow = 2, Attack = 5, Dig = 8, Pet = 10, MoveTo = 15, Dead = 20 };

inline platform::EnumNameTable<PetState> EnumNames(PetState) {
    return {{"Idle", PetState::Idle}, {"Follow", PetState::Follow}, {"Attack", PetState::Attack},
            {"Dig", PetState::Dig},   {"Pet", PetState::Pet},       {"MoveTo", PetState::MoveTo},
            {"Dead", PetState::Dead}};
}

}  // namespace Tillora
