#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/serialization/NrbfEmitter.h"

namespace platform {

// State of writing save objects straight to a stream, without a graph in between: the same
// records, ids and order as turning them into a graph and writing that (breadth first from the
// root, equal texts one string, shared objects and singletons one object each). Tables keep
// their storage from one stream to the next.
class SaveDirectWriter {
public:
    // Writes the record of an object whose id was taken when it was first referenced.
    using Body = void (*)(const void* object, SaveDirectWriter& w, int32_t id);

    NrbfEmitter out;

    // Id slots (0 until the object has an id) of equal texts, of shared objects by address, and
    // of the objects made once per stream under a key (a key is a static text of its codec).
    int32_t& TextSlot(std::string_view text);
    int32_t& ObjectSlot(const void* object);
    int32_t& SingletonSlot(const std::string& key);

    void Enqueue(const void* object, Body body, int32_t id) { queue_.push_back(Queued{object, body, id}); }

    // A value that an accessor returned, kept until the stream is done: texts and objects are
    // known by address while the stream is written.
    template <class M>
    const M& Keep(M value) {
        auto kept = std::make_shared<M>(std::move(value));
        const M& ref = *kept;
        kept_.push_back(std::move(kept));
        return ref;
    }

    // The objects referenced so far, breadth first, then the end record.
    void Finish();

    // Ready for the next stream, keeping the tables' storage.
    void Reset();

private:
    struct Queued {
        const void* object;
        Body body;
        int32_t id;
    };
    // The table holds a tag of the hash and where the text stands in texts_, so that its probes
    // touch few cache lines; the texts are kept in the order first met.
    struct TextSlotEntry {
        uint32_t tag;     // 0 for an empty slot
        uint32_t index;   // into texts_
    };
    struct TextEntry {
        const char* data;
        uint32_t size;
        int32_t id;
    };
    struct ObjectEntry {
        const void* object;
        int32_t id;
    };

    void GrowTexts();
    void GrowObjects();

    std::vector<Queued> queue_;
    std::vector<TextSlotEntry> textSlots_;   // open addressing, a power of two long
    std::vector<TextEntry> texts_;
    std::vector<uint64_t> textHashes_;        // of texts_, for growing the table
    std::vector<ObjectEntry> objects_;   // likewise
    size_t objectCount_ = 0;
    std::vector<std::pair<const std::string*, int32_t>> singletons_;
    std::vector<std::shared_ptr<void>> kept_;
    size_t lastSize_ = 0;
};

}  // namespace platform
