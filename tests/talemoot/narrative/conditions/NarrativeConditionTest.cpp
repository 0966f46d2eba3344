/*
 * Tests conditions by building a small scene, setting one condition's fields and asking whether it
 * holds for an actor. Most of the work is in a table: each row prepares the scene and the
 * condition and states the expected answer, and one parameterised test runs every row in a scene
 * of its own. The separate tests cover actors without a player character, a scene without a game,
 * the comparison helpers, and an event held back by its condition. The game in use is set
 * globally, so the test that takes it away puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "talemoot/narrative/conditions/CustomCondition.h"
#include "talemoot/narrative/conditions/NarrativeCondition.h"
#include "tests/talemoot/narrative/fixtures/GameScene.h"

namespace Talemoot {
namespace {

using fixtures::GameScene;
using Op = NarrativeConditionOperator;
using Type = NarrativeConditionType;

constexpr int kHealth = 2;   // the game's attribute number

// A designer's test that answers as told and counts its starts.
class Answer : public CustomCondition {
public:
    // False unless a case changes it, so a fresh Answer is the failing one.
    bool answer = false;
    mutable int starts = 0;
    void Start() const override { ++starts; }
    bool IsMet(Actor*) const override { return answer; }
};

// One row of the table. The callback only prepares; the test itself asks the condition, so a row
// cannot see or change the result afterwards.
struct ConditionCase {
    const char* name;
    // Sets the scene and the condition; the condition is then asked for the player actor.
    std::function<void(GameScene&, NarrativeCondition&)> set;
    bool expected;
    // GoogleTest finds this friend by argument lookup and prints the row's name; otherwise a
    // failure would show the struct as raw bytes.
    friend void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }
};

// Fills the fields that an integer comparison needs. Ids, definitions and the negating operator
// stay as they were, so a row sets those itself.
void Is(NarrativeCondition& c, Type type, Op oper, int value) {
    c.type = type;
    c.oper = oper;
    c.value_int = value;
}
// Sets the negation and leaves the comparison operator alone. Negation does not turn every failure
// into success: the rows below expect true for a visibility test without object, but false for
// quest, event and custom tests that have nothing to ask.
void Not(NarrativeCondition& c, Type type) {
    c.type = type;
    c.oper2 = NarrativeConditionOperator2::IsFalse;
}
// Writes the status straight into the record, without going through the manager. The rows use 1
// for active, 2 for completed and 3 for failed; 0 writes no entry at all, which stands for a quest
// that was never started.
void OnQuest(GameScene& s, NarrativeCondition& c, Type type, int status) {
    c.type = type;
    c.value_data = s.quest;
    if (status > 0) s.record().quests_status.Set("herd", status);
}
// Sets the game's day and asks for equality with the given value. The week day rows fit (day - 1)
// % 7 + 1: day 7 gives 7, day 8 gives 6 + 1 only after the wrap, that is 7 % 7 + 1 = 1, and day 15
// gives 1 again. Day 14 gives 7, so the row that asks for 1 expects false.
void OnDay(GameScene& s, NarrativeCondition& c, Type type, int day, int value) {
    s.game.day = day;
    Is(c, type, Op::Equal, value);
}

// A row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores. Rows that share a type mostly differ in one input, so a new
// edge case is best added beside its relatives.
const ConditionCase kCases[] = {
    {"NoneHolds", [](GameScene&, NarrativeCondition& c) { c.type = Type::None; }, true},
    {"NoneNegatedNeverHolds", [](GameScene&, NarrativeCondition& c) { Not(c, Type::None); }, false},

    {"IsVisibleOfAnActiveObject",
     [](GameScene& s, NarrativeCondition& c) {
         c.type = Type::IsVisible;
         c.value_object = &s.npc->gameObject();
     }, true},
    {"IsVisibleReadsTheObjectsOwnFlag",
     [](GameScene& s, NarrativeCondition& c) {
         platform::SceneObject& parent = s.world.CreateObject("Hidden");
         // Only the parent is switched off. The child's own flag is still on, and the row expects
         // true, so the state inherited from parents does not count.
         parent.SetActive(false);
         c.type = Type::IsVisible;
         c.value_object = &s.world.CreateObject("Child", &parent);
     }, true},
    {"IsVisibleOfAnInactiveObject",
     [](GameScene& s, NarrativeCondition& c) {
         c.type = Type::IsVisible;
         c.value_object = &s.world.CreateObject("Gone");
         c.value_object->SetActive(false);
     }, false},
    {"NotVisibleHoldsWithoutObject", [](GameScene&, NarrativeCondition& c) { Not(c, Type::IsVisible); }, true},

    {"InsideRegionStrictly",
     [](GameScene& s, NarrativeCondition& c) {
         c.type = Type::InsideRegion;
         c.value_data = s.npc_data;
         // The row does not move the npc: it relies on the scene having placed it inside this
         // region already.
         c.target_id = "camp";
     }, true},
    {"InsideRegionOnItsEdgeIsOutside",
     [](GameScene& s, NarrativeCondition& c) {
         // Puts the npc on the boundary, where the strict test answers false.
         s.npc->transform().SetPosition({12, 0, 0});
         c.type = Type::InsideRegion;
         c.value_data = s.npc_data;
         c.target_id = "camp";
     }, false},
    {"InsideRegionOfADefinitionOfAnotherKind",
     [](GameScene& s, NarrativeCondition& c) {
         c.type = Type::InsideRegion;
         // A quest definition names no actor, so there is no position to test and the condition
         // fails.
         c.value_data = s.quest;
         c.target_id = "camp";
     }, false},
    {"NotInsideAMissingRegion",
     [](GameScene& s, NarrativeCondition& c) {
         // No region has this id, so the plain test is false and the negation makes it true. An
         // unknown region therefore satisfies a condition that asks for the actor to be outside.
         Not(c, Type::InsideRegion);
         c.value_data = s.npc_data;
         c.target_id = "nowhere";
     }, true},

    {"CountSceneObjectsCountsActiveTaggedOnes",
     [](GameScene& s, NarrativeCondition& c) {
         // Three objects carry the tag and one of them is inactive, so the count is 2 and not 3.
         for (bool active : {true, true, false}) {
             platform::SceneObject& o = s.world.CreateObject("Sheep");
             o.tag = "sheep";
             o.SetActive(active);
         }
         Is(c, Type::CountSceneObjects, Op::Equal, 2);
         c.target_id = "sheep";
     }, true},

    {"EventTriggeredAfterAStart",
     [](GameScene& s, NarrativeCondition& c) {
         NarrativeEvent& event = s.Bare("Talk");
         // Raises the event's own counter without running the event, which is all this type looks
         // at.
         event.IncreaseCounter();
         c.type = Type::EventTriggered;
         c.value_object = &event.gameObject();
     }, true},
    {"EventTriggeredIgnoresTheSavedCount",
     [](GameScene& s, NarrativeCondition& c) {
         NarrativeEvent& event = s.Bare("Talk", NarrativeEventType::Manual, [](NarrativeEvent& e) { e.event_id = "talk"; });
         // The record holds 3 starts for this id while the event object itself has none. The
         // expected false shows that the object's counter decides, so an event that ran in an
         // earlier session does not count as triggered here.
         s.record().SetTriggerCount("talk", 3);
         c.type = Type::EventTriggered;
         c.value_object = &event.gameObject();
     }, false},
    {"NotTriggeredFailsWithoutEvent",
     [](GameScene& s, NarrativeCondition& c) {
         Not(c, Type::EventTriggered);
         // The object exists but carries no event. The condition fails before the negation
         // applies, so "not triggered" is false as well.
         c.value_object = &s.npc->gameObject();
     }, false},

    {"ActorRelationCompares",
     [](GameScene& s, NarrativeCondition& c) {
         s.record().SetActorValue(s.npc_data.get(), 5);
         // Stored value and limit are both 5, the boundary that tells GreaterEqual from Greater.
         Is(c, Type::ActorRelation, Op::GreaterEqual, 5);
         c.value_data = s.npc_data;
     }, true},
    {"ActorRelationFailsWithoutDefinition",
     [](GameScene&, NarrativeCondition& c) { Is(c, Type::ActorRelation, Op::Equal, 0); }, false},

    {"QuestStartedWhenActive", [](GameScene& s, NarrativeCondition& c) { OnQuest(s, c, Type::QuestStarted, 1); }, true},
    {"QuestStartedWhenFailed", [](GameScene& s, NarrativeCondition& c) { OnQuest(s, c, Type::QuestStarted, 3); }, true},
    {"QuestNotStartedFailsWithoutQuest", [](GameScene&, NarrativeCondition& c) { Not(c, Type::QuestStarted); }, false},
    {"QuestNotStartedWhenNeverStarted",
     [](GameScene& s, NarrativeCondition& c) {
         // Status 0 leaves the record untouched. The quest is known but was never started, so the
         // negated test holds, unlike the row above that has no quest to ask about.
         OnQuest(s, c, Type::QuestStarted, 0);
         c.oper2 = NarrativeConditionOperator2::IsFalse;
     }, true},
    {"QuestActive", [](GameScene& s, NarrativeCondition& c) { OnQuest(s, c, Type::QuestActive, 1); }, true},
    {"QuestActiveNotWhenCompleted", [](GameScene& s, NarrativeCondition& c) { OnQuest(s, c, Type::QuestActive, 2); }, false},
    {"QuestCompleted", [](GameScene& s, NarrativeCondition& c) { OnQuest(s, c, Type::QuestCompleted, 2); }, true},
    {"QuestFailed", [](GameScene& s, NarrativeCondition& c) { OnQuest(s, c, Type::QuestFailed, 3); }, true},
    {"QuestProgressCompares",
     [](GameScene& s, NarrativeCondition& c) {
         // Progress is stored per quest and per id, so the condition has to name both; 3 < 4
         // holds.
         s.record().SetQuestProgress("herd", "sheep", 3);
         Is(c, Type::QuestProgress, Op::Less, 4);
         c.value_data = s.quest;
         c.target_id = "sheep";
     }, true},
    {"QuestProgressFailsWithoutQuest",
     [](GameScene&, NarrativeCondition& c) { Is(c, Type::QuestProgress, Op::Equal, 0); }, false},

    {"DayCompares", [](GameScene& s, NarrativeCondition& c) { OnDay(s, c, Type::Day, 8, 8); }, true},
    {"WeekDayOfDayOne", [](GameScene& s, NarrativeCondition& c) { OnDay(s, c, Type::WeekDay, 1, 1); }, true},
    {"WeekDayOfDaySeven", [](GameScene& s, NarrativeCondition& c) { OnDay(s, c, Type::WeekDay, 7, 7); }, true},
    {"WeekDayOfDayEight", [](GameScene& s, NarrativeCondition& c) { OnDay(s, c, Type::WeekDay, 8, 1); }, true},
    {"WeekDayOfDayFifteen", [](GameScene& s, NarrativeCondition& c) { OnDay(s, c, Type::WeekDay, 15, 1); }, true},
    {"WeekDayOfDayFourteen", [](GameScene& s, NarrativeCondition& c) { OnDay(s, c, Type::WeekDay, 14, 1); }, false},
    {"DayTimeCompares",
     [](GameScene& s, NarrativeCondition& c) {
         // 13.5 > 12 holds. The type reads value_float, so the Is helper, which sets value_int, is
         // of no use here.
         s.game.day_time = 13.5f;
         c.type = Type::DayTime;
         c.oper = Op::Greater;
         c.value_float = 12;
     }, true},
    // Without the game's save data there is no day: no operator makes the test hold.
    {"DayWithoutSaveDataFails",
     [](GameScene&, NarrativeCondition& c) { Is(c, Type::Day, Op::NotEqual, 3); }, false},
    {"WeekDayWithoutSaveDataFails",
     [](GameScene&, NarrativeCondition& c) { Is(c, Type::WeekDay, Op::GreaterEqual, 0); }, false},
    {"DayTimeWithoutSaveDataFails",
     [](GameScene&, NarrativeCondition& c) {
         c.type = Type::DayTime;
         // A time that fell back to 0 would satisfy >= 0, so the expected false shows that the
         // test is refused and not measured as zero.
         c.oper = Op::GreaterEqual;
         c.value_float = 0;
     }, false},

    {"PlayerAttributeReadsTheStoredValue",
     [](GameScene& s, NarrativeCondition& c) {
         s.game.Player(s.player->gameObject()).attributes[kHealth] = 40;   // listed or not
         c.type = Type::PlayerAttribute;
         c.oper = Op::GreaterEqual;
         c.value_float = 40;
         c.value_attribute = kHealth;
     }, true},
    {"HasItemCounts",
     [](GameScene& s, NarrativeCondition& c) {
         // Items are keyed by the definition's address, so the condition must point to the same
         // definition object, not to an equal one.
         s.game.Player(s.player->gameObject()).items[s.item.get()] = 3;
         Is(c, Type::HasItem, Op::GreaterEqual, 3);
         c.value_data = s.item;
     }, true},
    {"HasItemWithoutItemMeasuresZero", [](GameScene&, NarrativeCondition& c) { Is(c, Type::HasItem, Op::Equal, 0); }, true},
    {"HasCraftedCounts",
     [](GameScene& s, NarrativeCondition& c) {
         s.game.Player(s.player->gameObject()).crafted[s.craft.get()] = 2;
         Is(c, Type::HasCrafted, Op::Equal, 2);
         c.value_data = s.craft;
     }, true},
    {"HasKilledCounts",
     [](GameScene& s, NarrativeCondition& c) {
         s.game.Player(s.player->gameObject()).killed[s.craft.get()] = 1;
         // Greater than 0 holds from the first kill on.
         Is(c, Type::HasKilled, Op::Greater, 0);
         c.value_data = s.craft;
     }, true},
    {"HasGoldCompares",
     [](GameScene& s, NarrativeCondition& c) {
         s.game.Player(s.player->gameObject()).gold = 10;
         Is(c, Type::HasGold, Op::GreaterEqual, 10);
     }, true},

    {"RandomValueNeverRolledIsZero", [](GameScene&, NarrativeCondition& c) { Is(c, Type::RandomValue, Op::Equal, 0); }, true},
    {"RandomValueCompares",
     [](GameScene& s, NarrativeCondition& c) {
         // A roll from 1 to 1 can only give 1, which makes the random value predictable.
         s.manager->RollRandomValue("d1", 1, 1);
         Is(c, Type::RandomValue, Op::Equal, 1);
         c.target_id = "d1";
     }, true},

    {"CustomIntWithValue",
     [](GameScene& s, NarrativeCondition& c) {
         s.record().SetCustomInt("gates", 2);
         Is(c, Type::CustomInt, Op::Greater, 1);
         c.target_id = "gates";
     }, true},
    {"CustomIntAgainstAnother",
     [](GameScene& s, NarrativeCondition& c) {
         s.record().SetCustomInt("a", 2);
         s.record().SetCustomInt("b", 3);
         Is(c, Type::CustomInt, Op::Less, 99);
         c.target_type = NarrativeConditionTargetType::Target;
         c.target_id = "a";
         c.other_target_id = "b";
     }, true},
    {"CustomIntBothUnsetAreEqual",
     [](GameScene&, NarrativeCondition& c) {
         // Both unset values read as 0 and are equal. The 5 plays no part once the target type is
         // Target; compared with it, 0 == 5 would fail.
         Is(c, Type::CustomInt, Op::Equal, 5);
         c.target_type = NarrativeConditionTargetType::Target;
         c.target_id = "a";
         c.other_target_id = "b";
     }, true},
    {"CustomFloatWithValue",
     [](GameScene& s, NarrativeCondition& c) {
         s.record().SetCustomFloat("speed", 1.5f);
         c.type = Type::CustomFloat;
         c.oper = Op::LessEqual;
         c.target_id = "speed";
         // 1.5 has an exact binary form, so the equality inside LessEqual is reliable.
         c.value_float = 1.5f;
     }, true},
    {"CustomFloatAgainstAnother",
     [](GameScene& s, NarrativeCondition& c) {
         s.record().SetCustomFloat("a", 0.5f);
         c.type = Type::CustomFloat;
         c.oper = Op::Greater;
         c.target_type = NarrativeConditionTargetType::Target;
         c.target_id = "a";
         // The id has no value and reads as 0, so the comparison is 0.5 > 0.
         c.other_target_id = "unset";
     }, true},
    {"CustomStringEqual",
     [](GameScene& s, NarrativeCondition& c) {
         s.record().SetCustomString("name", "Wren");
         c.type = Type::CustomString;
         c.target_id = "name";
         c.value_string = "Wren";
     }, true},
    {"CustomStringAgainstAnother",
     [](GameScene& s, NarrativeCondition& c) {
         s.record().SetCustomString("a", "Wren");
         // Differs from the other value by its first letter's case alone; NotEqual holds, so the
         // comparison is case sensitive.
         s.record().SetCustomString("b", "wren");
         c.type = Type::CustomString;
         c.oper = Op::NotEqual;
         c.target_type = NarrativeConditionTargetType::Target;
         c.target_id = "a";
         c.other_target_id = "b";
     }, true},
    {"CustomStringUnsetIsEmpty",
     [](GameScene&, NarrativeCondition& c) {
         // Neither the stored text nor the condition's text is set, and the default operator finds
         // the two equal.
         c.type = Type::CustomString;
         c.target_id = "name";
     }, true},

    {"CustomConditionAnswers",
     [](GameScene&, NarrativeCondition& c) {
         auto asset = std::make_shared<Answer>();
         // Set through the Answer pointer, before the condition takes the object as its base type,
         // which has no such member to reach.
         asset->answer = true;
         c.type = Type::CustomCondition;
         c.value_custom = asset;
     }, true},
    {"CustomConditionNegated",
     [](GameScene&, NarrativeCondition& c) {
         Not(c, Type::CustomCondition);
         // This Answer says false and the negation turns it into true. The next row has no asset,
         // so there is no answer to negate and the result is false.
         c.value_custom = std::make_shared<Answer>();
     }, true},
    {"CustomConditionFailsWithoutAsset", [](GameScene&, NarrativeCondition& c) { Not(c, Type::CustomCondition); }, false},
};

class NarrativeConditionCases : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(NarrativeConditionCases, HoldsForThePlayer) {
    // A new scene for each row keeps records, regions and events of one row out of the next.
    GameScene scene;
    NarrativeCondition& condition = scene.world.CreateObject("Condition").AddComponent<NarrativeCondition>();
    GetParam().set(scene, condition);
    EXPECT_EQ(condition.IsMet(scene.player), GetParam().expected);
}

// Names the instances after their rows instead of numbering them, so a single row can be picked
// with a test filter.
INSTANTIATE_TEST_SUITE_P(Types, NarrativeConditionCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the player character measures, for an actor without one and without any game at all.
TEST(NarrativeConditionTest, ActorsWithoutPlayerCharacterMeasureZero) {
    GameScene scene;
    // The player's 50 is a decoy: if the lookup for another actor fell back to the player, the
    // test for at least 10 would hold.
    scene.game.Player(scene.player->gameObject()).gold = 50;
    NarrativeCondition& condition = scene.world.CreateObject("Condition").AddComponent<NarrativeCondition>();
    for (Type type : {Type::HasGold, Type::HasItem, Type::HasCrafted, Type::HasKilled}) {
        // Two questions pin the measure down: at least 10 must fail and exactly 0 must hold. The
        // item is set for each type, so a zero is not due to an empty definition field.
        Is(condition, type, Op::GreaterEqual, 10);
        condition.value_data = scene.item;
        EXPECT_FALSE(condition.IsMet(scene.npc)) << static_cast<int>(type);
        EXPECT_FALSE(condition.IsMet(nullptr)) << static_cast<int>(type);
        condition.oper = Op::Equal;
        condition.value_int = 0;
        EXPECT_TRUE(condition.IsMet(scene.npc)) << static_cast<int>(type);
    }
    condition.type = Type::PlayerAttribute;
    condition.oper = Op::Equal;
    condition.value_float = 0;
    condition.value_attribute = kHealth;
    EXPECT_TRUE(condition.IsMet(scene.npc));

    // From here the conditions find no game. Gold then measures 0 although the record still says
    // 50, while a day cannot be measured and fails even though the fake game's day is set to
    // match.
    SetGame(nullptr);   // a scene that runs no game
    Is(condition, Type::HasGold, Op::Equal, 0);
    EXPECT_TRUE(condition.IsMet(scene.player));
    scene.game.day = 1;
    Is(condition, Type::Day, Op::Equal, 1);
    EXPECT_FALSE(condition.IsMet(scene.player));
    // The setting outlives this scene's conditions, so it is restored before the scene is torn
    // down.
    SetGame(&scene.game);
}

// Operators that include equality act as "same" and the strict ones as "different". Text has no
// order here: Greater holds for "a" against "b" and also for "b" against "a".
TEST(NarrativeConditionTest, StringsKnowOnlyEquality) {
    struct Row {
        Op oper;
        bool same, differ;
    };
    for (Row row : {Row{Op::Equal, true, false}, Row{Op::NotEqual, false, true}, Row{Op::GreaterEqual, true, false},
                    Row{Op::LessEqual, true, false}, Row{Op::Greater, false, true}, Row{Op::Less, false, true}}) {
        EXPECT_EQ(NarrativeCondition::CompareString(row.oper, "b", "b"), row.same) << static_cast<int>(row.oper);
        // Asked in both orders, since an alphabetical comparison would give opposite answers for
        // the two.
        EXPECT_EQ(NarrativeCondition::CompareString(row.oper, "a", "b"), row.differ) << static_cast<int>(row.oper);
        EXPECT_EQ(NarrativeCondition::CompareString(row.oper, "b", "a"), row.differ) << static_cast<int>(row.oper);
    }
    // Numbers do have an order, and the strict operators exclude equality: 0 > 0 is false.
    EXPECT_TRUE(NarrativeCondition::CompareInt(Op::Less, -1, 0));
    EXPECT_FALSE(NarrativeCondition::CompareInt(Op::Greater, 0, 0));
    EXPECT_TRUE(NarrativeCondition::CompareFloat(Op::LessEqual, 0.5f, 0.5f));
}

// An event runs only when its enabled conditions hold.
TEST(NarrativeConditionTest, GatesItsEvent) {
    GameScene scene;
    platform::SceneObject& object = scene.EventObject("Greeting");
    scene.Line(object, "Hello");
    auto& condition = object.AddComponent<NarrativeCondition>();
    condition.type = Type::CustomInt;
    condition.target_id = "met";
    // The value is unset at first and reads as 0, so the condition fails until the record holds 1.
    condition.value_int = 1;
    NarrativeEvent& event = scene.Finish(object, NarrativeEventType::AutoTrigger);
    // Enough frames for the event to start by itself; the count of 0 then shows that the condition
    // held it back.
    scene.Frames(3);
    EXPECT_EQ(event.GetTriggerCount(), 0);
    scene.record().SetCustomInt("met", 1);
    // Nothing triggers the event by hand. It starts because its conditions are asked again while
    // it waits, and now they hold.
    scene.Frames(3);
    EXPECT_EQ(event.GetTriggerCount(), 1);
    EXPECT_EQ(scene.ShownText(), "Hello");
}

}  // namespace
}  // namespace Talemoot
