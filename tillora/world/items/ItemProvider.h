#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/seams/ItemProviderServices.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

class UniqueID;

// A source holding a small count of items that regrows over game time (a fishing spot, a well, a
// bush): each use takes one and gives a random item of its pool. Its count is saved under its uid.
class ItemProvider : public platform::Behaviour, public ItemProviderServices {
public:
    float item_spawn_time = 2;   // game hours for one item to regrow
    int item_max = 3;
    std::vector<AssetRef<ItemData>> items;   // the pool
    bool auto_take = true;                   // using the selectable takes one
    std::vector<platform::Ref<platform::SceneObject>> item_models;   // model i shows while i < count
    Sound take_sound;                        // may be missing
    platform::Ref<UniqueID> unique_id;

    int nb_item = 1;
    float item_progress = 0;   // game hours gathered towards the next item

    void OnUse(PlayerCharacterServices& player);
    void RemoveItem() override;   // one less, never below 0; saved
    void GainItem(PlayerCharacterServices& player, int quantity) override;
    void PlayTakeSound();

    bool HasItem() const { return nb_item > 0; }
    int GetNbItem() const { return nb_item; }
    std::string GetAmountUID() const;   // empty without a uid: nothing is saved then

    int NbItem() const override { return nb_item; }
    platform::Vector3 Position() const override { return transform().position(); }
    platform::Component& ProviderComponent() override { return *this; }

    static void Declare(platform::Declaration<ItemProvider>& d) {
        d.Field("item_spawn_time", &ItemProvider::item_spawn_time)
            .Field("item_max", &ItemProvider::item_max)
            .Field("items", &ItemProvider::items)
            .Field("auto_take", &ItemProvider::auto_take)
            .Field("item_models", &ItemProvider::item_models)
            .Field("take_sound", &ItemProvider::take_sound)
            .Field("nb_item", &ItemProvider::nb_item);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SaveCount();
    void ShowModels();

    std::shared_ptr<bool> hooked = std::make_shared<bool>(true);   // the listeners' tie to this component
};

}  // namespace Tillora
