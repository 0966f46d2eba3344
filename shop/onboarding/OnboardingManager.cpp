/*
 * Starts the tutorial by checking the first entry of the list; later steps are checked when a
 * caller or a scene binding names them. The other entries are read here only for the test of their
 * names, so their order in the list does not drive the chain. That test only warns: no step is
 * skipped or renamed because of it.
 */
#include "shop/onboarding/OnboardingManager.h"

#include <set>
#include <string>
#include <string_view>

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "shop/money/MoneySystem.h"
#include "shop/onboarding/OnboardingObject.h"
#include "shop/player/PlayerController.h"
#include "shop/onboarding/TargetIndicator.h"

using platform::Log;

void OnboardingManager::Start() {
    // Runs before the first Check, because a step already stored as done completes inside that
    // call, which writes its key and invokes its OnCompleted.
    WarnOfClashingKeys();
    if (onboardingObjects.empty()) {
        Log::Warning("OnboardingManager: the tutorial has no steps");
        return;
    }
    if (OnboardingObject* first = onboardingObjects.front().get()) {
        first->Check();
    } else {
        Log::Warning("OnboardingManager: the first step of the tutorial is missing");
    }
}

void OnboardingManager::WarnOfClashingKeys() const {
    // A step's stored key is its object's name: a shared name finishes both steps at once, and
    // the name of one of the shop's own settings would overwrite that setting.
    const std::string_view shopKeys[] = {MoneySystem::kCoinKey, PlayerController::kFirstSheepShavedKey};
    std::set<std::string> seen;
    std::set<std::string> reported;
    for (const auto& handle : onboardingObjects) {
        const OnboardingObject* step = handle.get();
        if (!step) continue;
        const std::string& name = step->gameObject().name;
        // The second insert runs only for a name already seen, so three steps with one name give
        // one warning: the first fills seen, the second fills reported and warns, the third is
        // refused by both.
        if (!seen.insert(name).second && reported.insert(name).second) {
            Log::Warning("OnboardingManager: two steps are named \"" + name +
                         "\"; they share one stored key, so finishing one finishes both");
        }
        // This test is made per step and ignores reported: two steps named "CoinValue" give two of
        // these warnings besides the one about the shared name.
        for (std::string_view key : shopKeys) {
            if (name == key) {
                Log::Warning("OnboardingManager: the step \"" + name +
                             "\" is named like the shop's stored setting of that name, which finishing it "
                             "would overwrite");
            }
        }
    }
}

void OnboardingManager::ActivateOnboarding(OnboardingObject& onboardingObject) { onboardingObject.Check(); }

void OnboardingManager::ActivateOnboarding(platform::Ref<platform::SceneObject> onboardingObject) {
    platform::SceneObject* object = onboardingObject.get();
    // An empty reference and an object without the component both leave step null; the warning
    // tells them apart by looking at object again.
    OnboardingObject* step = object ? object->GetComponent<OnboardingObject>() : nullptr;
    if (!step) {
        Log::Warning("OnboardingManager: ActivateOnboarding names " +
                     (object ? "\"" + object->name + "\", which is no tutorial step" : std::string("no object")));
        return;
    }
    step->Check();
}

void OnboardingManager::Declare(platform::Declaration<OnboardingManager>& d) {
    d.Field("onboardingObjects", &OnboardingManager::onboardingObjects)
        .Field("targetIndicator", &OnboardingManager::targetIndicator);
    using Bound = void (OnboardingManager::*)(platform::Ref<platform::SceneObject>);
    // The name has two overloads, and the cast selects the one that takes a scene object.
    d.Operation("ActivateOnboarding", static_cast<Bound>(&OnboardingManager::ActivateOnboarding));
}
