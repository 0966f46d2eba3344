/*
 * Supplies the default contact hooks, which do nothing but report themselves as unhandled.
 * Reaching one means the object's class did not override that hook, so each passes on the class
 * and the constant for its own hook.
 */
#include "platform/physics/ContactHandlers.h"

#include <typeinfo>

#include "platform/physics/detail/ContactHooks.h"

namespace platform {

using detail::ContactHooks;

// typeid on a polymorphic object yields its most derived class, so the note names the concrete
// component and not the interface.
void ITriggerHandler::OnTriggerEnter(Collider&) { ContactHooks::NoteUnhandled(typeid(*this), ContactHooks::kTriggerEnter); }
void ITriggerHandler::OnTriggerStay(Collider&) { ContactHooks::NoteUnhandled(typeid(*this), ContactHooks::kTriggerStay); }
void ITriggerHandler::OnTriggerExit(Collider&) { ContactHooks::NoteUnhandled(typeid(*this), ContactHooks::kTriggerExit); }

void ICollisionHandler::OnCollisionEnter(const Collision&) {
    ContactHooks::NoteUnhandled(typeid(*this), ContactHooks::kCollisionEnter);
}
void ICollisionHandler::OnCollisionStay(const Collision&) {
    ContactHooks::NoteUnhandled(typeid(*this), ContactHooks::kCollisionStay);
}
void ICollisionHandler::OnCollisionExit(const Collision&) {
    ContactHooks::NoteUnhandled(typeid(*this), ContactHooks::kCollisionExit);
}

}  // namespace platform
