#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactHandlers.h"
#include "shop/stack/CustomStack.h"
#include "shop/station/DataUnit.h"
#include "shop/stack/StackType.h"

namespace platform {
template <class T>
class Declaration;
class Animator;
class SceneObject;
}  // namespace platform

class ClothesProducerStorage;
class Data;
class GridSystem;
class StackableObject;
class WoolPack;

// A clothes machine with its input shelf: takes wool packs from the player, feeds them in one
// at a time, and its "Produce" animation, ending in EndProduce, makes one garment per pack on
// the output shelf.
//
// "woolCount" counts the packs on the shelf and the one inside the machine: a pack is counted
// down only when its garment is made, so a quit in the middle of a cycle loses nothing; the
// restore puts that pack back in the machine (on the shelf, or straight into the machine when
// the shelf is full) and the cycle runs again.
class ClothesProducer : public DataUnit, public platform::ITriggerHandler {
public:
    platform::Ref<platform::Animator> anim;  // trigger "Produce"; its end event calls EndProduce
    StackType clothesType = StackType::TShirt;  // set in the scene file
    int capacity = 10;                          // most packs on the input shelf; set in the scene file
    int currentCapacity = 0;                    // packs on the input shelf
    platform::Ref<GridSystem> gridSystem;       // input shelf cells, at least capacity of them
    CustomStack<StackableObject> stack;         // the packs on the shelf, last loaded on top
    platform::Ref<ClothesProducerStorage> clothesProducerStorage;
    platform::Ref<platform::SceneObject> woolLerpTransform;    // where a fed pack flies
    platform::Ref<platform::SceneObject> clothesLerpTransform; // where a new garment appears
    platform::EventList<> onboardingCompletedEvent;  // first garment taken, or at restore when saved
    bool onboardingCompleted = false;
    platform::EventList<> firstWoolPackLoadedEvent;  // the first pack ever fed in
    bool firstWoolPackLoaded = false;
    platform::EventList<> woolPackLoaded;  // each pack taken from the player
    platform::EventList<> clothesCreated;  // each garment made
    bool isProduce = false;                // a cycle runs (a pack flies in or the animation plays)

    static void Declare(platform::Declaration<ClothesProducer>& d);

    // Puts a pack taken from the player on the input shelf.
    void LoadWoolPack(WoolPack& woolPack);
    // Feeds the top pack of the shelf into the machine; nothing while a pack is inside.
    void UnloadWoolPack();
    // Starts a cycle when there is a pack, room on the output shelf, and no cycle running.
    void CheckProduce();
    // The end of the "Produce" animation: makes the garment and starts the next cycle. Ignored
    // unless the animation of a cycle is playing, so a stray call makes nothing from nothing.
    void EndProduce();

    // Packs on the shelf plus the one in the machine: what "woolCount" holds.
    int SavedWoolCount() const { return currentCapacity + (isProduce ? 1 : 0); }
    bool IsAnimating() const { return animating_; }

    void OnTriggerStay(platform::Collider& other) override;

protected:
    void Prepare() override;
    void Restore(const Data* saved) override;

private:
    bool CanStart() const;
    void PackInside(StackableObject* pack);
    void SaveWoolCount();

    bool feeding_ = false;    // the pack flies into the machine
    bool animating_ = false;  // the pack has landed and "Produce" plays
};
