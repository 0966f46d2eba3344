#pragma once
#include <cstdint>
#include <typeinfo>

namespace platform::detail {

// Per component class, the contact hooks it leaves at their empty default. A class is added the
// first time one of its defaults runs; the answer never changes afterwards, so callers keep the
// reference that Unhandled gives and read it as it grows.
class ContactHooks {
public:
    enum Hook : std::uint8_t {
        kTriggerEnter = 1,
        kTriggerStay = 2,
        kTriggerExit = 4,
        kCollisionEnter = 8,
        kCollisionStay = 16,
        kCollisionExit = 32,
    };

    // The hooks of `type` known to be empty (none until one of its defaults has run).
    static const std::uint8_t& Unhandled(const std::type_info& type);
    static void NoteUnhandled(const std::type_info& type, Hook hook);
};

}  // namespace platform::detail
