#pragma once

namespace platform {

// Answers "is a T a U?" for registered types without an instance: a thrown T* is caught by a
// handler for U* exactly when T* converts to U* (an unambiguous public base). Used only while
// checking content, never per frame.
using TypeProbe = void (*)();

template <class T>
[[noreturn]] void ThrowTypeProbe() {
    throw static_cast<T*>(nullptr);
}

template <class U>
bool ProbeIs(TypeProbe probe) {
    try {
        probe();
    } catch (U*) {
        return true;
    } catch (...) {
    }
    return false;
}

}  // namespace platform
