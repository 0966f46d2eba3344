/*
 * Ties each stage of the worker's round to a fixed number and to its name as text. EnumNames takes
 * an unnamed TruckState only so that overload choice finds this table; a new state needs a row
 * here too.
 */
#pragma once
#include "platform/content/EnumNames.h"

// Where the truck's worker is in its round; no transition enters WorkerMoveDefaultPoint.
enum class TruckState {
    Wait = 0,
    WorkerMoveCashPoint = 1,
    WorkerOrder = 2,
    WorkerPayment = 3,
    WorkerMoveDoorPoint = 4,
    WorkerMoveDefaultPoint = 5,
};

inline platform::EnumNameTable<TruckState> EnumNames(TruckState) {
    return {{"Wait", TruckState::Wait},
            {"WorkerMoveCashPoint", TruckState::WorkerMoveCashPoint},
            {"WorkerOrder", TruckState::WorkerOrder},
            {"WorkerPayment", TruckState::WorkerPayment},
            {"WorkerMoveDoorPoint", TruckState::WorkerMoveDoorPoint},
            {"WorkerMoveDefaultPoint", TruckState::WorkerMoveDefaultPoint}};
}
