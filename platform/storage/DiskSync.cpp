#include "platform/storage/DiskSync.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSpacing = std::chrono::seconds(1);   // between two syncs of one file

void SyncPath(const fs::path& path, int flags) {
    // The bytes are already in place for every reader; a failure here only leaves them to the kernel's own
    // write-back, so it is not reported.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void SyncBatch(const std::vector<std::string>& files) {
    std::set<std::string> folders;
    for (const std::string& file : files) {
        SyncPath(file, O_RDONLY);
        const fs::path path(file);
        folders.insert(path.has_parent_path() ? path.parent_path().string() : std::string("."));
    }
    for (const std::string& folder : folders) SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

class Syncer {
public:
    static Syncer& Get() {
        // Never destroyed: writes from other static destructors may still arrive; the exit handler stops
        // the thread and syncs the rest, later arrivals are synced on their own thread.
        static std::once_flag once;
        std::call_once(once, [] {
            Current() = new Syncer;
            std::atexit([] { Get().Stop(); });
            ::pthread_atfork([] { Current()->mutex_.lock(); }, [] { Current()->mutex_.unlock(); }, ForkedChild);
        });
        return *Current();
    }

    void Schedule(const fs::path& file) {
        std::string key = file.lexically_normal().string();
        std::unique_lock lock(mutex_);
        if (stopped_) {
            lock.unlock();
            SyncBatch({key});
            Count(1);
            return;
        }
        if (pending_.contains(key)) return;
        const Clock::time_point now = Clock::now();
        Clock::time_point due = now;
        if (auto last = lastSync_.find(key); last != lastSync_.end() && last->second + kSpacing > now) {
            due = last->second + kSpacing;
        }
        pending_.emplace(std::move(key), due);
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        wake_.notify_all();
    }

    void Flush() {
        std::unique_lock lock(mutex_);
        std::vector<std::string> batch = TakeDue(Clock::time_point::max());
        SyncUnlocked(lock, batch);
        idle_.wait(lock, [this] { return busy_ == 0; });
    }

    std::size_t Pending() {
        std::lock_guard lock(mutex_);
        return pending_.size();
    }

    std::uint64_t SyncCount() {
        std::lock_guard lock(mutex_);
        return synced_;
    }

private:
    static Syncer*& Current() {
        static Syncer* current = nullptr;
        return current;
    }

    // A forked child has the parent's lists (the fork waited for the lock) but not its thread, nor a usable
    // lock: it goes on with a syncer of its own. The parent's object stays behind unused.
    static void ForkedChild() {
        static std::vector<Syncer*> leftBehind;
        Syncer* parent = Current();
        auto* own = new Syncer;
        own->pending_ = parent->pending_;
        own->lastSync_ = parent->lastSync_;
        own->synced_ = parent->synced_;
        own->stopped_ = parent->stopped_;
        leftBehind.push_back(parent);
        Current() = own;
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopped_) {
            if (pending_.empty()) {
                wake_.wait(lock);
                continue;
            }
            Clock::time_point next = Clock::time_point::max();
            for (const auto& [file, due] : pending_) next = std::min(next, due);
            if (next > Clock::now()) {
                wake_.wait_until(lock, next);
                continue;
            }
            std::vector<std::string> batch = TakeDue(Clock::now());
            SyncUnlocked(lock, batch);
        }
    }

    // Syncs a batch taken from the list with the lock released, counted busy so a flush waits for it.
    void SyncUnlocked(std::unique_lock<std::mutex>& lock, const std::vector<std::string>& batch) {
        ++busy_;
        lock.unlock();
        SyncBatch(batch);
        lock.lock();
        --busy_;
        synced_ += batch.size();
        idle_.notify_all();
    }

    // Takes the files due by `limit` out of the waiting list; the caller syncs them. Holds the lock.
    std::vector<std::string> TakeDue(Clock::time_point limit) {
        std::vector<std::string> batch;
        const Clock::time_point now = Clock::now();
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->second <= limit) {
                lastSync_[it->first] = now;
                batch.push_back(it->first);
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        return batch;
    }

    void Count(std::size_t files) {
        std::lock_guard lock(mutex_);
        synced_ += files;
    }

    void Stop() {
        bool join = false;
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            join = worker_.joinable();
        }
        wake_.notify_all();
        if (join) worker_.join();
        Flush();
    }

    std::mutex mutex_;
    std::condition_variable wake_;   // a new file waits, or the thread is to stop
    std::condition_variable idle_;   // a batch is done
    std::map<std::string, Clock::time_point> pending_;   // file -> when it is due
    std::map<std::string, Clock::time_point> lastSync_;
    std::thread worker_;
    int busy_ = 0;   // batches being synced outside the lock
    bool stopped_ = false;
    std::uint64_t synced_ = 0;
};

}  // namespace

void DiskSync::Schedule(const fs::path& file) { Syncer::Get().Schedule(file); }
void DiskSync::Flush() { Syncer::Get().Flush(); }
std::size_t DiskSync::Pending() { return Syncer::Get().Pending(); }
std::uint64_t DiskSync::SyncCount() { return Syncer::Get().SyncCount(); }

}  // namespace platform
