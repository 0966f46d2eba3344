/*
 * Carries out one configured effect of a narrative event or line. Start prepares the assets the
 * effect names, and Trigger later picks the action by type, passing work on regions, quests,
 * custom values and the player to private helpers. Those helpers read the same fields, so the
 * meaning of target_id or value_int depends on the type. Changes go out through the saved record,
 * the manager, the host or the game, and a missing one turns the action into a no-op, except that
 * showing, hiding and destroying still work without a game.
 */
#include "talemoot/narrative/effects/NarrativeEffect.h"

#include <algorithm>
#include <climits>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/storage/SaveName.h"
#include "talemoot/narrative/actors/Actor.h"
#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/actors/Region.h"
#include "talemoot/narrative/events/NarrativeAssets.h"
#include "talemoot/narrative/events/NarrativeEvent.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/quests/QuestData.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/narrative/seams/NarrativeGame.h"
#include "talemoot/narrative/seams/NarrativeHost.h"

namespace Talemoot {

namespace {

// Sums that would leave the range of int stop at its end instead of wrapping.
int SaturatedSum(int a, int b) {
    // The sum is made in long long, since int overflow would be undefined: 2147483647 + 1 gives
    // 2147483648 there and is then clamped back to 2147483647.
    return static_cast<int>(std::clamp(static_cast<long long>(a) + b, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

}  // namespace

void NarrativeEffect::Declare(platform::Declaration<NarrativeEffect>& d) {
    d.Field("type", &NarrativeEffect::type)
        .Field("target_id", &NarrativeEffect::target_id)
        .Field("oper", &NarrativeEffect::oper)
        .Field("value_object", &NarrativeEffect::value_object)
        .Field("value_template", &NarrativeEffect::value_template)
        .Field("value_data", &NarrativeEffect::value_data)
        .Field("value_audio", &NarrativeEffect::value_audio)
        .Field("value_custom", &NarrativeEffect::value_custom)
        .Field("value_int", &NarrativeEffect::value_int)
        .Field("value_float", &NarrativeEffect::value_float)
        .Field("value_string", &NarrativeEffect::value_string)
        .Field("value_attribute", &NarrativeEffect::value_attribute)
        .Field("callfunc_evt", &NarrativeEffect::callfunc_evt);
}

// A custom asset may be named by several effects; StartOnce marks it before starting it, so the
// later ones skip the preparation.
void NarrativeEffect::Start() {
    NarrativeAssets::Load(value_data);
    NarrativeAssets::StartOnce(value_custom);
}

// value_float also serves as volume and amount, so it counts as seconds for Wait alone; otherwise
// a sound at volume 1 would hold its event for a second.
float NarrativeEffect::GetWaitTime() const { return type == NarrativeEffectType::Wait ? value_float : 0.0f; }

// With value_int 5 and a current value of 10, Add gives 15 and Set gives 5. Shared by relations
// and custom ints, which both read the old value first and store the result.
int NarrativeEffect::Applied(int current) const {
    return oper == NarrativeEffectOperator::Set ? value_int : SaturatedSum(current, value_int);
}

void NarrativeEffect::Trigger(Actor* player) {
    using T = NarrativeEffectType;
    platform::SceneObject* object = value_object.get();
    NarrativeManager* manager = NarrativeManager::Get();
    switch (type) {
        case T::None:
        // Nothing happens here for Wait: its seconds are reported by GetWaitTime, which the event
        // asks for after this call.
        case T::Wait: break;
        case T::Move:
            if (object) Place(*object);
            break;
        case T::Show:
            if (!object) break;
            // The game is told before the active flag changes, and without a game the flag changes
            // all the same. Hide keeps the same order.
            if (NarrativeGame* game = Game()) game->Show(*object);
            object->SetActive(true);
            break;
        case T::Hide:
            if (!object) break;
            if (NarrativeGame* game = Game()) game->Hide(*object);
            object->SetActive(false);
            break;
        case T::Spawn: Spawn(); break;
        case T::Destroy:
            if (object) DestroyObject(*object);
            break;
        case T::StartEvent:
            // Starts the other event without testing its conditions or its trigger limit. The next
            // case tests them, and then puts the event on the manager's trigger list instead of
            // starting it at once.
            if (NarrativeEvent* event = object ? object->GetComponent<NarrativeEvent>() : nullptr) event->TriggerImmediately(player);
            break;
        case T::StartEventIfMet:
            if (NarrativeEvent* event = object ? object->GetComponent<NarrativeEvent>() : nullptr) event->TriggerIfConditionsMet(player);
            break;
        case T::ActorRelation: {
            const auto* actor = dynamic_cast<const ActorData*>(value_data.get());
            // An asset that is not an actor definition casts to null, so a wrongly assigned one
            // changes nothing.
            if (NarrativeData* record = NarrativeData::Get(); record && actor) {
                record->SetActorValue(actor, Applied(record->GetActorValue(actor)));
            }
            break;
        }
        case T::StartQuest:
        case T::CancelQuest:
        case T::CompleteQuest:
        case T::FailQuest:
        // These five types share one helper, which tells them apart by reading type again.
        case T::QuestProgress: ApplyQuest(); break;
        case T::PlaySFX:
            if (manager) manager->PlaySFX(value_string, value_audio, value_float);
            break;
        case T::PlayMusic:
            if (manager) manager->PlayMusic(value_string, value_audio, value_float);
            break;
        case T::StopMusic:
            if (manager) manager->StopMusic(value_string);
            break;
        case T::Create: {
            NarrativeGame* game = Game();
            const Region* region = Region::Get(target_id);
            // Created at the region's own position, whereas Move and Spawn pick a random one
            // inside it.
            if (game && region && value_data) game->Create(*value_data, region->transform().position());
            break;
        }
        case T::PlayerAttribute:
        case T::GainXP:
        case T::GainItem:
        case T::RemoveItem:
        case T::GainGold:
        case T::OpenShop: ApplyPlayer(player); break;
        case T::NextDay:
            if (NarrativeGame* game = Game()) game->NextDay();
            break;
        case T::RollRandomValue:
            // Below 1 the range holds the one value 1.
            if (manager) manager->RollRandomValue(target_id, 1, value_int);
            break;
        case T::CustomInt:
        case T::CustomFloat:
        case T::CustomString: ApplyCustom(); break;
        case T::CustomEffect:
            // The asset is shared and const, and it gets the triggering actor as received, which
            // may be null.
            if (value_custom) value_custom->DoEffect(player);
            break;
        // The listeners are called without arguments, so they do not learn which actor triggered
        // the effect.
        case T::CallFunction: callfunc_evt.Invoke(); break;
    }
}

// A random point of the region's bounds; the rotation stays.
void NarrativeEffect::Place(platform::SceneObject& object) const {
    // A blank or unknown region id leaves the object where it is.
    if (platform::SaveName::IsBlank(target_id)) return;
    if (const Region* region = Region::Get(target_id)) object.transform().SetPosition(region->PickRandomPosition());
}

void NarrativeEffect::Spawn() const {
    if (!value_template || platform::SaveName::IsBlank(target_id)) return;
    const Region* region = Region::Get(target_id);
    if (!region) return;
    // The copy is given the identity rotation, whatever the region's own rotation.
    world().Instantiate(*value_template, region->PickRandomPosition(), platform::Quaternion::identity);
}

// The game removes its own objects its way; what it does not act on (no game, an object of no
// kind it knows, or one its removal finds nothing to do for) is destroyed here.
void NarrativeEffect::DestroyObject(platform::SceneObject& object) const {
    NarrativeGame* game = Game();
    if (game && game->Destroy(object)) return;
    // Reached when the game declined. The check keeps an object already marked destroyed from
    // being destroyed twice.
    if (!object.destroyed()) world().Destroy(object);
}

// Through the manager, which checks the quest's status and raises the quest notifications.
void NarrativeEffect::ApplyQuest() const {
    const auto* quest = dynamic_cast<const QuestData*>(value_data.get());
    NarrativeHost* host = Narrative();
    // Both are needed: an asset of another kind casts to null, and without a host there is nobody
    // to carry out the change.
    if (!quest || !host) return;
    switch (type) {
        case NarrativeEffectType::StartQuest: host->StartQuest(*quest); break;
        case NarrativeEffectType::CancelQuest: host->CancelQuest(*quest); break;
        case NarrativeEffectType::CompleteQuest: host->CompleteQuest(*quest); break;
        case NarrativeEffectType::FailQuest: host->FailQuest(*quest); break;
        default:
            // Trigger sends only quest types here, so the default case is QuestProgress. target_id
            // names the progress, and the raw value_int is passed on, the host doing the addition,
            // so Applied is not used.
            if (oper == NarrativeEffectOperator::Set) host->SetQuestProgress(*quest, target_id, value_int);
            else host->AddQuestProgress(*quest, target_id, value_int);
            break;
    }
}

// The record ignores blank ids.
void NarrativeEffect::ApplyCustom() const {
    NarrativeData* record = NarrativeData::Get();
    if (!record || platform::SaveName::IsBlank(target_id)) return;
    if (type == NarrativeEffectType::CustomInt) {
        record->SetCustomInt(target_id, Applied(record->GetCustomInt(target_id)));
    } else if (type == NarrativeEffectType::CustomFloat) {
        const float current = record->GetCustomFloat(target_id);
        // Floats are added directly, without the clamping that Applied gives to ints.
        record->SetCustomFloat(target_id, oper == NarrativeEffectOperator::Set ? value_float : current + value_float);
    } else {
        // Strings are replaced whatever oper says; there is no appending.
        record->SetCustomString(target_id, value_string);
    }
}

// On the player character of the triggering actor's object, through the game; the game does
// nothing for an object without one.
void NarrativeEffect::ApplyPlayer(Actor* player) const {
    NarrativeGame* game = Game();
    // Player effects need the triggering actor, so an event triggered without one skips them.
    if (!game || !player) return;
    platform::SceneObject& object = player->gameObject();
    // Only the attribute case uses this. Experience, items and gold are amounts to gain or remove,
    // and oper has no influence on them.
    const bool set = oper == NarrativeEffectOperator::Set;
    switch (type) {
        case NarrativeEffectType::PlayerAttribute:
            if (set) game->SetAttribute(object, value_attribute, value_float);
            else game->AddAttribute(object, value_attribute, value_float);
            break;
        case NarrativeEffectType::GainXP: game->GainXP(object, value_int); break;
        case NarrativeEffectType::GainItem:
            if (value_data) game->GainItem(object, *value_data, value_int);
            break;
        case NarrativeEffectType::RemoveItem:
            if (value_data) game->RemoveItem(object, *value_data, value_int);
            break;
        case NarrativeEffectType::GainGold:
            // A negative value_int takes gold away but never below zero: 30 with -50 sums to -20
            // and is stored as 0. The clamped sum keeps a very large gain from wrapping into a
            // negative amount, which would then become 0.
            game->SetGold(object, std::max(0, SaturatedSum(game->GetGold(object), value_int)));
            break;
        case NarrativeEffectType::OpenShop:
            // value_object is the shop keeper, and the triggering actor's object is the customer.
            if (value_object) game->OpenShop(*value_object, object);
            break;
        default: break;
    }
}

}  // namespace Talemoot
