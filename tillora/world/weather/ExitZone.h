#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ContactHandlers.h"
#include "tillora/core/seams/ExitZoneServices.h"

namespace Tillora {

// A trigger that sends a player to another scene, and the numbered point where players
// travelling to this scene with that number arrive.
class ExitZone : public platform::Behaviour, public platform::ITriggerHandler, public ExitZoneServices {
public:
    std::string scene;        // blank: an arrival point only
    int go_to_index = 0;      // where to arrive in the other scene
    int entry_index = 1;      // this zone's number as an arrival point
    platform::Vector3 entry_offset;
    float timer = 0;          // real seconds since creation

    void EnterZone();
    static ExitZone* GetIndex(int index);
    static const std::vector<ExitZone*>& GetAll() { return exit_list; }

    int EntryIndex() const override { return entry_index; }
    platform::Vector3 Position() const override { return transform().position(); }
    platform::Vector3 EntryOffset() const override { return entry_offset; }

    static void Declare(platform::Declaration<ExitZone>& d) {
        d.Field("scene", &ExitZone::scene)
            .Field("go_to_index", &ExitZone::go_to_index)
            .Field("entry_index", &ExitZone::entry_index)
            .Field("entry_offset", &ExitZone::entry_offset);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    bool listed = false;
    static std::vector<ExitZone*> exit_list;
};

}  // namespace Tillora
