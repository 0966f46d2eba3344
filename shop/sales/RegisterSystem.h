#pragma once
#include "platform/core/Ref.h"
#include "platform/physics/ContactHandlers.h"
#include "shop/station/DataUnit.h"

namespace platform {
template <class T>
class Declaration;
class Animator;
class SceneObject;
}  // namespace platform

class GridSystem;

// The register counter: greets the player and lends its cells to scene bindings. Keeps no file.
class RegisterSystem : public DataUnit, public platform::ITriggerHandler {
public:
    platform::Ref<platform::Animator> animator;  // trigger "Interact"; may be missing
    platform::Ref<GridSystem> gridSystem;
    int currentMoney = 0;  // cells taken through AddMoney

    static void Declare(platform::Declaration<RegisterSystem>& d);

    // Takes the next cell; counts only when one was left.
    void AddMoney(platform::Ref<platform::SceneObject> customerTransform);
    // Gives the last taken cell back.
    void GetMoneyArea();

    void OnTriggerEnter(platform::Collider& other) override;

protected:
    void Prepare() override;
};
