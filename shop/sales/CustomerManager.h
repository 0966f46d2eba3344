#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "shop/stack/CustomStack.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
}  // namespace platform

class Customer;

// Tries every 2 s, from the first frame, to send a customer to an available stand, and keeps
// the hidden customers waiting for their next visit.
class CustomerManager : public platform::Behaviour {
public:
    static constexpr float kTrySeconds = 2.0f;

    platform::TemplateRef customerPrefab;                     // set in the scene file
    platform::Ref<platform::SceneObject> customerSpawnPoint;  // new customers are made under it
    platform::Ref<platform::SceneObject> exitTransfrom;       // where customers leave
    CustomStack<Customer> customersPool;                      // hidden, longest waiting first

    static void Declare(platform::Declaration<CustomerManager>& d);

    platform::Routine CreateCustomers();
    // One try: a customer for a stand that is Available and holds a garment.
    void SendCustomer();
    // The customer that has waited longest, shown again; a new one when none waits.
    Customer* PopCustomer();
    // Resets the customer and hides it at the end of the pool.
    void PushCustomer(Customer& customer);

    void Start() override;
};
