#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactHandlers.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
}  // namespace platform

class WoolPack;

// A drop point for wool: a player standing in its volume hands over the carried wool packs,
// the lowest first, one per landed flight. Garments stay on the stack; nothing is paid or kept.
class Market : public platform::Behaviour, public platform::ITriggerHandler {
public:
    static constexpr float kFlightSeconds = 0.3f;

    platform::Ref<platform::SceneObject> lerpTransform;  // where the packs land

    static void Declare(platform::Declaration<Market>& d);

    void LoadWoolPack(WoolPack& woolPack);

    void OnTriggerStay(platform::Collider& other) override;
};
