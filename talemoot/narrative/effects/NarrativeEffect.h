#pragma once
#include <memory>
#include <string>

#include "platform/content/DataAsset.h"
#include "platform/content/Declaration.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "talemoot/narrative/effects/CustomEffect.h"
#include "talemoot/narrative/effects/NarrativeEffectType.h"
#include "talemoot/narrative/events/NarrativeEffectBase.h"
#include "talemoot/narrative/services/NarrativeSounds.h"

namespace Talemoot {

// One thing done for the actor that triggered an event, when the event or line starts: a custom
// value, a quest, a relation or a random value changed; an object shown, hidden, moved, spawned,
// created or destroyed; another event started; a sound; the game's player changed; a wait; or a
// designer's code. Missing operands make it do nothing. It holds no state.
class NarrativeEffect : public NarrativeEffectBase {
public:
    NarrativeEffectType type = NarrativeEffectType::None;
    std::string target_id;          // custom value, region, progress name or random value
    NarrativeEffectOperator oper = NarrativeEffectOperator::Add;
    platform::Ref<platform::SceneObject> value_object;   // moved, shown, hidden, destroyed; event object; shop keeper
    platform::TemplateRef value_template;                // what Spawn copies
    std::shared_ptr<const platform::DataAsset> value_data;   // actor, quest, item or craft definition
    Sound value_audio;
    std::shared_ptr<const CustomEffect> value_custom;
    int value_int = 0;
    float value_float = 1.0f;       // amount, volume, or seconds of Wait
    std::string value_string;       // string value, or the audio channel
    int value_attribute = 0;        // the game's attribute number; 0 none
    platform::EventList<> callfunc_evt;

    void Trigger(Actor* player) override;
    float GetWaitTime() const override;

    static void Declare(platform::Declaration<NarrativeEffect>& d);

    void Start() override;

private:
    void Place(platform::SceneObject& object) const;
    void Spawn() const;
    void DestroyObject(platform::SceneObject& object) const;
    void ApplyQuest() const;
    void ApplyCustom() const;
    void ApplyPlayer(Actor* player) const;
    int Applied(int current) const;   // current with value_int added or set
};

}  // namespace Talemoot
