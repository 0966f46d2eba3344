#pragma once
#include <memory>
#include <string>

#include "platform/content/DataAsset.h"
#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "talemoot/narrative/conditions/CustomCondition.h"
#include "talemoot/narrative/conditions/NarrativeConditionType.h"
#include "talemoot/narrative/events/NarrativeConditionBase.h"

namespace Talemoot {

// One fact tested for the actor that triggered an event: a custom value, a quest, the game's
// calendar, the player's attributes, items or gold, an object, a region, a random roll or a
// designer's test. Comparing types use `oper` (measured value first), yes/no types `oper2`. It
// holds no state: it reads the records, registries and the manager when asked.
class NarrativeCondition : public NarrativeConditionBase {
public:
    NarrativeConditionType type = NarrativeConditionType::None;
    NarrativeConditionOperator oper = NarrativeConditionOperator::Equal;
    NarrativeConditionOperator2 oper2 = NarrativeConditionOperator2::IsTrue;
    NarrativeConditionTargetType target_type = NarrativeConditionTargetType::Value;
    std::string target_id;         // custom value, region, tag, random value or progress name
    std::string other_target_id;   // the second custom value, with target_type Target
    platform::Ref<platform::SceneObject> value_object;
    std::shared_ptr<const platform::DataAsset> value_data;   // actor, quest, item or craft definition
    std::shared_ptr<const CustomCondition> value_custom;
    int value_int = 0;
    float value_float = 0;
    std::string value_string;
    int value_attribute = 0;       // the game's attribute number; 0 none

    bool IsMet(Actor* player) override;

    static bool CompareInt(NarrativeConditionOperator oper, int ival1, int ival2);
    static bool CompareFloat(NarrativeConditionOperator oper, float fval1, float fval2);
    // Strings know only equality: Equal, GreaterEqual and LessEqual hold when they are equal,
    // the other three when they differ.
    static bool CompareString(NarrativeConditionOperator oper, const std::string& sval1, const std::string& sval2);

    static void Declare(platform::Declaration<NarrativeCondition>& d);

    void Start() override;

private:
    bool YesNo(bool test) const { return oper2 == NarrativeConditionOperator2::IsFalse ? !test : test; }
    bool MeetsQuest(int status) const;
    bool MeetsCalendar() const;
    int MeasurePlayer(Actor* player) const;
};

}  // namespace Talemoot
