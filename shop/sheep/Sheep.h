#pragma once
#include <cstdint>
#include <memory>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/ContactHandlers.h"

namespace platform {
template <class T>
class Declaration;
class ChannelCounter;
class Image;
class PaintableTexture;
class SceneObject;
class SkinnedMeshRenderer;
class Texture2D;
}  // namespace platform

class SheepWanderAi;

// A sheep: the source of wool. Shorn automatically (the player stands by while a circle fills)
// or manually (a close-up in which the player drags the clipper over the fleece), then busy for
// a while with its shorn look before it can be shorn again.
class Sheep : public platform::Behaviour, public platform::ITriggerHandler {
public:
    enum class SheepStatus : std::int32_t { Available = 0, Busy = 1, Shave = 2 };

    static constexpr const char* kFurMask = "_FurMask";
    static constexpr float kPackInterval = 0.5f;          // between the packs of one shearing
    static constexpr int kAutoPacks = 2;
    static constexpr int kManualPacks = 4;
    static constexpr float kStillAfterShearing = 2.0f;    // before the wandering restarts
    static constexpr float kAutoShornLook = 10.0f;        // after that, until available again
    static constexpr float kCloseUpStartDelay = 0.6f;     // until the controller runs
    static constexpr float kCameraInSeconds = 2.0f;
    static constexpr float kCameraBackSeconds = 1.0f;
    static constexpr float kRegrowSeconds = 10.0f;        // after the control is back

    bool isShave = false;  // manual shearing
    platform::Ref<platform::SkinnedMeshRenderer> skinnedMeshRenderer;
    platform::Ref<platform::SceneObject> cameraTarget;  // anchor of the close-up view
    platform::Ref<platform::SceneObject> sheepFur;      // turned by the close-up controller
    platform::Ref<SheepWanderAi> sheepWanderAi;
    platform::Ref<platform::Image> fillCircle;          // its parent is shown while in use
    bool fillActive = false;
    platform::Ref<platform::PaintableTexture> paintableTexture;  // the fleece mask
    platform::Ref<platform::ChannelCounter> channelCounter;      // counts the mask's pixels
    platform::EventList<> sheepShaved;
    platform::Ref<platform::SceneObject> rayTarget;  // the close-up controller aims at it
    std::shared_ptr<platform::Texture2D> albedoTexture;  // the shorn look after automatic shearing
    SheepStatus sheepStatus = SheepStatus::Available;
    platform::Ref<platform::SceneObject> woolPackInitPos;  // where thrown packs appear
    int activeFurCount = 0;  // fur parts still on; only ever decreased
    float time = 0;          // seconds the circle has filled
    float duration = 1.5f;   // seconds the circle takes to fill

    static void Declare(platform::Declaration<Sheep>& d);

    void ShaveAuto();
    void ShaveActivate();
    void ShaveDeActivate();
    void CreateWoolPack(int count);
    void LerpColor(bool clearTexture);
    void ActivateFurs();

    platform::Routine DelayActivate();
    platform::Routine DelayDeActivate();
    platform::Routine DelayAutoShave();
    platform::Routine CreateWoolPackRoutine(float duration);

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void ShowFillCircle(bool show);
    void ToggleShave(bool toggle);
    void FirstSheepStep();
    void ThrowWoolPack();
    void React();
};

inline platform::EnumNameTable<Sheep::SheepStatus> EnumNames(Sheep::SheepStatus) {
    return {{"Available", Sheep::SheepStatus::Available},
            {"Busy", Sheep::SheepStatus::Busy},
            {"Shave", Sheep::SheepStatus::Shave}};
}
