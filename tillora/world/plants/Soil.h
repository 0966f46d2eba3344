#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Tillora {

class UniqueID;

// A tilled tile that holds water under its uid and shows it with its watered material. It dries
// only through a plant on it using the water, or its own RemoveWater.
class Soil : public platform::Behaviour {
public:
    platform::Ref<platform::MeshRenderer> mesh;       // may be missing
    std::shared_ptr<platform::Material> watered_mat;  // may be missing

    // ---- run-time state
    platform::Ref<UniqueID> unique_id;
    std::shared_ptr<platform::Material> original_mat;
    bool watered = false;   // the look shown
    float update_timer = 0;

    void Water();
    void RemoveWater();
    bool IsWatered() const;
    std::string GetSubUID(const std::string& tag) const;

    static Soil* GetNearest(const platform::Vector3& pos, float range);
    static const std::vector<Soil*>& GetAll() { return soil_list; }

    static void Declare(platform::Declaration<Soil>& d) {
        d.Field("mesh", &Soil::mesh).Field("watered_mat", &Soil::watered_mat);
    }

    void Awake() override;
    void Update() override;   // also while the game is paused
    void OnDestroy() override;

private:
    void SlowUpdate();

    bool listed = false;
    static std::vector<Soil*> soil_list;
};

}  // namespace Tillora
