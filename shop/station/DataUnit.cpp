#include "shop/station/DataUnit.h"

#include "platform/content/Declaration.h"

void DataUnit::Activate() {
    if (state_ != State::Waiting) return;
    state_ = State::Restoring;
    try {
        Restore();
    } catch (...) {
        state_ = State::Restored;
        throw;
    }
    state_ = State::Restored;
}

void DataUnit::Declare(platform::Declaration<DataUnit>& d) { d.Operation("Activate", &DataUnit::Activate); }
