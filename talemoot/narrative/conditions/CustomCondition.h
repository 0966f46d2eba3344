#pragma once
#include "platform/content/DataAsset.h"
#include "platform/content/Declaration.h"

namespace Talemoot {

class Actor;

// Base of the conditions designers write as data assets. An asset is shared by every condition
// that names it and is started once per run, by the first of them to have its first frame.
class CustomCondition : public platform::DataAsset {
public:
    mutable bool inited = false;   // false when loaded

    // One-time preparation.
    virtual void Start() const {}
    virtual bool IsMet(Actor* player) const;

    static void Declare(platform::Declaration<CustomCondition>& d);
};

}  // namespace Talemoot
