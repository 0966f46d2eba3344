#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/SaveDirectReader.h"
#include "platform/serialization/SaveDirectWriter.h"
#include "platform/serialization/NrbfWriter.h"
#include "platform/serialization/SaveClass.h"
#include "platform/serialization/SaveResult.h"

namespace platform {

// A save file's content: one stream whose root is an object of a described class.
class SaveStream {
    // One reader or writer per thread keeps its tables from stream to stream; a stream begun
    // while another is under way on the thread gets its own.
    template <class Worker>
    class Pooled {
    public:
        Pooled() : mine_(!Busy()) {
            if (mine_) Busy() = true;
        }
        ~Pooled() {
            if (mine_) Busy() = false;
        }
        Pooled(const Pooled&) = delete;
        Pooled& operator=(const Pooled&) = delete;
        Worker& Get() {
            if (!mine_) return own_.emplace();
            static thread_local Worker shared;
            return shared;
        }

    private:
        static bool& Busy() {
            static thread_local bool busy = false;
            return busy;
        }
        bool mine_;
        std::optional<Worker> own_;
    };

public:
    // Copies of shared data that reading may make, per byte of the stream.
    static constexpr size_t kReadBudgetPerByte = 32;
    static constexpr size_t kReadBudgetMinimum = 1 << 20;

    template <class T>
    static NrbfGraph ToGraph(const T& root) {
        static_assert(SaveDescribed<T>, "the root of a save stream is a described class");
        NrbfGraph graph;
        SaveWriteContext ctx(graph);
        NrbfValue v = SaveCodec<T>::Write(root, ctx);
        graph.root = std::get<NrbfNode*>(v);
        return graph;
    }

    // Straight from the objects to the bytes: the bytes of NrbfWriter::Write(ToGraph(root)).
    template <class T>
    static SaveResult<std::vector<uint8_t>> Write(const T& root) {
        static_assert(SaveDescribed<T>, "the root of a save stream is a described class");
        if (!SaveCodec<T>::IsReference()) {
            return SaveResult<std::vector<uint8_t>>::Fail("the root must be an object or array that is not a value type");
        }
        Pooled<SaveDirectWriter> pooled;
        SaveDirectWriter& w = pooled.Get();
        w.Reset();
        const int32_t rootId = w.out.FreshId();
        w.out.Header(rootId);
        w.Enqueue(&root, &SaveCodec<T>::PutBody, rootId);
        w.Finish();
        if (!w.out.error.empty()) return SaveResult<std::vector<uint8_t>>::Fail(w.out.error);
        return SaveResult<std::vector<uint8_t>>::Ok(w.out.Take());
    }

    template <class T>
    static SaveResult<T> FromGraph(const NrbfGraph& graph, size_t budget, int maxChain = NrbfLimits{}.maxChain) {
        static_assert(SaveDescribed<T>, "the root of a save stream is a described class");
        SaveReadContext ctx(budget, maxChain);
        if (!graph.root || graph.root->kind != NrbfNodeKind::Object || graph.root->inlineValue) {
            return SaveResult<T>::Fail("the root is not an object");
        }
        T out{};
        SaveCodec<T>::Read(graph.root, out, ctx);
        if (ctx.Failed()) return SaveResult<T>::Fail(ctx.Error());
        return SaveResult<T>::Ok(std::move(out));
    }

    // Straight into the objects where the stream has the runtime's layout; through the graph
    // otherwise, and for every fault, which the graph names.
    template <class T>
    static SaveResult<T> Read(std::span<const uint8_t> bytes, const NrbfLimits& limits = {}) {
        T direct{};
        if (ReadDirect(bytes, direct, limits)) return SaveResult<T>::Ok(std::move(direct));
        return ReadThroughGraph<T>(bytes, limits);
    }

    // True when the stream was read straight into out; false leaves the decision to the graph.
    template <class T>
    static bool ReadDirect(std::span<const uint8_t> bytes, T& out, const NrbfLimits& limits = {}) {
        static_assert(SaveDescribed<T>, "the root of a save stream is a described class");
        Pooled<SaveDirectReader> pooled;
        SaveDirectReader& r = pooled.Get();
        r.Begin(bytes, limits, &AllowedClasses<T>(), Budget(bytes.size()));
        const bool read = r.Start(&SaveCodec<T>::TopBody, &out, &save_detail::TagOf<T>::tag) && r.Run();
        r.End();
        return read;
    }

    template <class T>
    static SaveResult<T> ReadThroughGraph(std::span<const uint8_t> bytes, const NrbfLimits& limits = {}) {
        NrbfReadOptions options;
        options.limits = limits;
        options.allowedClasses = &AllowedClasses<T>();
        auto graph = NrbfReader::Read(bytes, options);
        if (!graph) return SaveResult<T>::Fail(graph.Error());
        return FromGraph<T>(graph.Value(), Budget(bytes.size()), limits.maxChain);
    }

    static size_t Budget(size_t bytes) { return kReadBudgetMinimum + kReadBudgetPerByte * bytes; }

    // Every class a stream of T may hold, without library names.
    template <class T>
    static const SaveClassSet& AllowedClasses() {
        static const SaveClassSet set = [] {
            SaveClassSet s;
            SaveCodec<T>::Collect(s);
            return s;
        }();
        return set;
    }
};

}  // namespace platform
