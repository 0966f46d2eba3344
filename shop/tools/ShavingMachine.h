#pragma once
#include "platform/core/Component.h"
#include "platform/physics/ContactHandlers.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

class Fur;

// The clipper's trigger volume: fur parts it touches during manual shearing come off the sheep.
class ShavingMachine : public platform::Behaviour, public platform::ITriggerHandler {
public:
    static constexpr int kEndAtFurCount = 4;  // manual shearing ends at this many parts left

    static void Declare(platform::Declaration<ShavingMachine>& d);

    void ShaveFurPart(Fur& fur);

    void OnTriggerEnter(platform::Collider& other) override;
};
