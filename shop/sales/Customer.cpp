/*
 * Drives one customer's visit as a state machine that Update steps once per frame while active is
 * set. The walking states poll Walk until it reports arrival, whereas Ordering and Payment are
 * routines that spread over time and move the state on themselves. The manager must set
 * currentStand before calling Activate. GoExit hands the customer back to the manager, and
 * ResetCustomer clears what the visit left behind so that the same object can be sent out again.
 */
#include "shop/sales/Customer.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/Rig.h"
#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/random/Random.h"
#include "shop/sales/CashRegister.h"
#include "shop/sales/ClothesStand.h"
#include "shop/sales/CustomerManager.h"
#include "shop/GameManager.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

constexpr float kOrderSeconds = 0.5f;
constexpr float kPaySeconds = 1.0f;
constexpr float kLeaveSeconds = 0.5f;
// Pack i waits i times this long, so two packs start at 0 s and 0.25 s, inside the 0.5 s of
// kLeaveSeconds. Keep the last one inside it when changing these numbers: ResetCustomer stops all
// routines, and a pack still waiting then is never deposited.
constexpr float kPackSpacing = 0.25f;
constexpr int kPacksPaid = 2;
// The agent stops once its remaining path is within its stopping distance; this covers rounding.
constexpr float kPathSlack = 0.01f;

}  // namespace

void Customer::Activate() {
    // Keeps the manager from sending a second customer while this one is on its way.
    if (ClothesStand* stand = currentStand.get()) stand->standStatus = StandStatus::Busy;
    active = true;
    blendValue = blendRondomizer.empty() ? 0.0f : platform::Random::Choice(blendRondomizer);
}

void Customer::Update() {
    if (active) CheckCustomerState();
}

void Customer::CheckCustomerState() {
    switch (customerState) {
        case CustomerState::GoStand: GoStand(); break;
        case CustomerState::WaitOrder: {
            ClothesStand* stand = currentStand.get();
            if (!stand) {
                customerState = CustomerState::Exit;
            } else if (stand->CurrentProductCapacity() > 0) {
                // An empty stand is simply asked again on the next frame, so the customer waits
                // until it is stocked.
                StartRoutine(Ordering());
            }
            break;
        }
        case CustomerState::GoRegister: GoRegister(); break;
        // Nothing to do per frame; the Payment routine sets Exit when it ends.
        case CustomerState::Payment: break;
        case CustomerState::Exit: GoExit(); break;
    }
}

bool Customer::Walk(SceneObject& target, float distance, bool inclusive) {
    const Vector3 here = transform().position();
    const Vector3 there = target.transform().position();
    // Height is left out: a target 0.3 to the side and 2 higher is 0.3 away.
    const float across = std::hypot(there.x - here.x, there.z - here.z);
    // At exactly 1.0 from the register the walk is over, but at exactly 0.4 from the stand it is
    // not, because GoStand passes inclusive as false.
    if (inclusive ? across <= distance : across < distance) return true;
    platform::NavMeshAgent* walker = agent.get();
    // The remaining distance counts only for a finished path to this very target. Just after a
    // change of target, the short remainder of the previous path would otherwise pass for an
    // arrival.
    if (walker && walkingTo_.get() == &target && walker->hasPath() && !walker->pathPending() &&
        walker->remainingDistance() <= walker->stoppingDistance + kPathSlack) {
        return true;
    }
    if (platform::Animator* animator = anim.get()) animator->SetBool("Walking", true);
    if (!walker) return false;
    walker->isStopped = false;
    // Asked again on every step of the walk, so a target that moves is followed and a refused path
    // is retried.
    if (walker->SetDestination(there)) {
        walkingTo_ = &target;
    } else {
        // Forgets the target, so that a leftover path is not taken for one leading there. The
        // warning is given once per visit, not once per frame.
        walkingTo_ = nullptr;
        if (!warned_) {
            warned_ = true;
            platform::Log::Warning("Customer: " + gameObject().name + " finds no path to " + target.name);
        }
    }
    return false;
}

void Customer::Stand() {
    if (platform::Animator* animator = anim.get()) {
        animator->SetBool("Walking", false);
        animator->SetFloat("IdleBlendValue", blendValue);
    }
}

void Customer::GoStand() {
    ClothesStand* stand = currentStand.get();
    SceneObject* target = stand ? stand->customerTargetPosition.get() : nullptr;
    if (!target) {
        customerState = CustomerState::Exit;
        return;
    }
    if (!Walk(*target, kStandDistance, false)) return;
    Stand();
    customerState = CustomerState::WaitOrder;
}

void Customer::GoRegister() {
    SceneObject* target = registerTarget.get();
    // The target stays null while Ordering waits, which holds the customer at the stand until it
    // has its garment.
    if (!target || !Walk(*target, kRegisterDistance, true)) return;
    Stand();
    // Leaves GoRegister before the routine starts, so the next Update does not start a second
    // payment.
    customerState = CustomerState::Payment;
    StartRoutine(Payment());
}

void Customer::GoExit() {
    GameManager* hub = GameManager::Instance.get();
    CustomerManager* manager = hub ? hub->customerManager.get() : nullptr;
    SceneObject* exit = manager ? manager->exitTransfrom.get() : nullptr;
    // Without an exit point the customer leaves from where it stands.
    if (exit && !Walk(*exit, kExitDistance, true)) return;
    if (manager) {
        manager->PushCustomer(*this);
    } else {
        ResetCustomer();
        gameObject().SetActive(false);
    }
}

platform::Routine Customer::Ordering() {
    // Moves off WaitOrder before the first wait; otherwise each frame of that half second would
    // start another order.
    customerState = CustomerState::GoRegister;
    co_await platform::WaitForSeconds(kOrderSeconds);
    if (platform::Rig* carrying = rig.get()) carrying->weight = 1;
    if (SceneObject* shoppingBag = bag.get()) shoppingBag->SetActive(true);
    GameManager* hub = GameManager::Instance.get();
    CashRegister* cashRegister = hub ? hub->cashRegister.get() : nullptr;
    registerTarget = cashRegister ? cashRegister->paymentPoint.get() : nullptr;
    ClothesStand* stand = currentStand.get();
    // The garment flies into the bag, or to the customer itself when it has none. On success
    // ConsumeProduct has already released the stand for the next customer.
    const bool served = stand && stand->ConsumeProduct(bag ? *bag : gameObject());
    currentStand = nullptr;
    if (!served) {
        // Nothing to pay for: it leaves without its garment and frees the stand for another.
        if (stand && stand->currentCustomer.get() == this) {
            stand->currentCustomer = nullptr;
            // The count stays the same; the call reruns the status rule, now without a customer,
            // so a stand with stock becomes Available again.
            stand->SetCurrentProductCapacity(stand->CurrentProductCapacity());
        }
        if (SceneObject* shoppingBag = bag.get()) shoppingBag->SetActive(false);
        if (platform::Rig* carrying = rig.get()) carrying->weight = 0;
        customerState = CustomerState::Exit;
    } else if (!registerTarget) {
        platform::Log::Error("Customer: no cash register with a payment point; " + gameObject().name + " leaves");
        // The garment is already taken, so it leaves without paying. In GoRegister a null target
        // would keep it standing there for good.
        customerState = CustomerState::Exit;
    }
}

// Packs start at 1.0 s and 1.25 s, and the customer leaves at 1.5 s.
platform::Routine Customer::Payment() {
    if (platform::Animator* animator = anim.get()) animator->SetTrigger("Payment");
    co_await platform::WaitForSeconds(kPaySeconds);
    CreateMoneyPack(kPacksPaid);
    co_await platform::WaitForSeconds(kLeaveSeconds);
    customerState = CustomerState::Exit;
}

void Customer::CreateMoneyPack(int moneyCount) {
    for (int i = 0; i < moneyCount; ++i) StartRoutine(CreateMoneyPackRoutine(static_cast<float>(i) * kPackSpacing));
}

platform::Routine Customer::CreateMoneyPackRoutine(float duration) {
    co_await platform::WaitForSeconds(duration);
    GameManager* hub = GameManager::Instance.get();
    if (CashRegister* cashRegister = hub ? hub->cashRegister.get() : nullptr) {
        cashRegister->DepositMoneyPack(transform().position());
    }
}

void Customer::ResetCustomer() {
    // Comes first, so that no routine of this visit can wake during the next one and change its
    // state.
    StopAllRoutines();
    if (platform::Rig* carrying = rig.get()) carrying->weight = 0;
    if (SceneObject* shoppingBag = bag.get()) shoppingBag->SetActive(false);
    active = false;
    currentStand = nullptr;
    registerTarget = nullptr;
    // Activate does not set the state, so the next visit relies on this value.
    customerState = CustomerState::GoStand;
    if (platform::Animator* animator = anim.get()) animator->SetBool("Walk", false);
    if (platform::NavMeshAgent* walker = agent.get()) walker->isStopped = true;
    // The next visit may go to the same stand; a remembered target could make the old path look
    // like an arrival.
    walkingTo_ = nullptr;
    warned_ = false;
}

void Customer::Declare(platform::Declaration<Customer>& d) {
    d.Field("anim", &Customer::anim)
        .Field("agent", &Customer::agent)
        .Field("blendRondomizer", &Customer::blendRondomizer)
        .Field("bag", &Customer::bag)
        .Field("rig", &Customer::rig);
    d.Operation("Activate", &Customer::Activate)
        .Operation("ResetCustomer", &Customer::ResetCustomer)
        .Operation("LookAt", &Customer::LookAt);
}
