#pragma once
#include <memory>

namespace platform {

// The publisher's advertising and analytics service. The build carries no network client:
// the default service only records that it was started.
class PublisherService {
public:
    virtual ~PublisherService() = default;
    virtual void Start() = 0;
    virtual bool started() const = 0;

    static PublisherService& Get();
    // Replaces the process-wide service (tests); passing nullptr restores the default.
    static void Set(std::unique_ptr<PublisherService> service);
};

class RecordingPublisherService : public PublisherService {
public:
    void Start() override { ++startCount_; }
    bool started() const override { return startCount_ > 0; }
    int startCount() const { return startCount_; }

private:
    int startCount_ = 0;
};

}  // namespace platform
