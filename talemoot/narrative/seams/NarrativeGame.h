#pragma once
#include <optional>

#include "platform/content/DataAsset.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

namespace Talemoot {

// What conditions and effects ask of the game the narrative runs in: its calendar, the player
// character on an actor's object, and the world objects it owns. A bridge to the game registers
// an implementation; without one the calendar tests fail, player measures read 0 and the game's
// part of an effect does nothing.
//
// `player` is the object of the triggering actor: every call answers 0 or does nothing when no
// player character sits on it. Definitions (items, crafts) come as the narrative's data assets;
// one of another kind than the call needs counts as missing. Attributes are the game's attribute
// numbers.
class NarrativeGame {
public:
    virtual ~NarrativeGame() = default;

    // ---- the current save data; none when no game data is loaded
    virtual std::optional<int> Day() const = 0;          // from 1
    virtual std::optional<float> DayTime() const = 0;    // hours, 0 to below 24

    // ---- the player character
    // The stored value, whether the player's attribute list holds the attribute or not.
    virtual float GetAttributeValue(platform::SceneObject& player, int attribute) = 0;
    // Only for attributes the player's list holds (the others change nothing), clamped to 0 and
    // the attribute's maximum.
    virtual void SetAttribute(platform::SceneObject& player, int attribute, float value) = 0;
    virtual void AddAttribute(platform::SceneObject& player, int attribute, float value) = 0;
    virtual void GainXP(platform::SceneObject& player, int xp) = 0;
    virtual int CountItem(platform::SceneObject& player, const platform::DataAsset& item) = 0;
    // Given from no world item, flying from the player's own position.
    virtual void GainItem(platform::SceneObject& player, const platform::DataAsset& item, int quantity) = 0;
    // Consumed as when used: an item with a container gives the empty container back.
    virtual void RemoveItem(platform::SceneObject& player, const platform::DataAsset& item, int quantity) = 0;
    virtual int CountCrafted(platform::SceneObject& player, const platform::DataAsset& craft) = 0;
    virtual int CountKilled(platform::SceneObject& player, const platform::DataAsset& craft) = 0;
    virtual int GetGold(platform::SceneObject& player) = 0;
    virtual void SetGold(platform::SceneObject& player, int gold) = 0;
    // When `keeper` is a shop keeper.
    virtual void OpenShop(platform::SceneObject& keeper, platform::SceneObject& player) = 0;

    // ---- world objects
    // Records a saved object as shown or hidden; the caller then (de)activates the object.
    virtual void Show(platform::SceneObject& object) = 0;
    virtual void Hide(platform::SceneObject& object) = 0;
    // Removes a world object the way the game does (killed with its loot, picked away, cleared);
    // false when nothing of the game acted on it, so that the caller destroys the object itself.
    virtual bool Destroy(platform::SceneObject& object) = 0;
    // The world object of a craft definition at that position.
    virtual void Create(const platform::DataAsset& craft, const platform::Vector3& position) = 0;
    // Ends the day (a transition already under way ignores it).
    virtual void NextDay() = 0;
};

NarrativeGame* Game();   // null while no bridge is registered
void SetGame(NarrativeGame* game);

}  // namespace Talemoot
