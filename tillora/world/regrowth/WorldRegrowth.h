#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"

namespace Tillora {

// Marks an object as part of the world's regrowing set; scenes and tools look for it.
class WorldRegrowth : public platform::Behaviour {
public:
    static void Declare(platform::Declaration<WorldRegrowth>&) {}
};

}  // namespace Tillora
