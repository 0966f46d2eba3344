#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactHandlers.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GroupData.h"

namespace Tillora {

class Buildable;
class Character;
class Construction;

// A built trap: springs on the first character of its group that walks into it, hurts it, wears
// by one use and waits for the set-trap action to re-arm it. The sprung state is not saved.
class Trap : public platform::Behaviour, public platform::ITriggerHandler {
public:
    int damage = 50;
    AssetRef<GroupData> target_group;   // none: any character springs it
    platform::Ref<platform::SceneObject> active_model, triggered_model;   // may be missing

    platform::Ref<Construction> construct;   // found at the first frame; may be missing
    platform::Ref<Buildable> buildable;

    bool triggered = false;
    float trigger_timer = 0;   // real seconds since creation or the last re-arming

    // Ignored while being placed, when sprung, or within 2 s of creation or re-arming.
    void Trigger(Character* triggerer);
    void Activate();
    bool IsActive() const { return !triggered; }

    static void Declare(platform::Declaration<Trap>& d);

    void Start() override;
    void Update() override;

private:
    void OnTriggerEnter(platform::Collider& other) override;
    void ShowModels();
};

}  // namespace Tillora
