/*
 * Holds the choices a narrative condition is built from: what to test, how to compare, which truth
 * to expect and where the reference comes from. Each enum has an overload of one lookup function
 * that returns its name table; the overload is picked by the type of the argument, whose value is
 * ignored. Nothing ties a table to its enum, so a new enumerator needs its own row added by hand.
 */
#pragma once
#include "platform/core/EnumNames.h"

namespace Talemoot {

// What a condition tests; the values are stored in scenes.
enum class NarrativeConditionType {
    // The numbers are explicit and leave gaps, so a new test can take a free one, such as 13,
    // without shifting its neighbours. Renumbering would make scenes already stored select another
    // test.
    None = 0,
    IsVisible = 10,
    InsideRegion = 12,
    CountSceneObjects = 15,
    EventTriggered = 20,
    ActorRelation = 25,
    QuestStarted = 30,
    QuestActive = 32,
    QuestCompleted = 34,
    QuestFailed = 35,
    QuestProgress = 37,
    Day = 50,
    WeekDay = 51,
    DayTime = 52,
    PlayerAttribute = 65,
    HasItem = 70,
    HasCrafted = 74,
    HasKilled = 76,
    HasGold = 80,
    RandomValue = 90,
    // 91 to 93 are also the numbers of the custom-value effects, but the two scoped enums do not
    // convert into each other.
    CustomInt = 91,
    CustomFloat = 92,
    CustomString = 93,
    CustomCondition = 99,
};

// How a measured value is compared with its reference.
enum class NarrativeConditionOperator { Equal = 0, NotEqual = 1, GreaterEqual = 2, LessEqual = 3, Greater = 4, Less = 5 };

// The truth of the yes/no tests.
enum class NarrativeConditionOperator2 { IsTrue = 0, IsFalse = 1 };

// The reference of the custom-value tests: the condition's own value, or another custom value.
enum class NarrativeConditionTargetType { Value = 0, Target = 1 };

inline platform::EnumNameTable<NarrativeConditionType> EnumNames(NarrativeConditionType) {
    using T = NarrativeConditionType;
    return {{"None", T::None},
            {"IsVisible", T::IsVisible},
            {"InsideRegion", T::InsideRegion},
            {"CountSceneObjects", T::CountSceneObjects},
            {"EventTriggered", T::EventTriggered},
            {"ActorRelation", T::ActorRelation},
            {"QuestStarted", T::QuestStarted},
            {"QuestActive", T::QuestActive},
            {"QuestCompleted", T::QuestCompleted},
            {"QuestFailed", T::QuestFailed},
            {"QuestProgress", T::QuestProgress},
            {"Day", T::Day},
            {"WeekDay", T::WeekDay},
            {"DayTime", T::DayTime},
            {"PlayerAttribute", T::PlayerAttribute},
            {"HasItem", T::HasItem},
            {"HasCrafted", T::HasCrafted},
            {"HasKilled", T::HasKilled},
            {"HasGold", T::HasGold},
            {"RandomValue", T::RandomValue},
            {"CustomInt", T::CustomInt},
            {"CustomFloat", T::CustomFloat},
            {"CustomString", T::CustomString},
            {"CustomCondition", T::CustomCondition}};
}

inline platform::EnumNameTable<NarrativeConditionOperator> EnumNames(NarrativeConditionOperator) {
    using O = NarrativeConditionOperator;
    // Each row pairs name and operator explicitly, so the order of rows does not affect the
    // pairing.
    return {{"Equal", O::Equal},       {"NotEqual", O::NotEqual}, {"GreaterEqual", O::GreaterEqual},
            {"LessEqual", O::LessEqual}, {"Greater", O::Greater}, {"Less", O::Less}};
}

inline platform::EnumNameTable<NarrativeConditionOperator2> EnumNames(NarrativeConditionOperator2) {
    return {{"IsTrue", NarrativeConditionOperator2::IsTrue}, {"IsFalse", NarrativeConditionOperator2::IsFalse}};
}

inline platform::EnumNameTable<NarrativeConditionTargetType> EnumNames(NarrativeConditionTargetType) {
    return {{"Value", NarrativeConditionTargetType::Value}, {"Target", NarrativeConditionTargetType::Target}};
}

}  // namespace Talemoot
