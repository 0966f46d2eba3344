/*
 * Takes a tutorial step from Check to its end, with a key in the stored settings as the memory of
 * completion. A step without the key gets the pointer and its canvas and then waits; Complete
 * stores the key, hides the object and invokes OnCompleted. A step with the key goes straight on
 * to Complete, so steps chained through that event run through to the first one not yet done.
 */
#include "shop/onboarding/OnboardingObject.h"

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/storage/StoredSettings.h"
#include "shop/GameManager.h"
#include "shop/onboarding/OnboardingManager.h"
#include "shop/onboarding/TargetIndicator.h"

using platform::StoredSettings;

// Looked up at each call; when a link between the hub and the pointer is empty, the step runs
// without a pointer.
TargetIndicator* OnboardingObject::Pointer() {
    GameManager* hub = GameManager::Instance.get();
    OnboardingManager* manager = hub ? hub->onboardingManager.get() : nullptr;
    return manager ? manager->targetIndicator.get() : nullptr;
}

void OnboardingObject::TakeName() { prefName = gameObject().name; }

void OnboardingObject::Check() {
    TakeName();
    if (StoredSettings::HasKey(prefName)) {
        isFinished = true;
        if (platform::SceneObject* canvas = onboardingCanvas.get()) canvas->SetActive(false);
        Complete();
        return;
    }
    if (TargetIndicator* pointer = Pointer()) pointer->SetTarget(&gameObject());
    if (platform::SceneObject* canvas = onboardingCanvas.get()) canvas->SetActive(true);
    isFinished = false;
}

void OnboardingObject::Complete() {
    if (prefName.empty()) TakeName();  // completed by a binding before its first Check
    if (TargetIndicator* pointer = Pointer()) {
        pointer->DisableIndicator();
        // DisableIndicator leaves a waiting pointer alone, so Forget is needed to stop one that
        // would still switch the line on for this step.
        pointer->Forget(gameObject());
    }
    StoredSettings::SetString(prefName, "");
    gameObject().SetActive(false);
    // Comes last, so the key is stored and this step hidden before a listener checks the next one.
    OnCompleted.Invoke();
}

void OnboardingObject::DisableOnboarding() {
    if (prefName.empty()) TakeName();
    // The pointer is left to the other steps, but never points at this one once it is hidden.
    if (TargetIndicator* pointer = Pointer()) pointer->Forget(gameObject());
    StoredSettings::SetString(prefName, "");
    gameObject().SetActive(false);
}

void OnboardingObject::OnTriggerEnter(platform::Collider& other) {
    if (isTrigger && other.CompareTag("Player") && !isFinished) Complete();
}

void OnboardingObject::Declare(platform::Declaration<OnboardingObject>& d) {
    d.Field("onboardingCanvas", &OnboardingObject::onboardingCanvas)
        .Field("OnCompleted", &OnboardingObject::OnCompleted)
        .Field("isTrigger", &OnboardingObject::isTrigger)
        .Field("isFinished", &OnboardingObject::isFinished);
    d.Operation("Check", &OnboardingObject::Check)
        .Operation("Complete", &OnboardingObject::Complete)
        .Operation("DisableOnboarding", &OnboardingObject::DisableOnboarding);
}
