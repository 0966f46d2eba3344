/*
 * Evaluates one narrative condition by its type. IsMet reads the current value from the saved
 * record, the scene registries, the manager or the game, then passes it to a comparison with oper
 * or to YesNo, which applies oper2. Quest states, calendar values and player counts are handed to
 * MeetsQuest, MeetsCalendar and MeasurePlayer. What missing data means depends on the type: some
 * read it as 0 or as a plain no that oper2 can still turn round, others fail whatever the
 * operator.
 */
#include "talemoot/narrative/conditions/NarrativeCondition.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "talemoot/narrative/actors/Actor.h"
#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/actors/Region.h"
#include "talemoot/narrative/events/NarrativeAssets.h"
#include "talemoot/narrative/events/NarrativeEvent.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/quests/QuestData.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/narrative/seams/NarrativeGame.h"

namespace Talemoot {

namespace {

// The measured value stands on the left, so Greater means measured > reference. Floats are
// compared exactly, without tolerance. An operator outside the listed ones gives false.
template <class V>
bool Compare(NarrativeConditionOperator oper, V measured, V reference) {
    switch (oper) {
        case NarrativeConditionOperator::Equal: return measured == reference;
        case NarrativeConditionOperator::NotEqual: return measured != reference;
        case NarrativeConditionOperator::GreaterEqual: return measured >= reference;
        case NarrativeConditionOperator::LessEqual: return measured <= reference;
        case NarrativeConditionOperator::Greater: return measured > reference;
        case NarrativeConditionOperator::Less: return measured < reference;
    }
    return false;
}

// Day 1 is the first day of the week, day 8 the first again.
int WeekDayOf(int day) {
    // Adding 6 puts day 1 at remainder 0: day 7 gives 13 % 7 = 6 and so 7, day 8 gives 14 % 7 = 0
    // and so 1. The wider type keeps the addition from overflowing near the largest int. The
    // remainder of a negative sum is negative or 0, hence the shift by 7: day -7 gives -1, then 6,
    // then 7.
    const long long shifted = (static_cast<long long>(day) + 6) % 7;
    return static_cast<int>(shifted < 0 ? shifted + 7 : shifted) + 1;
}

}  // namespace

void NarrativeCondition::Declare(platform::Declaration<NarrativeCondition>& d) {
    d.Field("type", &NarrativeCondition::type)
        .Field("oper", &NarrativeCondition::oper)
        .Field("oper2", &NarrativeCondition::oper2)
        .Field("target_type", &NarrativeCondition::target_type)
        .Field("target_id", &NarrativeCondition::target_id)
        .Field("other_target_id", &NarrativeCondition::other_target_id)
        .Field("value_object", &NarrativeCondition::value_object)
        .Field("value_data", &NarrativeCondition::value_data)
        .Field("value_custom", &NarrativeCondition::value_custom)
        .Field("value_int", &NarrativeCondition::value_int)
        .Field("value_float", &NarrativeCondition::value_float)
        .Field("value_string", &NarrativeCondition::value_string)
        .Field("value_attribute", &NarrativeCondition::value_attribute);
}

bool NarrativeCondition::CompareInt(NarrativeConditionOperator oper, int ival1, int ival2) {
    return Compare(oper, ival1, ival2);
}

bool NarrativeCondition::CompareFloat(NarrativeConditionOperator oper, float fval1, float fval2) {
    return Compare(oper, fval1, fval2);
}

bool NarrativeCondition::CompareString(NarrativeConditionOperator oper, const std::string& sval1, const std::string& sval2) {
    const bool same = sval1 == sval2;
    // There is no alphabetical order here: for "a" and "b", NotEqual, Greater and Less all hold,
    // whichever of the two comes first.
    switch (oper) {
        case NarrativeConditionOperator::Equal:
        case NarrativeConditionOperator::GreaterEqual:
        case NarrativeConditionOperator::LessEqual: return same;
        case NarrativeConditionOperator::NotEqual:
        case NarrativeConditionOperator::Greater:
        case NarrativeConditionOperator::Less: return !same;
    }
    return false;
}

void NarrativeCondition::Start() {
    NarrativeAssets::Load(value_data);
    // Several conditions may share this asset, so its Start is not called directly from here.
    NarrativeAssets::StartOnce(value_custom);
}

// The player may be null: the counts and attributes then read as 0, and a custom condition
// receives the null as it is.
bool NarrativeCondition::IsMet(Actor* player) {
    using T = NarrativeConditionType;
    const NarrativeData* record = NarrativeData::Get();
    switch (type) {
        // Met by default, but with oper2 set to IsFalse it is never met.
        case T::None: return YesNo(true);
        // A missing object counts as not visible, so IsFalse is met for it. Only the object's own
        // active flag is read.
        case T::IsVisible: return YesNo(value_object && value_object->activeSelf());
        // Tests the actor found through value_data, not the one that triggered the event. A
        // missing actor or region counts as not inside, which IsFalse turns into a met condition.
        case T::InsideRegion: {
            const auto* definition = dynamic_cast<const ActorData*>(value_data.get());
            const Actor* actor = definition ? Actor::Get(definition) : nullptr;
            const Region* region = actor ? Region::Get(target_id) : nullptr;
            return YesNo(region && region->IsInsideXZ(actor->transform().position()));
        }
        case T::CountSceneObjects: {
            const auto found = gameObject().world().FindObjectsWithTag(target_id);
            return CompareInt(oper, static_cast<int>(found.size()), value_int);
        }
        case T::EventTriggered: {
            const NarrativeEvent* event = value_object ? value_object->GetComponent<NarrativeEvent>() : nullptr;
            // Without an event the result is false even with IsFalse, because the test stands
            // outside YesNo.
            return event && YesNo(event->GetTriggerCount() > 0);
        }
        case T::ActorRelation: {
            const auto* definition = dynamic_cast<const ActorData*>(value_data.get());
            // Without a record the relation reads as 0 and is still compared, so Less with
            // value_int 1 is met; without an actor definition the condition fails.
            return definition && CompareInt(oper, record ? record->GetActorValue(definition) : 0, value_int);
        }
        case T::QuestStarted:
        case T::QuestActive:
        case T::QuestCompleted:
        case T::QuestFailed: {
            const auto* quest = dynamic_cast<const QuestData*>(value_data.get());
            // Missing or differently typed data fails before oper2 is applied, so "quest not
            // started" is not met when no quest is set.
            return quest && MeetsQuest(quest->GetQuestStatus());
        }
        case T::QuestProgress: {
            const auto* quest = dynamic_cast<const QuestData*>(value_data.get());
            return quest && CompareInt(oper, quest->GetQuestProgress(target_id), value_int);
        }
        case T::Day:
        case T::WeekDay:
        case T::DayTime: return MeetsCalendar();
        case T::PlayerAttribute: {
            NarrativeGame* game = Game();
            // Without a game or a player the attribute reads as 0 and is still compared, so
            // LessEqual with 10 is met.
            const float value = game && player ? game->GetAttributeValue(player->gameObject(), value_attribute) : 0.0f;
            return CompareFloat(oper, value, value_float);
        }
        case T::HasItem:
        case T::HasCrafted:
        case T::HasKilled:
        // These types also compare 0 when nothing can be measured: Less with value_int 1 holds
        // without a player.
        case T::HasGold: return CompareInt(oper, MeasurePlayer(player), value_int);
        case T::RandomValue: {
            const NarrativeManager* manager = NarrativeManager::Get();
            return CompareInt(oper, manager ? manager->GetRandomValue(target_id) : 0, value_int);
        }
        case T::CustomInt: {
            const int value = record ? record->GetCustomInt(target_id) : 0;
            // With target_type Target the reference is a second saved value and value_int is
            // ignored. If target_id holds 3 and other_target_id holds 5, Less is met.
            const bool other = target_type == NarrativeConditionTargetType::Target;
            const int reference = other ? (record ? record->GetCustomInt(other_target_id) : 0) : value_int;
            return CompareInt(oper, value, reference);
        }
        case T::CustomFloat: {
            const float value = record ? record->GetCustomFloat(target_id) : 0.0f;
            const bool other = target_type == NarrativeConditionTargetType::Target;
            const float reference = other ? (record ? record->GetCustomFloat(other_target_id) : 0.0f) : value_float;
            // Equal needs exactly the same float, so a value built up by repeated additions may
            // miss it; GreaterEqual or LessEqual suits such values better.
            return CompareFloat(oper, value, reference);
        }
        case T::CustomString: {
            const std::string value = record ? record->GetCustomString(target_id) : std::string();
            const bool other = target_type == NarrativeConditionTargetType::Target;
            const std::string reference = other ? (record ? record->GetCustomString(other_target_id) : std::string()) : value_string;
            return CompareString(oper, value, reference);
        }
        // The asset's answer goes through oper2, but a condition without an asset fails either
        // way.
        case T::CustomCondition: return value_custom && YesNo(value_custom->IsMet(player));
    }
    // Reached only when type holds a value that no case lists; oper2 plays no part.
    return false;
}

// Status 1 is active, 2 completed and 3 failed, and started covers all three. A quest with status
// 2 therefore meets QuestStarted and QuestCompleted but not QuestActive.
bool NarrativeCondition::MeetsQuest(int status) const {
    switch (type) {
        case NarrativeConditionType::QuestStarted: return YesNo(status > 0);
        case NarrativeConditionType::QuestActive: return YesNo(status == 1);
        case NarrativeConditionType::QuestCompleted: return YesNo(status == 2);
        case NarrativeConditionType::QuestFailed: return YesNo(status == 3);
        default: return false;
    }
}

// Without the game's save data (a scene that runs no game) there is no day to compare: false,
// whatever the operator.
bool NarrativeCondition::MeetsCalendar() const {
    const NarrativeGame* game = Game();
    if (!game) return false;
    if (type == NarrativeConditionType::DayTime) {
        const std::optional<float> hours = game->DayTime();
        // An empty optional fails before its value is read.
        return hours && CompareFloat(oper, *hours, value_float);
    }
    const std::optional<int> day = game->Day();
    if (!day) return false;
    // WeekDay reduces the running day to 1 to 7 first: on day 8, Equal with value_int 1 is met for
    // WeekDay but not for Day.
    return CompareInt(oper, type == NarrativeConditionType::WeekDay ? WeekDayOf(*day) : *day, value_int);
}

// Counts of the player character on the triggering actor's object; 0 without one, without the
// game or without the definition.
int NarrativeCondition::MeasurePlayer(Actor* player) const {
    NarrativeGame* game = Game();
    if (!game || !player) return 0;
    platform::SceneObject& object = player->gameObject();
    // Gold is answered before value_data is tested because it needs no definition.
    if (type == NarrativeConditionType::HasGold) return game->GetGold(object);
    if (!value_data) return 0;
    if (type == NarrativeConditionType::HasItem) return game->CountItem(object, *value_data);
    if (type == NarrativeConditionType::HasCrafted) return game->CountCrafted(object, *value_data);
    // Only HasKilled is left here, as IsMet calls this for just four types; a new counting type
    // needs its own branch above.
    return game->CountKilled(object, *value_data);
}

}  // namespace Talemoot
