#pragma once
#include <string>

#include "platform/math/Vector3.h"

namespace Tillora {

class ItemData;

// An item lying in the world as the inventory picks it up. The world's item objects are seen
// through it, so a pick-up can test, when its action ends, whether the item is still there.
class WorldItem {
public:
    virtual ~WorldItem() = default;

    virtual bool Exists() const = 0;             // false from the moment it was taken or destroyed
    virtual const ItemData* Data() const = 0;    // null when it has no definition
    virtual int Quantity() const = 0;
    virtual std::string UID() const = 0;         // of its dropped-item record; may be empty
    virtual platform::Vector3 Position() const = 0;
    // Its own take callback, its removal together with its dropped-item record, its take sound
    // and effect.
    virtual void Take() = 0;
};

}  // namespace Tillora
