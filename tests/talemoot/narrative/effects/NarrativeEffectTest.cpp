/*
 * Tests effects by running them and looking at what changed in the scene, the narrative record and
 * a fake game. A table gives each effect type one or more rows: the first callback prepares scene
 * and effect, the test triggers the effect for the player and passes one frame, and the second
 * callback checks the outcome. The fake game writes what it is asked to do into a log, which rows
 * compare as a whole, so an extra call fails as surely as an absent one. Separate tests cover
 * scenes without a game, random rolls, waits between lines and effects that start another event.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "talemoot/narrative/conditions/NarrativeCondition.h"
#include "talemoot/narrative/effects/CustomEffect.h"
#include "talemoot/narrative/effects/NarrativeEffect.h"
#include "tests/talemoot/narrative/fixtures/GameScene.h"

namespace Talemoot {
namespace {

using fixtures::FakeNarrativeGame;
using fixtures::GameScene;
using Type = NarrativeEffectType;
using Log = std::vector<std::string>;
// Named because the Set helper defaults to Add; rows that replace a value say so with this.
constexpr auto kSet = NarrativeEffectOperator::Set;

constexpr int kHealth = 2;   // game attribute numbers
constexpr int kEnergy = 3;

// A designer's effect that records the actors it ran for and counts its starts.
class Record : public CustomEffect {
public:
    // Mutable because DoEffect is const. The actors are kept as bare pointers for comparison and
    // are not owned.
    mutable std::vector<Actor*> runs;
    mutable int starts = 0;
    void Start() const override { ++starts; }
    void DoEffect(Actor* player) const override { runs.push_back(player); }
};

// One row of the table. Both callbacks get the same scene and effect, so the check can find the
// object it prepared through the effect's own fields.
struct EffectCase {
    const char* name;
    std::function<void(GameScene&, NarrativeEffect&)> set;
    // After the effect ran for the player actor and one frame passed.
    std::function<void(GameScene&, NarrativeEffect&)> check;
    // Makes GoogleTest print the row's name in failures instead of the struct's bytes.
    friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }
};

// Fills type, amount and operator. Ids, objects and definitions keep their values, so an effect
// that is reused carries them over to its next type.
void Set(NarrativeEffect& e, Type type, int value, NarrativeEffectOperator oper = NarrativeEffectOperator::Add) {
    e.type = type;
    e.value_int = value;
    e.oper = oper;
}
// Makes an object without a parent, which is why CountNamed can find it among the roots.
platform::SceneObject& Prop(GameScene& s, const std::string& name, bool active = true) {
    platform::SceneObject& o = s.world.CreateObject(name);
    o.SetActive(active);
    return o;
}
// Returns the fake game's own record by reference, so a row can prepare it and its check can read
// the result back from the same place.
FakeNarrativeGame::PlayerRecord& Hero(GameScene& s) { return s.game.Player(s.player->gameObject()); }
// Prepares a quest in the given status, where 0 writes no entry. It also listens to the four quest
// notices, which put the same text in the log: the log tells that a notice was raised, and the
// status tells which change took place.
void OnQuest(GameScene& s, NarrativeEffect& e, Type type, int status) {
    e.type = type;
    e.value_data = s.quest;
    if (status > 0) s.record().quests_status.Set("herd", status);
    for (auto* notice : {&s.manager->onQuestStart, &s.manager->onQuestComplete, &s.manager->onQuestFail, &s.manager->onQuestCancel}) {
        notice->Add([&s](const QuestData* q) { s.game.log.push_back("notice " + q->quest_id); });
    }
}
// Compares the whole log, so a change must raise exactly one notice and a refused change none.
void ExpectQuest(GameScene& s, int status, bool noticed) {
    EXPECT_EQ(s.record().GetQuestStatus("herd"), status);
    EXPECT_EQ(s.game.log, noticed ? Log{"notice herd"} : Log{});
}
// Builds a template with nothing but a name. The effect shares ownership of it, so it outlives
// this function.
platform::TemplateRef Lamb() {
    auto tpl = std::make_shared<platform::Template>();
    tpl->root.name = "Lamb";
    return tpl;
}
// Looks at objects without a parent and skips those already destroyed, which may still be listed.
// The test gives a bool that adds 0 or 1.
int CountNamed(GameScene& s, const std::string& name) {
    int n = 0;
    for (platform::SceneObject* o : s.world.roots()) n += o->name == name && !o->destroyed();
    return n;
}

// Rows with the same type cover its ordinary result first and then its limits, such as blank ids,
// refused changes and values at the end of the int range. The names must be unique and usable in a
// test name.
const EffectCase kCases[] = {
    {"NoneDoesNothing", [](GameScene&, NarrativeEffect& e) { e.type = Type::None; },
     [](GameScene& s, NarrativeEffect&) { EXPECT_TRUE(s.game.log.empty()); }},
    {"WaitDoesNothingWhenRun", [](GameScene&, NarrativeEffect& e) { e.type = Type::Wait; },
     [](GameScene& s, NarrativeEffect&) { EXPECT_TRUE(s.game.log.empty()); }},

    {"MovePlacesInTheRegionKeepingTheRotation",
     [](GameScene& s, NarrativeEffect& e) {
         platform::SceneObject& crate = Prop(s, "Crate");
         // A turn that differs from the default, so the check can tell whether the move kept it.
         // The angle comes back through a quaternion, hence the small tolerance in the check.
         crate.transform().SetRotation(platform::Quaternion::Euler(0, 90, 0));
         e.type = Type::Move;
         e.value_object = &crate;
         e.target_id = "camp";
     },
     [](GameScene& s, NarrativeEffect& e) {
         EXPECT_TRUE(s.region->bounds.Contains(e.value_object->transform().position()));
         EXPECT_NEAR(e.value_object->transform().eulerAngles().y, 90, 0.01f);
     }},
    {"MoveWithBlankIdStays",
     [](GameScene& s, NarrativeEffect& e) {
         e.type = Type::Move;
         e.value_object = &Prop(s, "Crate");
         // A lone space counts as blank, so no region is looked up and the crate stays at the
         // origin, where it was created.
         e.target_id = " ";
     },
     [](GameScene&, NarrativeEffect& e) { EXPECT_EQ(e.value_object->transform().position(), platform::Vector3::zero); }},

    {"ShowRecordsThenActivates",
     [](GameScene& s, NarrativeEffect& e) {
         e.type = Type::Show;
         // Starts inactive, so that the active flag at the end can only come from the effect. The
         // check also wants the change reported to the game once.
         e.value_object = &Prop(s, "Gate", false);
     },
     [](GameScene& s, NarrativeEffect& e) {
         EXPECT_TRUE(e.value_object->activeSelf());
         EXPECT_EQ(s.game.log, Log{"show Gate"});
     }},
    {"HideRecordsThenDeactivates",
     [](GameScene& s, NarrativeEffect& e) {
         e.type = Type::Hide;
         e.value_object = &Prop(s, "Gate");
     },
     [](GameScene& s, NarrativeEffect& e) {
         EXPECT_FALSE(e.value_object->activeSelf());
         EXPECT_EQ(s.game.log, Log{"hide Gate"});
     }},

    {"SpawnCopiesTheTemplateInTheRegion",
     [](GameScene&, NarrativeEffect& e) {
         e.type = Type::Spawn;
         e.value_template = Lamb();
         e.target_id = "camp";
     },
     [](GameScene& s, NarrativeEffect&) {
         // Stops the row when there is no copy, because the next line dereferences what Find
         // returns.
         ASSERT_EQ(CountNamed(s, "Lamb"), 1);
         EXPECT_TRUE(s.region->bounds.Contains(s.world.Find("Lamb")->transform().position()));
     }},
    {"SpawnWithBlankIdDoesNothing",
     [](GameScene&, NarrativeEffect& e) {
         // The id is not set at all, which counts as blank. Without a region there is no place for
         // the copy, and none is made.
         e.type = Type::Spawn;
         e.value_template = Lamb();
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(CountNamed(s, "Lamb"), 0); }},

    {"DestroyLeavesTheGamesObjectsToTheGame",
     [](GameScene& s, NarrativeEffect& e) {
         e.type = Type::Destroy;
         e.value_object = &Prop(s, "Sheep");
         // Marks the object as one the game handles itself. The effect passes the request on and
         // does no more; the fake game only logs it, so the object is still there afterwards.
         s.game.owned.insert(e.value_object.get());
     },
     [](GameScene& s, NarrativeEffect&) {
         EXPECT_EQ(s.game.log, Log{"destroy Sheep"});
         EXPECT_EQ(CountNamed(s, "Sheep"), 1);
     }},
    // Also a craftable whose own removal finds nothing to act on.
    {"DestroyRemovesWhatTheGameDoesNotActOn",
     [](GameScene& s, NarrativeEffect& e) {
         e.type = Type::Destroy;
         // The game is asked here too, as the log shows, but the object is not among those it
         // owns. The effect then removes it itself.
         e.value_object = &Prop(s, "Sheep");
     },
     [](GameScene& s, NarrativeEffect&) {
         EXPECT_EQ(s.game.log, Log{"destroy Sheep"});
         EXPECT_EQ(CountNamed(s, "Sheep"), 0);
     }},

    {"StartEventRunsItAtOnce",
     [](GameScene& s, NarrativeEffect& e) {
         e.type = Type::StartEvent;
         // An event with no conditions or lines needed: the check looks at its counter and at the
         // actor handed on to it.
         e.value_object = &s.Bare("Next").gameObject();
     },
     [](GameScene& s, NarrativeEffect& e) {
         NarrativeEvent* next = e.value_object->GetComponent<NarrativeEvent>();
         EXPECT_EQ(next->GetTriggerCount(), 1);
         EXPECT_EQ(next->GetLastTriggerer(), s.player);
     }},
    {"StartEventIfMetQueuesIt",
     [](GameScene& s, NarrativeEffect& e) {
         e.type = Type::StartEventIfMet;
         // This type puts the event in the manager's queue instead of running it directly, so the
         // frame that the test passes before the check is what lets it start.
         e.value_object = &s.Bare("Next").gameObject();
     },
     [](GameScene&, NarrativeEffect& e) { EXPECT_EQ(e.value_object->GetComponent<NarrativeEvent>()->GetTriggerCount(), 1); }},
    {"StartEventIfMetLeavesAFailingEvent",
     [](GameScene& s, NarrativeEffect& e) {
         platform::SceneObject& object = s.EventObject("Next");
         // A condition left at its defaults and negated fails, whatever the scene holds.
         object.AddComponent<NarrativeCondition>().oper2 = NarrativeConditionOperator2::IsFalse;
         e.type = Type::StartEventIfMet;
         e.value_object = &s.Finish(object, NarrativeEventType::Manual).gameObject();
     },
     [](GameScene& s, NarrativeEffect& e) {
         EXPECT_EQ(e.value_object->GetComponent<NarrativeEvent>()->GetTriggerCount(), 0);
         // An event whose conditions fail is not queued either, so it cannot start later when they
         // might hold.
         EXPECT_EQ(s.manager->GetPriorityTriggerList(), nullptr);
     }},

    {"ActorRelationAdds",
     [](GameScene& s, NarrativeEffect& e) {
         s.record().SetActorValue(s.npc_data.get(), 3);
         // Add is the default operator: 3 + 4 = 7. The next row uses Set, which drops the old 3
         // and stores -2, so negative relations are allowed.
         Set(e, Type::ActorRelation, 4);
         e.value_data = s.npc_data;
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.record().GetActorValue(s.npc_data.get()), 7); }},
    {"ActorRelationSets",
     [](GameScene& s, NarrativeEffect& e) {
         s.record().SetActorValue(s.npc_data.get(), 3);
         Set(e, Type::ActorRelation, -2, kSet);
         e.value_data = s.npc_data;
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.record().GetActorValue(s.npc_data.get()), -2); }},
    {"ActorRelationAddStopsAtTheLargestValue",
     [](GameScene& s, NarrativeEffect& e) {
         // One below the limit: adding 5 would overflow an int, which is undefined behaviour in
         // C++. The sum has to stop at INT_MAX instead.
         s.record().SetActorValue(s.npc_data.get(), INT_MAX - 1);
         Set(e, Type::ActorRelation, 5);
         e.value_data = s.npc_data;
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.record().GetActorValue(s.npc_data.get()), INT_MAX); }},

    {"StartQuest", [](GameScene& s, NarrativeEffect& e) { OnQuest(s, e, Type::StartQuest, 0); },
     [](GameScene& s, NarrativeEffect&) { ExpectQuest(s, 1, true); }},
    {"CompleteQuestFromActive", [](GameScene& s, NarrativeEffect& e) { OnQuest(s, e, Type::CompleteQuest, 1); },
     [](GameScene& s, NarrativeEffect&) { ExpectQuest(s, 2, true); }},
    // Effects go through the manager, which moves a quest only from active.
    {"FailQuestLeavesACompletedQuest", [](GameScene& s, NarrativeEffect& e) { OnQuest(s, e, Type::FailQuest, 2); },
     [](GameScene& s, NarrativeEffect&) { ExpectQuest(s, 2, false); }},
    {"CancelQuestFromActive", [](GameScene& s, NarrativeEffect& e) { OnQuest(s, e, Type::CancelQuest, 1); },
     [](GameScene& s, NarrativeEffect&) { ExpectQuest(s, 0, true); }},
    {"CancelQuestLeavesAFailedQuest", [](GameScene& s, NarrativeEffect& e) { OnQuest(s, e, Type::CancelQuest, 3); },
     [](GameScene& s, NarrativeEffect&) { ExpectQuest(s, 3, false); }},
    {"StartQuestOfAnotherKindOfDefinition",
     [](GameScene& s, NarrativeEffect& e) {
         OnQuest(s, e, Type::StartQuest, 0);
         // Replaces the quest with an actor definition after the notices are hooked up. The effect
         // finds no quest to start, so the status stays at 0 and the log stays empty.
         e.value_data = s.npc_data;
     },
     [](GameScene& s, NarrativeEffect&) { ExpectQuest(s, 0, false); }},
    {"QuestProgressAdds",
     [](GameScene& s, NarrativeEffect& e) {
         s.record().SetQuestProgress("herd", "sheep", 2);
         // Adds to the stored progress of this quest and id, 2 + 3 = 5; the Set row after it
         // replaces the 2 with 1.
         Set(e, Type::QuestProgress, 3);
         e.value_data = s.quest;
         e.target_id = "sheep";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.record().GetQuestProgress("herd", "sheep"), 5); }},
    {"QuestProgressSets",
     [](GameScene& s, NarrativeEffect& e) {
         s.record().SetQuestProgress("herd", "sheep", 2);
         Set(e, Type::QuestProgress, 1, kSet);
         e.value_data = s.quest;
         e.target_id = "sheep";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.record().GetQuestProgress("herd", "sheep"), 1); }},

    {"PlaySFXThroughTheManager",
     [](GameScene& s, NarrativeEffect& e) {
         s.manager->onPlaySFX.Add([&s](const std::string& ch, const Sound&, float vol) {
             // std::to_string writes a float with six decimals, so a volume of 0.5 appears as
             // 0.500000 in the expected log.
             s.game.log.push_back("sfx " + ch + " " + std::to_string(vol));
         });
         e.type = Type::PlaySFX;
         e.value_string = "steps";
         e.value_float = 0.5f;
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.game.log, Log{"sfx steps 0.500000"}); }},
    {"PlayMusicThroughTheManager",
     [](GameScene& s, NarrativeEffect& e) {
         s.manager->onPlayMusic.Add([&s](const std::string& ch, const Sound&, float vol) {
             s.game.log.push_back("music " + ch + " " + std::to_string(vol));
         });
         e.type = Type::PlayMusic;
         // value_float is left alone, and the check expects a volume of 1, so an effect whose
         // volume nobody set plays at full value.
         e.value_string = "music";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.game.log, Log{"music music 1.000000"}); }},
    {"StopMusicThroughTheManager",
     [](GameScene& s, NarrativeEffect& e) {
         s.manager->onStopMusic.Add([&s](const std::string& ch) { s.game.log.push_back("stop " + ch); });
         e.type = Type::StopMusic;
         e.value_string = "music";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.game.log, Log{"stop music"}); }},

    {"CreateAtTheRegionsPosition",
     [](GameScene& s, NarrativeEffect& e) {
         // Unlike Move and Spawn, whose checks accept any point within the bounds, this one
         // expects the region's own position in the log.
         e.type = Type::Create;
         e.value_data = s.craft;
         e.target_id = "camp";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.game.log, Log{"create Fence at 10,0,0"}); }},
    {"CreateWithoutRegionDoesNothing",
     [](GameScene& s, NarrativeEffect& e) {
         e.type = Type::Create;
         e.value_data = s.craft;
         // No region has this id, so there is no position to build at and the game is not asked.
         e.target_id = "nowhere";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_TRUE(s.game.log.empty()); }},

    {"PlayerAttributeSets",
     [](GameScene& s, NarrativeEffect& e) {
         Hero(s).listed = {kHealth};
         e.type = Type::PlayerAttribute;
         e.oper = kSet;
         e.value_attribute = kHealth;
         // Set stores 60 whatever was there before. The amount is read from value_float, not from
         // value_int.
         e.value_float = 60;
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(Hero(s).attributes[kHealth], 60); }},
    {"PlayerAttributeAdds",
     [](GameScene& s, NarrativeEffect& e) {
         Hero(s).listed = {kEnergy};
         Hero(s).attributes[kEnergy] = 10;
         e.type = Type::PlayerAttribute;
         e.value_attribute = kEnergy;
         // The operator is left at its default, which adds: 10 + -4 = 6. A negative amount is how
         // an attribute is lowered.
         e.value_float = -4;
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(Hero(s).attributes[kEnergy], 6); }},
    {"GainXP", [](GameScene&, NarrativeEffect& e) { Set(e, Type::GainXP, 5); },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(Hero(s).xp, 5); }},
    {"GainItem",
     [](GameScene& s, NarrativeEffect& e) {
         Set(e, Type::GainItem, 2);
         e.value_data = s.item;
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(Hero(s).items[s.item.get()], 2); }},
    {"RemoveItem",
     [](GameScene& s, NarrativeEffect& e) {
         Hero(s).items[s.item.get()] = 3;
         // The amount to take is given as a positive number: 3 - 1 = 2.
         Set(e, Type::RemoveItem, 1);
         e.value_data = s.item;
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(Hero(s).items[s.item.get()], 2); }},
    {"GainGold",
     [](GameScene& s, NarrativeEffect& e) {
         Hero(s).gold = 30;
         Set(e, Type::GainGold, 12);
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(Hero(s).gold, 42); }},
    {"GainGoldNeverLeavesItBelowZero",
     [](GameScene& s, NarrativeEffect& e) {
         Hero(s).gold = 30;
         // 30 - 50 would be -20; the balance stops at 0, and the effect still takes what there is
         // instead of being refused.
         Set(e, Type::GainGold, -50);
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(Hero(s).gold, 0); }},
    {"GainGoldStopsAtTheLargestValue",
     [](GameScene& s, NarrativeEffect& e) {
         Hero(s).gold = 10;
         // 10 + INT_MAX does not fit in an int, so the sum must be limited before it can overflow.
         Set(e, Type::GainGold, INT_MAX);
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(Hero(s).gold, INT_MAX); }},
    {"OpenShopForThePlayer",
     [](GameScene& s, NarrativeEffect& e) {
         e.type = Type::OpenShop;
         // The log entry names both the keeper and the actor, so it shows that the triggering
         // actor reaches the game as the customer.
         e.value_object = &Prop(s, "Keeper");
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.game.log, Log{"shop Keeper for Player"}); }},
    {"NextDay", [](GameScene&, NarrativeEffect& e) { e.type = Type::NextDay; },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.game.log, Log{"next day"}); }},

    {"RollRandomValueOfOne",
     [](GameScene&, NarrativeEffect& e) {
         // value_int is the upper end of a range that begins at 1, so 1 leaves a single possible
         // result.
         Set(e, Type::RollRandomValue, 1);
         e.target_id = "d";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.manager->GetRandomValue("d"), 1); }},
    // A range below 1 holds the one value 1.
    {"RollRandomValueBelowOneGivesOne",
     [](GameScene&, NarrativeEffect& e) {
         Set(e, Type::RollRandomValue, -3);
         e.target_id = "d";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.manager->GetRandomValue("d"), 1); }},
    {"RollRandomValueUpToTheLargestValue",
     [](GameScene&, NarrativeEffect& e) {
         // An upper end made exclusive by adding 1 would overflow here. The result is random, so
         // the check can only ask that it is at least 1; an overflow could show up as a value
         // below that.
         Set(e, Type::RollRandomValue, INT_MAX);
         e.target_id = "d";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_GE(s.manager->GetRandomValue("d"), 1); }},

    {"CustomIntAddsToAnUnsetValue",
     [](GameScene&, NarrativeEffect& e) {
         // An unset value counts as 0, so 0 + 5 = 5.
         Set(e, Type::CustomInt, 5);
         e.target_id = "gates";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.record().GetCustomInt("gates"), 5); }},
    {"CustomIntSetZeroCreatesTheValue",
     [](GameScene&, NarrativeEffect& e) {
         // Reading an unset value also gives 0, so the check asks HasCustomInt too: setting 0 must
         // leave an entry behind.
         Set(e, Type::CustomInt, 0, kSet);
         e.target_id = "gates";
     },
     [](GameScene& s, NarrativeEffect&) {
         EXPECT_TRUE(s.record().HasCustomInt("gates"));
         EXPECT_EQ(s.record().GetCustomInt("gates"), 0);
     }},
    {"CustomIntWithBlankIdChangesNothing",
     [](GameScene&, NarrativeEffect& e) {
         Set(e, Type::CustomInt, 5);
         // Spaces alone are blank as well. The check counts all stored ints, so an entry under an
         // id made of spaces would be noticed.
         e.target_id = "  ";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.record().custom_values_int.Count(), 0u); }},
    {"CustomFloatAdds",
     [](GameScene& s, NarrativeEffect& e) {
         s.record().SetCustomFloat("speed", 1);
         e.type = Type::CustomFloat;
         e.target_id = "speed";
         // value_float is added to the stored 1, giving 1.5; the row below sets 0.25 and the old
         // value is gone.
         e.value_float = 0.5f;
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_FLOAT_EQ(s.record().GetCustomFloat("speed"), 1.5f); }},
    {"CustomFloatSets",
     [](GameScene& s, NarrativeEffect& e) {
         s.record().SetCustomFloat("speed", 1);
         e.type = Type::CustomFloat;
         e.oper = kSet;
         e.target_id = "speed";
         e.value_float = 0.25f;
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_FLOAT_EQ(s.record().GetCustomFloat("speed"), 0.25f); }},
    {"CustomStringSetsWhateverTheOperator",
     [](GameScene& s, NarrativeEffect& e) {
         s.record().SetCustomString("name", "Wren");
         e.type = Type::CustomString;
         e.target_id = "name";
         // The operator stays at its default, which adds for numbers. Text is replaced all the
         // same: the result is "Ash" and not the two names joined.
         e.value_string = "Ash";
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.record().GetCustomString("name"), "Ash"); }},

    {"CustomEffectRunsForThePlayer",
     [](GameScene&, NarrativeEffect& e) {
         e.type = Type::CustomEffect;
         e.value_custom = std::make_shared<Record>();
     },
     [](GameScene& s, NarrativeEffect& e) {
         // The cast is valid because this row's first callback put a Record there. One entry means
         // one run, made for the actor that was passed to Trigger.
         EXPECT_EQ(static_cast<const Record&>(*e.value_custom).runs, std::vector<Actor*>{s.player});
     }},
    {"CallFunctionInvokesItsCalls",
     [](GameScene& s, NarrativeEffect& e) {
         e.type = Type::CallFunction;
         e.callfunc_evt.AddListener([&s] { s.game.log.push_back("called"); });
     },
     [](GameScene& s, NarrativeEffect&) { EXPECT_EQ(s.game.log, Log{"called"}); }},
};

class NarrativeEffectCases : public ::testing::TestWithParam<EffectCase> {};

// The frame between Trigger and the check is part of the contract with the rows: a queued event
// starts in it, and an object to be destroyed is gone after it. The rows should therefore check
// the settled state, not the moment of the trigger.
TEST_P(NarrativeEffectCases, RunsForThePlayer) {
    GameScene scene;
    NarrativeEffect& effect = scene.world.CreateObject("Effect").AddComponent<NarrativeEffect>();
    GetParam().set(scene, effect);
    effect.Trigger(scene.player);
    scene.Frames();
    GetParam().check(scene, effect);
}

// Takes each instance's name from its row, so failures and filters show the case and not an index.
INSTANTIATE_TEST_SUITE_P(Types, NarrativeEffectCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without the game (a scene that runs none) its effects do nothing and the scene's part still
// runs; an actor without player character, or no actor, changes no player.
TEST(NarrativeEffectTest, WithoutTheGameOnlyTheScenesPartRuns) {
    GameScene scene;
    Hero(scene).gold = 30;
    NarrativeEffect& effect = scene.world.CreateObject("Effect").AddComponent<NarrativeEffect>();
    for (Type type : {Type::GainGold, Type::GainXP, Type::GainItem, Type::OpenShop}) {
        Set(effect, type, 5);
        // Each round sets both the item and the shop object, though no type needs both. The effect
        // then lacks nothing but a player character, and that must be the reason why nothing
        // happens.
        effect.value_data = scene.item;
        effect.value_object = &Prop(scene, "Keeper");
        effect.Trigger(scene.npc);
        effect.Trigger(nullptr);
    }
    // The player held 30 before the loop. Had an effect for the npc or for no actor fallen back to
    // the player, 5 gold or 5 experience would have been added.
    EXPECT_EQ(Hero(scene).gold, 30);
    EXPECT_EQ(Hero(scene).xp, 0);
    EXPECT_TRUE(scene.game.log.empty());

    // Now the actor is the real player and the game is what is absent, the other half of the test.
    SetGame(nullptr);
    for (Type type : {Type::NextDay, Type::GainGold, Type::Create, Type::PlayerAttribute}) {
        Set(effect, type, 5);
        effect.value_data = scene.craft;
        effect.target_id = "camp";
        effect.Trigger(scene.player);
    }
    platform::SceneObject& gate = Prop(scene, "Gate", false);
    // Showing an object is the scene's part, so the gate becomes active although there is no game
    // to record it.
    Set(effect, Type::Show, 0);
    effect.value_object = &gate;
    effect.Trigger(scene.player);
    EXPECT_TRUE(gate.activeSelf());
    // The effect still points to the gate. Without a game nothing can claim the object, so the
    // effect destroys it.
    Set(effect, Type::Destroy, 0);
    effect.Trigger(scene.player);
    scene.Frames();
    // Restored before the checks and the teardown. The empty log then shows that no request
    // reached the fake game while it was set aside.
    SetGame(&scene.game);
    EXPECT_EQ(CountNamed(scene, "Gate"), 0);
    EXPECT_EQ(Hero(scene).gold, 30);
    EXPECT_TRUE(scene.game.log.empty());
}

TEST(NarrativeEffectTest, RollRandomValueCoversItsRangeBothEndsIncluded) {
    GameScene scene;
    NarrativeEffect& effect = scene.world.CreateObject("Effect").AddComponent<NarrativeEffect>();
    Set(effect, Type::RollRandomValue, 6);
    effect.target_id = "d6";
    std::set<int> seen;
    // Each trigger rolls again under the same id. With even odds, 400 rolls miss a given number
    // with a chance of (5/6)^400, around 2 in 10^32, so the test does not fail by luck. Comparing
    // whole sets also catches a 0 or a 7.
    for (int i = 0; i < 400; ++i) {
        effect.Trigger(scene.player);
        seen.insert(scene.manager->GetRandomValue("d6"));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(NarrativeEffectTest, OnlyWaitsCountTowardsTheWait) {
    // Stands alone without object or scene, since the wait time depends on nothing but the
    // effect's own fields.
    NarrativeEffect effect;
    effect.value_float = 2.5f;
    effect.type = Type::Wait;
    EXPECT_EQ(effect.GetWaitTime(), 2.5f);
    // The 2.5 is still in value_float, but for this type it is an amount and not a duration, so
    // the wait is 0.
    effect.type = Type::CustomFloat;
    EXPECT_EQ(effect.GetWaitTime(), 0);
}

// Two waits of 1.5 s on a line without message hold it for 3 s before the next line shows.
TEST(NarrativeEffectTest, WaitsOfALineAddUp) {
    GameScene scene;
    platform::SceneObject& object = scene.EventObject("Pause");
    // A child of the event's object with effects and no message, so the line shows nothing and its
    // length comes from the waits alone.
    platform::SceneObject& silent = scene.world.CreateObject("Silent", &object);
    for (int i = 0; i < 2; ++i) {
        auto& wait = silent.AddComponent<NarrativeEffect>();
        wait.type = Type::Wait;
        wait.value_float = 1.5f;
    }
    scene.Line(object, "After");
    NarrativeEvent& event = scene.Finish(object, NarrativeEventType::Manual);
    event.Trigger(scene.player);
    // Stays 0 until the text appears, and the loop ends at the first frame that shows it. If it
    // never does, 0 fails the lower bound below.
    int shown_at = 0;
    for (int frame = 1; frame <= 50 && !shown_at; ++frame) {
        scene.Frames();
        if (scene.ShownText() == "After") shown_at = frame;
    }
    EXPECT_GT(shown_at, 30);   // 3 s of 0.1 s frames, after the frame that starts the event
    // Leaves five frames beyond the 30 of the two waits. A single wait, or two running side by
    // side, would take about 15 frames and fail the lower bound instead.
    EXPECT_LE(shown_at, 35);
}

// An effect that starts another event stops the running one; the effects after it still run,
// for the same actor.
TEST(NarrativeEffectTest, EffectsAfterAStartEventStillRun) {
    GameScene scene;
    NarrativeEvent& next = scene.Bare("Next");
    platform::SceneObject& object = scene.EventObject("First");
    // Added before the other two effects, so that those come after the one that stops their own
    // event.
    auto& start = object.AddComponent<NarrativeEffect>();
    start.type = Type::StartEvent;
    start.value_object = &next.gameObject();
    auto& count = object.AddComponent<NarrativeEffect>();
    // Adds 1 to an unset value, so the result also counts the runs: 1 means exactly once, and a
    // repeated run would give 2.
    Set(count, Type::CustomInt, 1);
    count.target_id = "after";
    auto& custom = object.AddComponent<NarrativeEffect>();
    custom.type = Type::CustomEffect;
    // Kept under its own type as well, because the runs are read from it at the end and the effect
    // knows it only as a custom effect.
    auto record = std::make_shared<Record>();
    custom.value_custom = record;
    NarrativeEvent& first = scene.Finish(object, NarrativeEventType::Manual);
    // Started by the npc and not by the player, so a lost actor or a fallback to the player would
    // show in the last triggerer and in the recorded runs.
    first.TriggerImmediately(scene.npc);
    scene.Frames(3);
    EXPECT_EQ(next.GetTriggerCount(), 1);
    EXPECT_EQ(next.GetLastTriggerer(), scene.npc);
    EXPECT_EQ(scene.record().GetCustomInt("after"), 1);
    EXPECT_EQ(record->runs, std::vector<Actor*>{scene.npc});
}

}  // namespace
}  // namespace Talemoot
