/*
 * Lists the actions an effect can take and the two ways its number can be applied, each with a
 * table of names. NarrativeEffect switches on the type, so a new action needs an enumerator, a
 * table row and a case in that switch. The argument of the lookup overloads serves only to select
 * the table by its type.
 */
#pragma once
#include "platform/core/EnumNames.h"

namespace Talemoot {

// What an effect does; the values are stored in scenes.
enum class NarrativeEffectType {
    // Zero is the default type of a new effect and does nothing. The gaps leave room for additions
    // without renumbering what scenes already hold.
    None = 0,
    Move = 5,
    Show = 10,
    Hide = 11,
    Spawn = 15,
    Destroy = 16,
    StartEvent = 20,
    StartEventIfMet = 21,
    ActorRelation = 25,
    StartQuest = 30,
    CancelQuest = 31,
    CompleteQuest = 32,
    FailQuest = 33,
    // Stands apart from 30 to 33 but shares 37 with the condition that tests quest progress.
    QuestProgress = 37,
    PlaySFX = 40,
    PlayMusic = 42,
    StopMusic = 44,
    Create = 60,
    PlayerAttribute = 65,
    GainXP = 68,
    GainItem = 70,
    RemoveItem = 71,
    GainGold = 80,
    OpenShop = 84,
    NextDay = 85,
    RollRandomValue = 90,
    CustomInt = 91,
    CustomFloat = 92,
    CustomString = 93,
    Wait = 95,
    // Has the name of the asset class it runs; being scoped, it does not clash with it.
    CustomEffect = 97,
    CallFunction = 99,
};

// How a number is applied.
enum class NarrativeEffectOperator { Add = 0, Set = 1 };

inline platform::EnumNameTable<NarrativeEffectType> EnumNames(NarrativeEffectType) {
    using T = NarrativeEffectType;
    return {{"None", T::None},
            {"Move", T::Move},
            {"Show", T::Show},
            {"Hide", T::Hide},
            {"Spawn", T::Spawn},
            {"Destroy", T::Destroy},
            {"StartEvent", T::StartEvent},
            {"StartEventIfMet", T::StartEventIfMet},
            {"ActorRelation", T::ActorRelation},
            {"StartQuest", T::StartQuest},
            {"CancelQuest", T::CancelQuest},
            {"CompleteQuest", T::CompleteQuest},
            {"FailQuest", T::FailQuest},
            {"QuestProgress", T::QuestProgress},
            {"PlaySFX", T::PlaySFX},
            {"PlayMusic", T::PlayMusic},
            {"StopMusic", T::StopMusic},
            {"Create", T::Create},
            {"PlayerAttribute", T::PlayerAttribute},
            {"GainXP", T::GainXP},
            {"GainItem", T::GainItem},
            {"RemoveItem", T::RemoveItem},
            {"GainGold", T::GainGold},
            {"OpenShop", T::OpenShop},
            {"NextDay", T::NextDay},
            {"RollRandomValue", T::RollRandomValue},
            {"CustomInt", T::CustomInt},
            {"CustomFloat", T::CustomFloat},
            {"CustomString", T::CustomString},
            {"Wait", T::Wait},
            {"CustomEffect", T::CustomEffect},
            {"CallFunction", T::CallFunction}};
}

// Add is zero and also the default of an effect.
inline platform::EnumNameTable<NarrativeEffectOperator> EnumNames(NarrativeEffectOperator) {
    return {{"Add", NarrativeEffectOperator::Add}, {"Set", NarrativeEffectOperator::Set}};
}

}  // namespace Talemoot
