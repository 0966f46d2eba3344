#pragma once
#include "platform/core/Component.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

// Marks a trigger volume of the money area; it has no behaviour of its own.
class MoneyAreaTrigger : public platform::Behaviour {
public:
    static void Declare(platform::Declaration<MoneyAreaTrigger>&) {}
};
