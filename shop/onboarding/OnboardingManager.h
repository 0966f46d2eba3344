#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
}  // namespace platform

class OnboardingObject;
class TargetIndicator;

// The tutorial: its steps in order and the pointer. The first step is checked at the first
// frame; every later one through ActivateOnboarding, bound to the previous step's OnCompleted.
class OnboardingManager : public platform::Behaviour {
public:
    // Set in the scene file; the first starts the chain.
    std::vector<platform::Ref<OnboardingObject>> onboardingObjects;
    platform::Ref<TargetIndicator> targetIndicator;

    static void Declare(platform::Declaration<OnboardingManager>& d);

    void ActivateOnboarding(OnboardingObject& onboardingObject);
    // The step on that object (scene bindings name steps by their object).
    void ActivateOnboarding(platform::Ref<platform::SceneObject> onboardingObject);

    // Warns of steps whose stored keys clash, then checks the first step.
    void Start() override;

private:
    void WarnOfClashingKeys() const;
};
