#pragma once
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/world/animals/WanderBehavior.h"

namespace Tillora {

class AnimalFood;
class Character;
class Destructible;
class PlayerCharacterServices;
class Selectable;
class SelectableServices;

enum class LivestockState { Wander = 0, MoveTo = 10, FindFood = 20, Eat = 25, Dead = 50 };
enum class LivestockProduceType {
    DropFloor = 0,       // the product is created on the ground
    CollectAction = 10,  // the product waits on the animal until a player collects it
};

inline platform::EnumNameTable<LivestockState> EnumNames(LivestockState) {
    return {{"Wander", LivestockState::Wander}, {"MoveTo", LivestockState::MoveTo}, {"FindFood", LivestockState::FindFood},
            {"Eat", LivestockState::Eat}, {"Dead", LivestockState::Dead}};
}
inline platform::EnumNameTable<LivestockProduceType> EnumNames(LivestockProduceType) {
    return {{"DropFloor", LivestockProduceType::DropFloor}, {"CollectAction", LivestockProduceType::CollectAction}};
}

// A farm animal steering its character: it wanders round its home, eats food of its group when
// hungry, and after enough meals and time grows into another animal or produces an item. Its
// clocks, meals and waiting products are custom values of the save under the character's uid,
// kept as stamps of game time, so an animal that slept or stood in another scene catches up.
class AnimalLivestock : public platform::Behaviour {
public:
    WanderBehavior wander = WanderBehavior::WanderNear;
    float wander_range = 10;
    float wander_interval = 10;        // real seconds between wander targets
    float detect_range = 5;            // how far it looks for food
    TimeType time_type = TimeType::GameHours;   // unit of the three durations below
    bool eat = true;
    AssetRef<GroupData> eat_food_group;   // may be none: any food
    float eat_range = 1;
    float eat_interval_time = 12;
    AssetRef<ItemData> item_produce;   // may be none: no product
    LivestockProduceType item_collect_type = LivestockProduceType::DropFloor;
    int item_eat_count = 1;
    float item_produce_time = 24;
    int item_max = 1;                  // products per animal within item_max_range
    float item_max_range = 10;
    AssetRef<CharacterData> grow_to;   // may be none: no growth
    int grow_eat_count = 4;
    float grow_time = 48;

    platform::EventList<> onAttack;
    platform::EventList<> onDamaged;
    platform::EventList<> onDeath;

    // ---- run-time state
    LivestockState state = LivestockState::Wander;
    float state_timer = 99;            // real seconds in the state
    float find_timer = 0;              // real seconds since the last abandoned food search
    float update_timer = 0;            // real seconds towards the next slow tick
    platform::Ref<Character> character;
    platform::Ref<Selectable> selectable;
    platform::Ref<Destructible> destruct;
    platform::Ref<platform::Animator> animator;   // may be missing
    platform::Vector3 start_pos;
    platform::Ref<AnimalFood> target_food;
    platform::Vector3 wander_target;
    bool is_running = false;
    bool is_active = false;
    float last_eat_time = 0;
    float last_grow_time = 0;

    void MoveToTarget(const platform::Vector3& pos, bool run);
    void StopAction();
    void ChangeState(LivestockState value);
    void StartEat();
    void FinishEat(AnimalFood* food);
    void StopFindFood();
    void Grow();
    void ProduceItem();
    // One waiting product to the player; it does not test the inventory's room.
    void CollectProduct(PlayerCharacterServices& player);
    bool HasProduct() const { return GetProductCount() > 0; }
    int GetProductCount() const;
    int GetEatCount() const;
    void ResetEatTime();
    void ResetGrowTime();
    bool EatTimeFinished() const;
    bool GrowTimeFinished() const;
    bool ProduceTimeFinished() const;
    void FindWanderTarget();
    bool IsHungry() const { return eat && EatTimeFinished(); }
    bool IsMoving() const;
    bool IsRunning() const { return IsMoving() && is_running; }
    bool IsActive() const { return is_active; }
    bool IsDead() const;
    bool HasUID() const { return !GetUID().empty(); }
    std::string GetUID() const;
    std::string GetSubUID(const std::string& tag) const;

    void OnDamaged();
    void OnDeath();
    void OnAttack();

    // The animal of a used object; none for any other object.
    static AnimalLivestock* Of(SelectableServices* select);

    static void Declare(platform::Declaration<AnimalLivestock>& d);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SlowUpdate();
    bool ClockFinished(const std::string& tag, float duration) const;
    void Trigger(const std::string& name);

    std::shared_ptr<bool> hooked = std::make_shared<bool>(true);   // the listeners' tie to this component
};

}  // namespace Tillora
