#pragma once
#include "talemoot/narrative/seams/NarrativeGame.h"

namespace Tillora {
class PlayerCharacter;
}

namespace Talemoot {

// The narrative's conditions and effects played on the Tillora game: its save data's calendar,
// the player character on the actor's object (attributes, items, gold, crafts, kills), its shop
// keepers and its world objects.
class TilloraGame : public NarrativeGame {
public:
    std::optional<int> Day() const override;
    std::optional<float> DayTime() const override;

    float GetAttributeValue(platform::SceneObject& player, int attribute) override;
    void SetAttribute(platform::SceneObject& player, int attribute, float value) override;
    void AddAttribute(platform::SceneObject& player, int attribute, float value) override;
    void GainXP(platform::SceneObject& player, int xp) override;
    int CountItem(platform::SceneObject& player, const platform::DataAsset& item) override;
    void GainItem(platform::SceneObject& player, const platform::DataAsset& item, int quantity) override;
    void RemoveItem(platform::SceneObject& player, const platform::DataAsset& item, int quantity) override;
    int CountCrafted(platform::SceneObject& player, const platform::DataAsset& craft) override;
    int CountKilled(platform::SceneObject& player, const platform::DataAsset& craft) override;
    int GetGold(platform::SceneObject& player) override;
    void SetGold(platform::SceneObject& player, int gold) override;
    void OpenShop(platform::SceneObject& keeper, platform::SceneObject& player) override;

    void Show(platform::SceneObject& object) override;
    void Hide(platform::SceneObject& object) override;
    bool Destroy(platform::SceneObject& object) override;
    void Create(const platform::DataAsset& craft, const platform::Vector3& position) override;
    void NextDay() override;

private:
    static Tillora::PlayerCharacter* Character(platform::SceneObject& player);
};

}  // namespace Talemoot
