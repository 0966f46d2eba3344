/*
 * Sends customers to stocked stands on a timer and reuses them afterwards. Start launches an
 * endless routine, and each round sends at most one customer: taken from the pool or made from the
 * template, linked with a stand, then activated. Customers return through PushCustomer when their
 * visit ends.
 */
#include "shop/sales/CustomerManager.h"

#include "platform/content/Declaration.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "shop/sales/ClothesStand.h"
#include "shop/sales/Customer.h"
#include "shop/GameManager.h"
#include "shop/sales/StandsController.h"

void CustomerManager::Start() { StartRoutine(CreateCustomers()); }

platform::Routine CustomerManager::CreateCustomers() {
    for (;;) {
        SendCustomer();
        co_await platform::WaitForSeconds(kTrySeconds);
    }
}

void CustomerManager::SendCustomer() {
    GameManager* hub = GameManager::Instance.get();
    StandsController* stands = hub ? hub->standsController.get() : nullptr;
    // Tested before PopCustomer, which would otherwise show or create a customer with nowhere to
    // go. The unchecked use of the chosen stand below rests on this test too.
    if (!stands || !stands->CheckAvailableStands()) return;
    Customer* customer = PopCustomer();
    if (!customer) return;
    ClothesStand* stand = stands->GetAvailableStands();
    // Both links must be in place before Activate, which marks the stand Busy through
    // currentStand.
    stand->currentCustomer = customer;
    customer->currentStand = stand;
    customer->clothesType = stand->clothesType;
    customer->Activate();
}

Customer* CustomerManager::PopCustomer() {
    while (!customersPool.Empty()) {
        Customer* waiting = customersPool.items.front().get();
        customersPool.Remove(0);
        if (!waiting) continue;  // destroyed while it waited
        waiting->gameObject().SetActive(true);
        // Undoes the stop set by ResetCustomer.
        if (platform::NavMeshAgent* walker = waiting->agent.get()) walker->isStopped = false;
        return waiting;
    }
    if (!customerPrefab) {
        platform::Log::Error("CustomerManager: no customer template");
        return nullptr;
    }
    platform::SceneObject& made = world().Instantiate(*customerPrefab, customerSpawnPoint.get());
    Customer* customer = made.GetComponent<Customer>();
    if (!customer) {
        platform::Log::Error("CustomerManager: the template \"" + customerPrefab->path + "\" has no Customer on its root");
        // Without this, every failed try would leave another useless object in the world.
        world().Destroy(made);
    }
    return customer;
}

void CustomerManager::PushCustomer(Customer& customer) {
    customer.ResetCustomer();
    // A customer listed twice could be sent to two stands at once.
    if (customersPool.IndexOf(&customer) < 0) customersPool.Push(&customer);
    customer.gameObject().SetActive(false);
}

void CustomerManager::Declare(platform::Declaration<CustomerManager>& d) {
    d.Field("customerPrefab", &CustomerManager::customerPrefab)
        .Field("customerSpawnPoint", &CustomerManager::customerSpawnPoint)
        .Field("exitTransfrom", &CustomerManager::exitTransfrom);
}
