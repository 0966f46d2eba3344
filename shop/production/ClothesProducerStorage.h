#pragma once
#include "platform/core/Ref.h"
#include "platform/physics/ContactHandlers.h"
#include "shop/stack/CustomStack.h"
#include "shop/station/DataUnit.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

class ClothesProducer;
class Data;
class GridSystem;
class StackableObject;

// The output shelf of a clothes machine, of that machine's garment type. Rebuilt by its
// machine's restore; the player standing in its trigger volume takes the garments.
class ClothesProducerStorage : public DataUnit, public platform::ITriggerHandler {
public:
    platform::Ref<ClothesProducer> clothesProducer;
    int capacity = 10;         // set in the scene file
    int currentCapacity = 0;   // garments on the shelf; saved as "clothesCount"
    platform::Ref<GridSystem> gridSystem;  // at least capacity cells
    CustomStack<StackableObject> stack;    // last made on top

    static void Declare(platform::Declaration<ClothesProducerStorage>& d);

    // Makes one garment at the machine's garment point and flies it onto the shelf.
    void CreateClothes();
    // Takes the top garment off the shelf in its carried look; nothing when the shelf is empty.
    StackableObject* UnloadClothes();
    // Room for one more garment (a free cell included).
    bool HasRoom() const;

    void OnTriggerStay(platform::Collider& other) override;

protected:
    void Prepare() override;
    void Restore(const Data* saved) override;
};
