/*
 * Keeps loose items in the world in step with the player's save: it creates and restores them,
 * offers them to inventories, and removes object and record together. Create writes a record and
 * then builds the object through Place; Spawn goes the other way, from a saved record to an
 * object. Use or nearness hands the inventory a GroundItem, whose Take leads back to TakeItem.
 * Taking, spoiling and eating the last unit end in DestroyItem, where the gone flag lets only the
 * first call through. RegisterKind must run once for the crafted-kind slots, world restore and
 * spoiling to reach this code.
 */
#include "tillora/world/items/Item.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/game/WorldRestore.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/GameEvents.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/core/seams/WorldItem.h"
#include "tillora/world/objects/CraftedKinds.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Vector3;

// Raw pointers that own nothing. Awake adds an item and Unlist removes it as soon as it is gone,
// ahead of the object's own end, so the queries below stop finding a taken item at once.
std::vector<Item*> Item::item_list;

namespace {

const ItemData* AsItem(const CraftData& data) { return data.GetItem(); }

// The registry's own handle of a loaded definition; one made outside the registry is held
// without being owned (data assets live for the whole run).
AssetRef<ItemData> RefOf(const ItemData& data) {
    // Compared by address, not by id: a separate definition that shares an id with a registered
    // one must not be swapped for it.
    for (const AssetRef<ItemData>& ref : ItemData::GetAll()) {
        if (ref.get() == &data) return ref;
    }
    // An empty owner paired with the address: the handle points at the definition but never frees
    // it.
    return AssetRef<ItemData>(std::shared_ptr<void>(), &data);
}

// The nearest hit straight down from `origin` within `length` that is not one of `own`.
bool GroundBelow(const Vector3& origin, float length, const std::vector<platform::Collider*>& own, float& dist) {
    // The first foreign hit is returned, so "nearest" rests on RaycastAll giving its hits in order
    // of distance.
    for (const platform::RaycastHit& hit : platform::Physics::RaycastAll(origin, Vector3::down, length,
                                                                         platform::Physics::AllLayers,
                                                                         platform::QueryTriggerInteraction::Ignore)) {
        // The ray starts above the item and can meet the item's own colliders first; a single-hit
        // cast would stop there and report the item as its own ground.
        if (std::find(own.begin(), own.end(), hit.collider) != own.end()) continue;
        dist = hit.distance;
        return true;
    }
    return false;
}

// An item on the ground as a player's inventory picks it up: it holds the item by a handle, so
// that a pick-up that ends after the item went takes nothing.
class GroundItem : public WorldItem {
public:
    explicit GroundItem(Item& item) : item_(&item) {}

    bool Exists() const override {
        // Both tests count: the handle may still resolve after DestroyItem has marked the item,
        // until the object itself is removed.
        const Item* item = item_.get();
        return item && !item->IsGone();
    }
    const ItemData* Data() const override { return Exists() ? item_->data.get() : nullptr; }
    int Quantity() const override { return Exists() ? item_->quantity : 0; }
    std::string UID() const override { return Exists() ? item_->GetUID() : std::string(); }
    Vector3 Position() const override { return Exists() ? item_->transform().position() : Vector3::zero; }
    void Take() override {
        if (Exists()) item_->TakeItem();
    }

private:
    platform::Ref<Item> item_;
};

}  // namespace

// ---- lifecycle

void Item::Awake() {
    Craftable::Awake();
    if (!listed) item_list.push_back(this);
    listed = true;
    selectable = GetComponent<Selectable>();
    unique_id = GetComponent<UniqueID>();
    // The listener captures the raw `this` beside a weak tie. OnDestroy resets `hooked`, so a
    // later call finds the tie expired and leaves the pointer alone.
    std::weak_ptr<bool> alive = hooked;
    if (Selectable* s = selectable.get()) {
        s->onUse.AddListener([this, alive](PlayerCharacterServices& character) {
            if (!alive.expired()) OnUse(character);
        });
    }
}

void Item::Start() {
    const PlayerData* save = PlayerData::Get();
    const std::string uid = GetUID();
    // The scene brings its own items back at each load, so a removal saved by DestroyItem is
    // applied here. Spawned items skip this, since they return only through their record.
    if (!was_spawned && save && !uid.empty() && save->IsObjectRemoved(uid)) {
        // Done by hand rather than through DestroyItem, which would raise onDestroy and record the
        // same removal again.
        gone = true;
        Unlist();
        world().Destroy(gameObject());
        return;
    }
    float dist = 0;
    // `dist` is signed: 1.5 moves the item down by 1.5, -2 lifts it by 2. With no ground found it
    // is 0 and the item stays where it is.
    if (snap_to_ground && !DetectGrounded(dist)) transform().SetPosition(transform().position() + Vector3::down * dist);
}

void Item::Update() {
    if (gone) return;
    const TheGame* game = TheGame::Get();
    if (game && game->IsPaused()) return;
    const Selectable* s = selectable.get();
    // Wear is read from the dropped-item record, which only run-time items keep; an inactive
    // selectable puts the check off.
    if (was_spawned && s && s->IsActive()) {
        auto record = SaveData();
        if (record && data && data->HasDurability() && record->durability <= 0) {
            // Unlike SpoilItem, this leaves no container behind.
            DestroyItem();
            return;
        }
    }
    if (auto_collect_range > 0.1f) {
        // A negative id means that no player is near enough. The offer is repeated each unpaused
        // frame until the item is gone.
        const int player_id = NearestPlayerId(transform().position(), auto_collect_range);
        if (PlayerInventoryServices* inventory = player_id >= 0 ? PlayerInventories().Get(player_id) : nullptr)
            inventory->AutoTakeItem(AsWorldItem());
    }
}

// Also runs when the object ends without being taken. Nothing is written to the save here, so a
// drop keeps its record and can be restored later.
void Item::OnDestroy() {
    Craftable::OnDestroy();
    hooked.reset();
    Unlist();
}

// The flag makes a second call harmless: DestroyItem unlists first, and OnDestroy comes through
// here again.
void Item::Unlist() {
    if (listed) std::erase(item_list, this);
    listed = false;
}

// ---- creation

Item* Item::Create(const ItemData& data, const Vector3& pos, int quantity) {
    return Create(data, pos, quantity, data.durability, "");
}

Item* Item::Create(const ItemData& data, const Vector3& pos, int quantity, float durability, const std::string& uid) {
    // An item that stands for nothing, or that nothing could show, would come back empty at every load.
    if (quantity <= 0 || !data.CanBeDropped()) return nullptr;
    // The record comes before the object because the object must carry the record's uid, whether
    // given or newly made. Without a save the item still appears, under the uid passed in.
    PlayerData* save = PlayerData::Get();
    std::string record_uid = uid;
    if (save) {
        const std::string scene = SceneNav::GetCurrentScene();
        auto record = uid.empty() ? save->AddDroppedItem(data.id, scene, Vector3Data(pos), quantity, durability)
                                  : save->AddDroppedItem(data.id, scene, Vector3Data(pos), quantity, durability, uid);
        record_uid = record->uid;
    }
    Item* item = Place(data, pos, record_uid, quantity, nullptr);
    // No object came of it, so the record just made is taken back; otherwise the save would hold
    // an item that is not in the world.
    if (!item && save) save->RemoveDroppedItem(record_uid);
    return item;
}

Item* Item::Spawn(const std::string& uid, platform::SceneObject* parent) {
    PlayerData* save = PlayerData::Get();
    auto record = save ? save->GetDroppedItem(uid) : nullptr;
    if (!record || record->scene != SceneNav::GetCurrentScene()) return nullptr;
    // A saved quantity of nothing is no item: the record is dropped rather than re-created.
    if (record->quantity <= 0) {
        save->RemoveDroppedItem(uid);
        return nullptr;
    }
    const ItemData* data = ItemData::Get(record->item_id);
    // The record stays here, unlike above: an unknown or undroppable definition only skips the
    // item this time.
    if (!data || !data->CanBeDropped()) return nullptr;
    return Place(*data, record->pos.ToVector3(), uid, record->quantity, parent);
}

Item* Item::Place(const ItemData& data, const Vector3& pos, const std::string& uid, int quantity,
                  platform::SceneObject* parent) {
    platform::World* world = platform::World::CurrentOrNull();
    if (!world) return nullptr;
    // Dereferenced without a test, so a caller must ask CanBeDropped first, as Create and Spawn
    // do.
    const platform::Template& tpl = *data.item_prefab;
    platform::SceneObject& object = world->Instantiate(tpl, pos, tpl.root.localRotation, parent);
    Item* item = object.GetComponent<Item>();
    if (!item) {
        world->Destroy(object);
        return nullptr;
    }
    // These fields must be set before Start, which reads `was_spawned`. The uid step in turn needs
    // Awake to have run during Instantiate, since Awake fills `unique_id`.
    item->data = RefOf(data);
    item->was_spawned = true;
    item->quantity = quantity;
    if (UniqueID* id = item->unique_id.get()) id->SetUID(uid);
    return item;
}

// ---- taking and leaving

void Item::OnUse(PlayerCharacterServices& character) {
    if (gone) return;
    if (PlayerInventoryServices* inventory = PlayerInventories().Get(ActionRules::PlayerIdOf(character)))
        inventory->TakeItem(AsWorldItem());
}

std::shared_ptr<WorldItem> Item::AsWorldItem() { return std::make_shared<GroundItem>(*this); }

void Item::TakeItem() {
    if (gone) return;
    // Read now because the effect is made after DestroyItem.
    const Vector3 pos = transform().position();
    // Raised while the item is still listed and its record exists. A listener that destroys the
    // item itself is harmless, as DestroyItem then returns at once.
    onTake.Invoke();
    DestroyItem();
    if (take_audio) {
        if (AudioServices* audio = Audio()) audio->PlaySFX("item", take_audio, 0.8f, true);
    }
    if (take_fx) world().Instantiate(*take_fx, pos, platform::Quaternion::identity);
}

void Item::SpoilItem() {
    if (gone) return;
    // The container takes over place and quantity under a new record: 5 spoilt units leave 5
    // containers.
    if (data && data->container_data) Create(*data->container_data, transform().position(), quantity);
    DestroyItem();
}

void Item::EatItem() {
    if (gone) return;
    quantity -= 1;
    // Member and record move together: from 3 both become 2; from 1 both reach 0 and the item
    // goes. Without a record only the member changes.
    if (auto record = SaveData()) record->quantity = quantity;
    if (quantity <= 0) DestroyItem();
}

void Item::DestroyItem() {
    if (gone) return;
    // Set before anything else, because onDestroy listeners may call back in, and the test above
    // then stops a second removal.
    gone = true;
    PlayerData* save = PlayerData::Get();
    const std::string uid = GetUID();
    if (save && !uid.empty()) {
        // A drop is forgotten by deleting its record. A scene item has none, so its uid joins the
        // removed objects that Start looks up.
        if (was_spawned) {
            save->RemoveDroppedItem(uid);
        } else {
            save->RemoveObject(uid);
        }
    }
    Unlist();
    onDestroy.Invoke();
    world().Destroy(gameObject());
}

bool Item::DestroyAsKind() {
    DestroyItem();
    return true;
}

// ---- ground

bool Item::DetectGrounded(float& dist) const {
    const Vector3 pos = transform().position();
    const std::vector<platform::Collider*> own = GetComponentsInChildren<platform::Collider>(true);
    float below = 0;
    // The ray starts 0.5 above the pivot and reaches 20 below it, so ground slightly above the
    // pivot is still met. With ground 2 below, `below` is 2.5, `dist` is 2 and the answer is
    // false. A hit at 0.2 gives -0.3 but counts as grounded, so Start leaves the item alone.
    const bool hit_a = GroundBelow(pos + Vector3::up * 0.5f, 20.5f, own, below);
    const bool grounded = hit_a && below <= 0.6f;
    float above = 0;
    if (hit_a) {
        dist = below - 0.5f;
    } else if (GroundBelow(pos + Vector3::up * 5.0f, 5.1f, own, above)) {
        dist = above - 5.0f;
    } else {
        dist = 0;
    }
    return grounded;
}

// ---- state

std::string Item::GetUID() const {
    const UniqueID* id = unique_id.get();
    return id ? id->unique_id : std::string();
}

std::shared_ptr<DroppedItemData> Item::SaveData() const {
    const PlayerData* save = PlayerData::Get();
    const std::string uid = GetUID();
    return save && !uid.empty() ? save->GetDroppedItem(uid) : nullptr;
}

bool Item::HasGroup(const GroupData* group) const {
    if (data && data->HasGroup(group)) return true;
    const Selectable* s = selectable.get();
    return s && s->HasGroup(group);
}

// ---- queries

Item* Item::GetNearest(const Vector3& pos, float range) {
    Item* best = nullptr;
    // The bound shrinks to the best distance so far. Being strict, it leaves out an item exactly
    // at `range` and keeps the first of two equally near ones.
    float bound = range;
    for (Item* item : item_list) {
        const float d = Vector3::Distance(item->transform().position(), pos);
        if (d < bound) {
            bound = d;
            best = item;
        }
    }
    return best;
}

int Item::CountInRange(const Vector3& pos, float range) {
    return static_cast<int>(std::count_if(item_list.begin(), item_list.end(), [&](const Item* item) {
        return Vector3::Distance(item->transform().position(), pos) < range;
    }));
}

int Item::CountInRange(const ItemData& data, const Vector3& pos, float range) {
    return static_cast<int>(std::count_if(item_list.begin(), item_list.end(), [&](const Item* item) {
        // Kinds match by id, so a definition held outside the registry counts as well.
        return item->data && item->data->id == data.id && Vector3::Distance(item->transform().position(), pos) < range;
    }));
}

Item* Item::GetByUID(const std::string& uid) {
    // Items without a uid report an empty string, and one of them would otherwise pass as a match.
    if (uid.empty()) return nullptr;
    auto it = std::find_if(item_list.begin(), item_list.end(), [&uid](const Item* item) { return item->GetUID() == uid; });
    return it == item_list.end() ? nullptr : *it;
}

std::vector<Item*> Item::GetAllOf(const ItemData& data) {
    // A list of its own, so a caller may destroy items while walking it; doing that on `item_list`
    // would shift the entries underfoot.
    std::vector<Item*> out;
    for (Item* item : item_list) {
        if (item->data && item->data->id == data.id) out.push_back(item);
    }
    return out;
}

// ---- the items' place in the world

void Item::OnSpoiled(const std::string& uid) {
    if (Item* item = GetByUID(uid)) item->SpoilItem();
}

void Item::RegisterKind() {
    CraftedKinds::create_item = [](const ItemData& data, const Vector3& pos, int quantity, float durability,
                                   const std::string& uid) -> platform::SceneObject* {
        // A negative durability asks for the definition's own; 0 is passed on as it is.
        Item* item = Create(data, pos, quantity, durability < 0 ? data.durability : durability, uid);
        return item ? &item->gameObject() : nullptr;
    };
    CraftedKinds::items.count_in_range = [](const CraftData& data, const Vector3& pos, float range) {
        const ItemData* item = AsItem(data);
        return item ? CountInRange(*item, pos, range) : 0;
    };
    CraftedKinds::items.get_all_of = [](const CraftData& data) {
        std::vector<platform::SceneObject*> out;
        if (const ItemData* item = AsItem(data)) {
            for (Item* i : GetAllOf(*item)) out.push_back(&i->gameObject());
        }
        return out;
    };
    WorldRestore::Add("DroppedItems", RestoreOrder::DroppedItems, [](const WorldRestore::Context& context) {
        // Uids are gathered first because Spawn drops records with no quantity, which would change
        // the map while it is being walked.
        std::vector<std::string> uids;
        for (const auto& [uid, record] : context.data.dropped_items) {
            if (record && record->scene == context.scene) uids.push_back(uid);
        }
        for (const std::string& uid : uids) Spawn(uid, &context.parent);
    });
    // The clock raises the event every frame until the record goes; spoiling removes it, and an
    // item that is gone is off the list: one spoiling per item.
    static bool listening = false;
    // The flag keeps a repeated registration from adding a second listener.
    if (!listening) GameEvents::DroppedItemSpoiled().AddListener(OnSpoiled);
    listening = true;
}

}  // namespace Tillora
