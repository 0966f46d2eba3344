#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Light.h"

namespace Tillora {

// Makes the scene's light follow the game clock (ambient light, the sun's intensity, shadow
// strength and turn, scaled by the weather) and, a few times a second, switches off the
// selectables far from where the camera looks. Its figures come from the game settings.
class TheRender : public platform::Behaviour {
public:
    platform::Ref<platform::Light> dir_light;   // the sun, found at the first frame; may be missing
    platform::Quaternion start_rot;              // the sun's rotation at the first frame
    float update_timer = 0;                      // real seconds since the last culling pass

    platform::Light* GetDirectionalLight() const;   // the first directional light of the scene
    float GetLightMult() const;                     // the weather's factor, 1 without weather
    void SlowUpdate();                              // one culling pass

    static void Declare(platform::Declaration<TheRender>&) {}

    void Start() override;
    void Update() override;

private:
    bool IsNight() const;
    void TurnSun();
};

}  // namespace Tillora
