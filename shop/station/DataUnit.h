#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

class Data;
class DataSystem;

// Base of every savable station. The data system calls Activate once the scene has settled
// and reads the station's file for it; the station rebuilds itself from the pairs in Restore.
// Activate runs the restore only once, whoever calls it (two data systems listing the
// station, a scene binding), and until it has run a station must neither move items nor
// write its file: test activated() first.
class DataUnit : public platform::Behaviour {
public:
    platform::Ref<Data> data;  // the station's file; set in the scene file; may be missing

    // Reads the file through the first data system (a scene binding, or a station that is
    // about to write before its data system got to it).
    void Activate();
    // Reads the file through the data system listing the station.
    void Activate(const DataSystem& system);
    // The restore has run (also when it failed part-way: the station then goes on from the
    // state it reached, and its next change rewrites the file).
    bool activated() const { return state_ == State::Restored; }

    static void Declare(platform::Declaration<DataUnit>& d);

protected:
    // Sets up what does not come from the file (the cells). It runs before the file is read,
    // so a station whose file cannot be read still has it.
    virtual void Prepare() {}
    // Rebuilds the station from its file: saved is the file with its pairs read, null when
    // the station has no file. The base has nothing to rebuild.
    virtual void Restore(const Data* /*saved*/) {}

private:
    enum class State { Waiting, Restoring, Restored };
    void Run(const std::function<bool(Data&)>& read);

    State state_ = State::Waiting;
};
