#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shop/stack/StackType.h"

namespace platform {
template <class T>
class Declaration;
class Animator;
class NavMeshAgent;
class Rig;
class SceneObject;
}  // namespace platform

class ClothesStand;

enum class CustomerState { GoStand = 0, WaitOrder = 1, GoRegister = 2, Payment = 3, Exit = 4 };

// One customer: walks to its stand, takes a garment into its bag, pays two money packs at the
// register and walks out to wait, hidden, in the manager's pool.
//
// A walk ends within the given horizontal distance of its target, or when the agent has come
// to the end of its path to that target (within its stopping distance): a target a little above
// the mesh, off it, or a stopping distance as large as the arrival distance still ends the walk.
class Customer : public platform::Behaviour {
public:
    static constexpr float kStandDistance = 0.4f;     // arrived when nearer
    static constexpr float kRegisterDistance = 1.0f;  // arrived at this or nearer
    static constexpr float kExitDistance = 0.3f;      // arrived at this or nearer

    StackType clothesType = StackType::TShirt;  // the type of its stand; recorded only
    CustomerState customerState = CustomerState::GoStand;
    platform::Ref<ClothesStand> currentStand;             // until served
    platform::Ref<platform::SceneObject> registerTarget;  // the register's payment point, once served
    platform::Ref<platform::Animator> anim;  // "Walking", "Walk", "IdleBlendValue", "Payment"
    platform::Ref<platform::NavMeshAgent> agent;
    float blendValue = 0;                            // idle pose, drawn at each activation
    std::vector<float> blendRondomizer{0.0f, 0.5f, 1.0f};
    bool active = false;                             // the state machine runs only while set
    platform::Ref<platform::SceneObject> bag;        // shown while it carries its garment
    platform::Ref<platform::Rig> rig;                // weight 1 while carrying the bag

    static void Declare(platform::Declaration<Customer>& d);

    // Sent to currentStand: the stand becomes Busy and the state machine starts.
    void Activate();
    // One step of the state machine.
    void CheckCustomerState();
    void GoStand();
    void GoRegister();
    void GoExit();
    platform::Routine Ordering();
    platform::Routine Payment();
    // Leaves moneyCount packs at the register, 0.25 s apart.
    void CreateMoneyPack(int moneyCount);
    platform::Routine CreateMoneyPackRoutine(float duration);
    void ResetCustomer();
    void LookAt(platform::Ref<platform::SceneObject>) {}

    void Update() override;

private:
    // Whether the walk toward target has ended; otherwise walks on toward it.
    bool Walk(platform::SceneObject& target, float distance, bool inclusive);
    void Stand();

    platform::Ref<platform::SceneObject> walkingTo_;  // the target of the agent's current path
    bool warned_ = false;
};
