/*
 * Runs one sheep's shearing from the player's touch until it is available again. Touching an
 * available sheep takes one of two paths: Update fills a circle and DelayAutoShave follows, or,
 * with isShave set, ShaveActivate opens a close-up that ShaveDeActivate later ends. Both paths
 * fire sheepShaved, throw wool packs and keep sheepStatus off Available until their last wait is
 * over, which stops the trigger handlers from beginning another shearing meanwhile. Other
 * components are looked up where they are used, and a missing one skips just its own step.
 */
#include "shop/sheep/Sheep.h"

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Image.h"
#include "shop/camera/CameraFollow.h"
#include "shop/GameManager.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/player/PlayerController.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/sheep/SheepWanderAi.h"
#include "shop/sheep/WoolPack.h"

using platform::Vector3;

namespace {

// These four return null when the hub or the wanted component is missing, so callers test each
// result.
GameManager* Hub() { return GameManager::Instance.get(); }
PlayerController* Player() { return Hub() ? Hub()->playerController.get() : nullptr; }
CameraFollow* Follow() { return Hub() ? Hub()->cameraFollow.get() : nullptr; }
MoveOnSurface* Controller() { return Hub() ? Hub()->moveOnSurface.get() : nullptr; }

// Null when the component sits at the top of the hierarchy and has no parent to show or hide.
platform::SceneObject* ParentObject(const platform::Component& c) {
    platform::Transform* parent = c.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

void Sheep::Update() {
    if (fillActive) ShaveAuto();
}

void Sheep::OnTriggerEnter(platform::Collider& other) {
    // Busy and Shave both fail this test, so walking in and out of a sheep that is being shorn or
    // recovering changes nothing.
    if (!other.CompareTag("Player") || sheepStatus != SheepStatus::Available) return;
    if (isShave) {
        ShaveActivate();
        return;
    }
    // Only active is lowered: the wander keeps its target and canMove, so a player who leaves
    // early lets it carry on as before.
    if (SheepWanderAi* wander = sheepWanderAi.get()) wander->active = false;
    fillActive = true;
    ShowFillCircle(true);
    ToggleShave(true);
}

void Sheep::OnTriggerExit(platform::Collider& other) {
    // Once the circle has filled the sheep is Busy and leaving is ignored here; DelayAutoShave
    // restarts the wandering itself after its first wait.
    if (!other.CompareTag("Player") || isShave || sheepStatus != SheepStatus::Available) return;
    // The progress stays: coming back continues where the player left.
    if (SheepWanderAi* wander = sheepWanderAi.get()) wander->active = true;
    fillActive = false;
    ShowFillCircle(false);
    ToggleShave(false);
}

// Called every frame while fillActive is set. Time adds up over the frames: with the default
// duration of 1.5 s, 0.6 s of standing by shows the circle at 0.6 / 1.5 = 0.4.
void Sheep::ShaveAuto() {
    time += platform::Time::deltaTime();
    // This test also guards the division: a duration of 0 finishes on the first call and never
    // divides.
    if (time < duration) {
        if (platform::Image* circle = fillCircle.get()) circle->fillAmount = time / duration;
        return;
    }
    ShowFillCircle(false);
    // Time and circle go back to zero here because leaving the trigger keeps them; otherwise the
    // next shearing would start with a full circle.
    time = 0;
    if (platform::Image* circle = fillCircle.get()) circle->fillAmount = 0;
    // Stops Update from calling again; left set, a new fill would begin on the next frame.
    fillActive = false;
    ToggleShave(false);
    StartRoutine(DelayAutoShave());
}

void Sheep::ShowFillCircle(bool show) {
    platform::Image* circle = fillCircle.get();
    if (!circle) return;
    if (platform::SceneObject* holder = ParentObject(*circle)) holder->SetActive(show);
}

void Sheep::ToggleShave(bool toggle) {
    if (PlayerController* player = Player()) player->ToggleShave(toggle);
}

// Runs its steps for the first shorn sheep only. The event goes out before the flag is raised, so
// its listeners still read firstSheepShaved as false; the stored setting is written last.
void Sheep::FirstSheepStep() {
    PlayerController* player = Player();
    if (!player || player->firstSheepShaved) return;
    player->firstSheepShavedEvent.Invoke();
    player->firstSheepShaved = true;
    platform::StoredSettings::SetInt(PlayerController::kFirstSheepShavedKey, 1);
}

void Sheep::React() {
    SheepWanderAi* wander = sheepWanderAi.get();
    if (platform::Animator* anim = wander ? wander->anim.get() : nullptr) anim->SetTrigger("isReaction");
}

// The reward comes first and the waiting after: at 0 s the packs and the shorn look, at 2 s the
// sheep wanders again, and at 2 + 10 = 12 s it can be shorn once more.
platform::Routine Sheep::DelayAutoShave() {
    FirstSheepStep();
    sheepShaved.Invoke();
    CreateWoolPack(kAutoPacks);
    sheepStatus = SheepStatus::Busy;
    React();
    LerpColor(true);
    co_await platform::WaitForSeconds(kStillAfterShearing);

    // Both flags are needed to walk: active lets the wander update at all, canMove lets it step
    // towards its target.
    if (SheepWanderAi* wander = sheepWanderAi.get()) {
        wander->active = true;
        wander->canMove = true;
    }
    co_await platform::WaitForSeconds(kAutoShornLook);

    // The look is restored before the status changes, so an available sheep does not still show
    // the shorn texture.
    LerpColor(false);
    sheepStatus = SheepStatus::Available;
}

// Opens the manual close-up: takes control from the player, stops the sheep, hands it to the
// controller and sends the camera in. The controller starts working only when DelayActivate sets
// isStart.
void Sheep::ShaveActivate() {
    if (PlayerController* player = Player()) player->DeActivateControl();

    sheepStatus = SheepStatus::Shave;
    if (SheepWanderAi* wander = sheepWanderAi.get()) {
        wander->active = false;
        wander->canMove = false;
        // The wander no longer updates once active is false, so it cannot clear this flag itself.
        if (platform::Animator* anim = wander->anim.get()) anim->SetBool("isMoving", false);
    }
    // Gives the sheep one fixed heading for the close-up, whatever way it was facing when touched.
    transform().SetLocalEulerAngles(Vector3(0, -90, 0));
    if (PlayerController* player = Player()) {
        if (platform::Animator* anim = player->animator.get()) anim->SetFloat("Speed", 0);
    }

    MoveOnSurface* controller = Controller();
    if (controller) {
        controller->currentSheep = this;
        controller->Setup(cameraTarget);
        // Shown after currentSheep is set: the controller records the fleece's rotation when it appears.
        if (platform::SceneObject* view = ParentObject(*controller)) view->SetActive(true);
        CameraFollow* follow = Follow();
        platform::Camera* cam = controller->cam.get();
        if (follow && cam) follow->LerpCamera(cam->gameObject(), kCameraInSeconds);
    }
    // The fleece starts each close-up unturned, and DelayDeActivate sets it back to the same
    // rotation.
    if (platform::SceneObject* fur = sheepFur.get()) fur->transform().SetLocalEulerAngles(Vector3::zero);
    StartRoutine(DelayActivate());
}

// The 0.6 s wait is shorter than the 2 s camera move, so the controller is already running while
// the camera is still on its way.
platform::Routine Sheep::DelayActivate() {
    co_await platform::WaitForSeconds(kCloseUpStartDelay);
    if (MoveOnSurface* controller = Controller()) controller->isStart = true;
}

void Sheep::ShaveDeActivate() { StartRoutine(DelayDeActivate()); }

// Closes the close-up in stages: packs at 0 s, view hidden and camera sent back at 2 s, control
// returned at 3 s, and the sheep available at 3 + 10 = 13 s.
platform::Routine Sheep::DelayDeActivate() {
    // The controller is stopped before the reward, so it does not keep running through the waits
    // below.
    if (MoveOnSurface* controller = Controller()) controller->isStart = false;
    FirstSheepStep();
    sheepShaved.Invoke();
    CreateWoolPack(kManualPacks);
    sheepStatus = SheepStatus::Busy;
    React();
    co_await platform::WaitForSeconds(kStillAfterShearing);

    if (SheepWanderAi* wander = sheepWanderAi.get()) {
        wander->active = true;
        wander->canMove = true;
    }
    if (MoveOnSurface* controller = Controller()) {
        if (platform::SceneObject* view = ParentObject(*controller)) {
            view->SetActive(false);
            // Without a parent the view is not carried along by anything when the sheep starts
            // walking again.
            view->transform().SetParent(nullptr, true);
        }
    }
    if (platform::SceneObject* fur = sheepFur.get()) fur->transform().SetLocalEulerAngles(Vector3::zero);
    if (CameraFollow* follow = Follow()) follow->LerpCameraDefault(kCameraBackSeconds);
    // Waits as long as the camera's way back, so the player gets control only when that time is
    // over.
    co_await platform::WaitForSeconds(kCameraBackSeconds);

    if (PlayerController* player = Player()) player->ActivateControl();
    co_await platform::WaitForSeconds(kRegrowSeconds);

    // The mask is cleared before the status changes, so the next shearing begins with a fresh
    // fleece.
    ActivateFurs();
    sheepStatus = SheepStatus::Available;
}

// Starts all the routines at once, each with its own delay: a count of 4 throws at 0, 0.5, 1.0 and
// 1.5 s. A count of zero or less throws nothing.
void Sheep::CreateWoolPack(int count) {
    for (int i = 0; i < count; ++i) StartRoutine(CreateWoolPackRoutine(static_cast<float>(i) * kPackInterval));
}

platform::Routine Sheep::CreateWoolPackRoutine(float duration) {
    co_await platform::WaitForSeconds(duration);
    ThrowWoolPack();
}

// Takes a pack from the pool and throws it from woolPackInitPos; when the pool has nothing to
// give, the throw is skipped.
void Sheep::ThrowWoolPack() {
    PoolingSystem* pool = Hub() ? Hub()->poolingSystem.get() : nullptr;
    StackableObject* item = pool ? pool->PopObject(StackType::WoolPack) : nullptr;
    if (!item) return;
    // A reused pack may still have the scale it was given on the stack, so its own scale is
    // restored first.
    item->transform().SetLocalScale(item->defaultScale);
    item->Activate();
    if (platform::SceneObject* origin = woolPackInitPos.get()) item->transform().SetPosition(origin->transform().position());
    // Placed before it is released, so the push acts from the origin. An item that is not a
    // WoolPack is left lying there without a push.
    if (auto* pack = dynamic_cast<WoolPack*>(item)) pack->Release();
}

// The change happens in one step, without fading: true puts albedoTexture into the mask slot,
// false empties the slot.
void Sheep::LerpColor(bool clearTexture) {
    platform::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.get();
    std::shared_ptr<platform::Material> material = renderer ? renderer->material() : nullptr;
    if (material) material->SetTexture(kFurMask, clearTexture ? albedoTexture : nullptr);
}

void Sheep::ActivateFurs() {
    if (platform::PaintableTexture* mask = paintableTexture.get()) mask->Clear();
}

// The running state of the circle, fillActive and time, is not declared and starts from its
// defaults.
void Sheep::Declare(platform::Declaration<Sheep>& d) {
    d.Field("isShave", &Sheep::isShave)
        .Field("skinnedMeshRenderer", &Sheep::skinnedMeshRenderer)
        .Field("cameraTarget", &Sheep::cameraTarget)
        .Field("sheepFur", &Sheep::sheepFur)
        .Field("sheepWanderAi", &Sheep::sheepWanderAi)
        .Field("fillCircle", &Sheep::fillCircle)
        .Field("paintableTexture", &Sheep::paintableTexture)
        .Field("channelCounter", &Sheep::channelCounter)
        .Field("sheepShaved", &Sheep::sheepShaved)
        .Field("rayTarget", &Sheep::rayTarget)
        .Field("albedoTexture", &Sheep::albedoTexture)
        .Field("sheepStatus", &Sheep::sheepStatus)
        .Field("woolPackInitPos", &Sheep::woolPackInitPos)
        .Field("activeFurCount", &Sheep::activeFurCount)
        .Field("duration", &Sheep::duration);
    d.Operation("ShaveAuto", &Sheep::ShaveAuto)
        .Operation("ShaveActivate", &Sheep::ShaveActivate)
        .Operation("ShaveDeActivate", &Sheep::ShaveDeActivate)
        .Operation("CreateWoolPack", &Sheep::CreateWoolPack)
        .Operation("LerpColor", &Sheep::LerpColor)
        .Operation("ActivateFurs", &Sheep::ActivateFurs);
}
