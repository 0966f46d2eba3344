/*
 * Both Activate overloads differ only in how the file is read; Run does the work in the order
 * Prepare, read, Restore.
 */
#include "shop/station/DataUnit.h"

#include "platform/content/Declaration.h"
#include "shop/station/Data.h"
#include "shop/station/DataSystem.h"

void DataUnit::Activate() {
    Run([](Data& file) { return file.IsDataCreated(); });
}

void DataUnit::Activate(const DataSystem& system) {
    Run([&system](Data& file) { return file.IsDataCreated(system); });
}

void DataUnit::Run(const std::function<bool(Data&)>& read) {
    if (state_ != State::Waiting) return;
    // Left Waiting before any virtual call, so an Activate made from inside Prepare or Restore
    // returns at once.
    state_ = State::Restoring;
    try {
        Prepare();
        Data* file = data.get();
        Restore(file && read(*file) ? file : nullptr);
    } catch (...) {
        state_ = State::Restored;
        throw;
    }
    state_ = State::Restored;
}

void DataUnit::Declare(platform::Declaration<DataUnit>& d) {
    d.Field("data", &DataUnit::data);
    d.Operation("Activate", static_cast<void (DataUnit::*)()>(&DataUnit::Activate));
}
