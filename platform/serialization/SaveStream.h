#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "platform/serialization/SaveClass.h"
#include "platform/serialization/SaveResult.h"

namespace platform {

// A save file's content: one stream whose root is an object of a described class.
class SaveStream {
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

    template <class T>
    static SaveResult<std::vector<uint8_t>> Write(const T& root) {
        return NrbfWriter::Write(ToGraph(root));
    }

    template <class T>
    static SaveResult<T> FromGraph(const NrbfGraph& graph, size_t budget) {
        static_assert(SaveDescribed<T>, "the root of a save stream is a described class");
        SaveReadContext ctx(budget);
        if (!graph.root || graph.root->kind != NrbfNodeKind::Object || graph.root->inlineValue) {
            return SaveResult<T>::Fail("the root is not an object");
        }
        T out{};
        SaveCodec<T>::Read(graph.root, out, ctx);
        if (ctx.Failed()) return SaveResult<T>::Fail(ctx.Error());
        return SaveResult<T>::Ok(std::move(out));
    }

    template <class T>
    static SaveResult<T> Read(std::span<const uint8_t> bytes, const NrbfLimits& limits = {}) {
        NrbfReadOptions options;
        options.limits = limits;
        options.allowedClasses = &AllowedClasses<T>();
        auto graph = NrbfReader::Read(bytes, options);
        if (!graph) return SaveResult<T>::Fail(graph.Error());
        return FromGraph<T>(graph.Value(), kReadBudgetMinimum + kReadBudgetPerByte * bytes.size());
    }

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
