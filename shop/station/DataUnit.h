#pragma once
#include "platform/core/Component.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

// Base of every savable station. The data system calls Activate once the scene has settled;
// the station rebuilds itself from its file in Restore. Activate runs the restore only once,
// whoever calls it (two data systems listing the station, a scene binding), and until it has
// run a station must neither move items nor write its file: test activated() first.
class DataUnit : public platform::Behaviour {
public:
    void Activate();
    // The restore has run (also when it failed part-way: the station then goes on from the
    // state it reached, and its next change rewrites the file).
    bool activated() const { return state_ == State::Restored; }

    static void Declare(platform::Declaration<DataUnit>& d);

protected:
    // Rebuilds the station from its file; the base has nothing to rebuild.
    virtual void Restore() {}

private:
    enum class State { Waiting, Restoring, Restored };
    State state_ = State::Waiting;
};
