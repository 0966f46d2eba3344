#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactHandlers.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
}  // namespace platform

class TargetIndicator;

// One step of the tutorial. A finished step is remembered in the stored settings under the name
// of its scene object (an empty text; the key's presence is what counts).
class OnboardingObject : public platform::Behaviour, public platform::ITriggerHandler {
public:
    std::string prefName;                                 // the stored key: the object's name
    platform::Ref<platform::SceneObject> onboardingCanvas;  // the instruction
    // Found done at the last Check. A trigger step set so in the scene file ignores the player
    // until its first Check.
    bool isFinished = false;
    platform::EventList<> OnCompleted;                    // chains the next step's Check
    bool isTrigger = false;  // set in the scene file: the player walking in completes the step

    static void Declare(platform::Declaration<OnboardingObject>& d);

    // Shows the step and points at it, or completes it at once when it is stored as done.
    void Check();
    // Pointer off, key stored, step hidden, then OnCompleted.
    void Complete();
    // Stores the key and hides the step without OnCompleted.
    void DisableOnboarding();

    void OnTriggerEnter(platform::Collider& other) override;

private:
    void TakeName();
    static TargetIndicator* Pointer();
};
