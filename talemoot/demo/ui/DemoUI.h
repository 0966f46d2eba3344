#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"

namespace Talemoot::Demo {

// The demo's journal button.
class DemoUI : public platform::Behaviour {
public:
    void OnClickJournal();

    static void Declare(platform::Declaration<DemoUI>& d);
};

}  // namespace Talemoot::Demo
