#pragma once
#include "platform/core/Component.h"
#include "platform/physics/ContactHandlers.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

class StackableObject;

// A drop point: a player standing in its volume throws the carried items away, top first,
// one per landed flight. The items go back to the pool.
class Trash : public platform::Behaviour, public platform::ITriggerHandler {
public:
    static constexpr float kFlightSeconds = 0.3f;

    static void Declare(platform::Declaration<Trash>& d);

    // Returns the item to the pool.
    void RemoveObject(StackableObject& stackableObject);

    void OnTriggerStay(platform::Collider& other) override;
};
