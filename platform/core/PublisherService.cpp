/*
 * Owns the process-wide service, creating a recording one on first use.
 */
#include "platform/core/PublisherService.h"

namespace platform {

namespace {
std::unique_ptr<PublisherService>& Slot() {
    static std::unique_ptr<PublisherService> service = std::make_unique<RecordingPublisherService>();
    return service;
}
}  // namespace

PublisherService& PublisherService::Get() { return *Slot(); }

void PublisherService::Set(std::unique_ptr<PublisherService> service) {
    // The assignment destroys the previous service, so references from an earlier Get dangle.
    Slot() = service ? std::move(service) : std::make_unique<RecordingPublisherService>();
}

}  // namespace platform
