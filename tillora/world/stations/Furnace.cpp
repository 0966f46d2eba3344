/*
 * Runs one batch at a time, from PutItem through the timer in Update to FinishItem, which drops
 * the product and returns to idle. `current_item` is the state the rest hangs on: Update, the
 * active look and further puts all test it for null. Timer, duration, quantity and product go into
 * the save under keys made from the uid, and Start rebuilds the batch from them, so Awake must
 * have found the uid first.
 */
#include "tillora/world/stations/Furnace.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/ActionProgressDisplay.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/items/Item.h"
#include "tillora/world/selectable/Selectable.h"
#include "tillora/world/stations/StationRules.h"

namespace Tillora {

std::vector<Furnace*> Furnace::furnace_list;

namespace {
constexpr float kMinProgressDuration = 0.1f;   // shorter batches show no fill bar
constexpr float kHearingDistance = 10;
}  // namespace

void Furnace::Awake() {
    if (!listed) furnace_list.push_back(this);
    listed = true;
    select = GetComponent<Selectable>();
    unique_id = GetComponent<UniqueID>();
    animator = gameObject().GetComponentInChildren<platform::Animator>(true);
}

void Furnace::Start() {
    if (!HasUID()) {
        // One being placed gets its uid when built.
        const Buildable* b = GetComponent<Buildable>();
        if (!b || !b->IsBuilding()) StationRules::LogMissingUID("furnace");
        return;
    }
    const PlayerData* save = PlayerData::Get();
    if (!save) return;
    const ItemData* product = ItemData::Get(save->GetCustomString(GetItemUID()));
    // The save is outside input: a batch of no product is not re-created.
    const int quantity = save->GetCustomInt(GetQuantityUID());
    if (!product || quantity < 1) return;
    timer = save->GetCustomFloat(GetTimerUID());
    duration = save->GetCustomFloat(GetDurationUID());
    current_quantity = quantity;
    current_item = product;
    // The bar itself is not saved. It is made only after timer and duration are restored, because
    // its first position is worked out from both.
    if (duration > kMinProgressDuration) ShowProgress();
}

void Furnace::OnDestroy() {
    if (listed) std::erase(furnace_list, this);
    listed = false;
}

int Furnace::PutItem(const ItemData& item, const ItemData& create, float batch_duration, int quantity) {
    // The test is on the product, not the ingredient: two different items that make the same
    // product can share a batch.
    if (current_item && current_item != &create) return 0;
    if (quantity < 1 || current_quantity >= quantity_max) return 0;
    prev_item = &item;
    current_item = &create;
    // The new duration replaces the old one for the whole batch, including what was loaded
    // earlier.
    duration = batch_duration;
    timer = 0;   // more items start the batch's time again
    // With quantity_max 4, 3 already loaded and 2 offered, min(1, 2) accepts 1. The guard above
    // keeps this at 1 or more.
    const int accepted = std::min(quantity_max - current_quantity, quantity);
    current_quantity += accepted;
    if (PlayerData* save = PlayerData::Get(); save && HasUID()) {
        save->SetCustomFloat(GetTimerUID(), timer);
        save->SetCustomFloat(GetDurationUID(), duration);
        save->SetCustomInt(GetQuantityUID(), current_quantity);
        save->SetCustomString(GetItemUID(), create.id);
    }
    if (duration > kMinProgressDuration) ShowProgress();
    Play(put_audio);
    return accepted;
}

void Furnace::Update() {
    const TheGame* game = TheGame::Get();
    if (!game || game->IsPaused() || !current_item) return;
    timer += game->GetGameTimeSpeedPerSec() * platform::Time::deltaTime();
    // Written every unpaused frame, so a load resumes the batch where it stood instead of at its
    // start.
    if (PlayerData* save = PlayerData::Get(); save && HasUID()) save->SetCustomFloat(GetTimerUID(), timer);
    // The quantity does not lengthen the batch: with a duration of 2, one piece or five are
    // finished together on the first frame whose timer is above 2.
    if (timer > duration) {
        FinishItem();   // it removed the display and set the idle look
        return;
    }
    if (ActionProgressDisplay* display = GetProgress()) display->SetProgress(timer / duration);
    ShowActive();
}

void Furnace::FinishItem() {
    if (!current_item) return;
    const platform::SceneObject* spawn = spawn_point.get();
    const platform::Vector3 pos = spawn ? spawn->transform().position() : transform().position();
    // The product has to be created before the lines below clear the item and quantity it is made
    // from.
    Item::Create(*current_item, pos, current_quantity);
    prev_item = nullptr;
    current_item = nullptr;
    current_quantity = 0;
    timer = 0;
    // Without these removals Start would find the finished batch again after a load and make its
    // product a second time.
    if (PlayerData* save = PlayerData::Get(); save && HasUID()) {
        save->RemoveCustomFloat(GetTimerUID());
        save->RemoveCustomFloat(GetDurationUID());
        save->RemoveCustomInt(GetQuantityUID());
        save->RemoveCustomString(GetItemUID());
    }
    // Called after the clear, when HasItem already answers false, so the effect is hidden and the
    // animator leaves its active state.
    ShowActive();
    RemoveProgress();
    Play(finish_audio);
}

// One display per batch: a put into a running batch replaces the bar rather than stacking a
// frozen one under the furnace.
void Furnace::ShowProgress() {
    RemoveProgress();
    if (!progress_prefab) return;
    platform::SceneObject& bar = world().Instantiate(*progress_prefab, &gameObject());
    progress = platform::Ref<platform::SceneObject>(&bar);
    // A resumed batch starts its bar partly filled: a timer of 1.5 with a duration of 3 gives 0.5.
    if (ActionProgressDisplay* display = GetProgress()) display->SetProgress(duration > 0 ? timer / duration : 0);
}

void Furnace::RemoveProgress() {
    // A found display is asked to take itself down; a bar without one is destroyed directly. The
    // reference is cleared in both cases, so calling this with no bar shown does nothing.
    if (ActionProgressDisplay* display = GetProgress()) display->Remove();
    else if (platform::SceneObject* bar = progress.get()) world().Destroy(*bar);
    progress = platform::Ref<platform::SceneObject>();
}

ActionProgressDisplay* Furnace::GetProgress() const { return FindActionProgress(progress); }

void Furnace::ShowActive() {
    StationRules::Show(active_fx.get(), HasItem());
    if (platform::Animator* a = animator.get()) a->SetBool("Active", HasItem());
}

void Furnace::Play(const Sound& clip) const {
    const Selectable* s = select.get();
    // The selectable supplies the camera test, so a furnace without one stays silent.
    if (!clip || !s || !s->IsNearCamera(kHearingDistance)) return;
    if (AudioServices* audio = Audio()) audio->PlaySFX("furnace", clip, 0.8f, true);
}

bool Furnace::HasUID() const {
    const UniqueID* id = unique_id.get();
    return id && id->HasUID();
}

std::string Furnace::GetUID() const {
    const UniqueID* id = unique_id.get();
    return id ? id->unique_id : std::string();
}

// A uid of "a1" gives "a1_timer". Code that saves or loads checks HasUID first, since without a
// uid the four keys would all be the same empty string.
std::string Furnace::Key(const char* suffix) const { return HasUID() ? GetUID() + suffix : std::string(); }
std::string Furnace::GetItemUID() const { return Key("_item"); }
std::string Furnace::GetTimerUID() const { return Key("_timer"); }
std::string Furnace::GetDurationUID() const { return Key("_duration"); }
std::string Furnace::GetQuantityUID() const { return Key("_quantity"); }

Furnace* Furnace::GetNearestInRange(const platform::Vector3& pos, float range) {
    return StationRules::Nearest(furnace_list, pos, range);
}

}  // namespace Tillora
