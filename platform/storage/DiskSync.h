#pragma once
#include <cstdint>
#include <filesystem>

namespace platform {

// Makes replaced files durable off the caller's thread. Files::WriteText with Durability::Background
// renames the finished temporary over its target at once (a killed process loses nothing) and hands the
// target here: a background thread fsyncs it and its folder, each file at most once a second, so only a
// power cut may lose the last second of writes. Flush syncs whatever is waiting before it returns; the
// engine calls it at every scene change and when a world ends, and it runs by itself when the process
// exits normally.
class DiskSync {
public:
    // Syncs the file and its folder soon: at once when the file was not synced in the last second, else
    // a second after its last sync. A file that is already waiting is synced once for all its writes.
    static void Schedule(const std::filesystem::path& file);
    // Syncs every waiting file now, on the calling thread, and waits for the background thread's
    // current batch; on return everything scheduled before the call is on disk.
    static void Flush();

    // Files scheduled and not yet synced.
    static std::size_t Pending();
    // Syncs made since the process started (each file of a batch counts one).
    static std::uint64_t SyncCount();
};

}  // namespace platform
