#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/render/GuiBehaviour.h"
#include "platform/render/Labels.h"

namespace platform {

class World;

// Runs the OnGUI of every GuiBehaviour in the draw phase, in creation order, and keeps the
// labels they make until the next frame's pass.
class LabelSystem : public WorldSystem {
public:
    explicit LabelSystem(World&) {}

    void Add(GuiBehaviour& behaviour) { behaviours_.emplace_back(behaviour); }
    void Draw(World& world) override;

    std::vector<Label>& entries() { return entries_; }

private:
    std::vector<Ref<GuiBehaviour>> behaviours_;
    std::vector<Label> entries_;
};

}  // namespace platform
