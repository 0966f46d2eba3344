#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/physics/ContactHandlers.h"

namespace Talemoot::Demo {

// A trigger volume that loads another scene when the demo player walks in, from its second second
// on and only once.
class ExitZoneDemo : public platform::Behaviour, public platform::ITriggerHandler {
public:
    std::string scene;         // the scene to load
    float timer = 0;           // seconds since the zone appeared
    bool transition = false;   // the load has started

    static void Declare(platform::Declaration<ExitZoneDemo>& d);

    void Update() override;

private:
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace Talemoot::Demo
