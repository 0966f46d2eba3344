#pragma once
#include "platform/content/DataAsset.h"
#include "platform/content/Declaration.h"

namespace Talemoot {

class Actor;

// Base of the effects designers write as data assets. An asset is shared by every effect that
// names it and is started once per run, by the first of them to have its first frame.
class CustomEffect : public platform::DataAsset {
public:
    mutable bool inited = false;   // false when loaded

    // One-time preparation.
    virtual void Start() const {}
    virtual void DoEffect(Actor* player) const;

    static void Declare(platform::Declaration<CustomEffect>& d);
};

}  // namespace Talemoot
