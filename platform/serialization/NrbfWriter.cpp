/*
 * Turns an object graph into stream bytes, or into an error text. Write makes a StreamWriter and
 * calls Run, which takes nodes from a first-in, first-out queue that starts with the root. While a
 * node's members or elements are written, value objects and first-seen strings go straight into
 * the output, and other new nodes join the back of the queue and leave only a reference behind.
 * The emitter in out holds both the bytes and the error, and the loops stop once that error is
 * set.
 */
#include "platform/serialization/NrbfWriter.h"

#include <deque>
#include <limits>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/serialization/NrbfEmitter.h"

namespace platform {

namespace {

class StreamWriter {
public:
    bool Run(const NrbfGraph& graph) {
        // The null test must come first, since the other two dereference the root.
        if (!graph.root || graph.root->kind == NrbfNodeKind::String || graph.root->inlineValue) {
            return out.Fail("the root must be an object or array that is not a value type");
        }
        bool isNew = false;
        const int32_t rootId = out.Lookup(ids_[graph.root], isNew);
        out.Header(rootId);
        queue_.push_back(graph.root);
        while (!queue_.empty() && out.error.empty()) {
            const NrbfNode* node = queue_.front();
            queue_.pop_front();
            // Depth restarts at 0 for each queued node, so a long chain of ordinary objects uses
            // up neither the depth limit nor the call stack.
            WriteNode(*node, ids_[node], 0);
        }
        out.End();
        return out.error.empty();
    }

    NrbfEmitter out;

private:
    // Keyed by address, so two separate nodes with equal content get separate entries. Indexing
    // with an unseen node creates an entry of 0, which is what Lookup is then given.
    std::unordered_map<const NrbfNode*, int32_t> ids_;
    std::deque<const NrbfNode*> queue_;

    // Matches the exact alternative without converting: an int32_t held for an Int64 slot gives
    // false, and nothing is written.
    template <class T>
    bool Put(const NrbfValue& v) {
        const T* x = std::get_if<T>(&v);
        if (x) out.Raw(*x);
        return x != nullptr;
    }

    bool Primitive(NrbfPrimitive p, const NrbfValue& v) {
        bool matches = false;
        switch (p) {
            case NrbfPrimitive::Boolean:
                if (const bool* b = std::get_if<bool>(&v)) {
                    out.Byte(*b ? 1 : 0);
                    matches = true;
                }
                break;
            case NrbfPrimitive::Int32: matches = Put<int32_t>(v); break;
            case NrbfPrimitive::Int64: matches = Put<int64_t>(v); break;
            case NrbfPrimitive::Single: matches = Put<float>(v); break;
            case NrbfPrimitive::Double: matches = Put<double>(v); break;
            case NrbfPrimitive::DateTime:
                if (const SaveDateTime* t = std::get_if<SaveDateTime>(&v)) {
                    out.Raw(t->ToRaw());
                    matches = true;
                }
                break;
            // PrimitiveOf yields none of these types, but a declared member or element type can,
            // and that ends the write with an error.
            default: return out.Fail("primitive type " + std::to_string(static_cast<int>(p)) + " cannot be written");
        }
        if (!matches) return out.Fail("a value does not match its primitive type " + std::to_string(static_cast<int>(p)));
        return true;
    }

    // The cases follow the order of alternatives in NrbfValue, so the two must change together. If
    // int32_t and int64_t swapped places, an int64_t would be labelled Int32 and Primitive would
    // then reject it.
    static NrbfPrimitive PrimitiveOf(const NrbfValue& v) {
        switch (v.index()) {
            case 1: return NrbfPrimitive::Boolean;
            case 2: return NrbfPrimitive::Int32;
            case 3: return NrbfPrimitive::Single;
            case 4: return NrbfPrimitive::Int64;
            case 5: return NrbfPrimitive::Double;
            case 6: return NrbfPrimitive::DateTime;
            default: return NrbfPrimitive::None;
        }
    }

    // A value in a slot that holds a record: null, a boxed primitive, a reference or an
    // object written in place.
    void RecordValue(const NrbfValue& v, int depth) {
        if (std::holds_alternative<NrbfNull>(v)) {
            out.Null();
            return;
        }
        const NrbfPrimitive p = PrimitiveOf(v);
        if (p != NrbfPrimitive::None) {
            out.Byte(NrbfRecord::MemberPrimitiveTyped);
            out.Byte(static_cast<uint8_t>(p));
            Primitive(p, v);
            return;
        }
        const NrbfNode* node = std::get<NrbfNode*>(v);
        if (!node) {
            out.Null();
            return;
        }
        // Value objects skip Lookup and the queue, so one reached from two slots is written out
        // twice, each time under a new id.
        if (node->kind == NrbfNodeKind::Object && node->inlineValue) {
            WriteNode(*node, out.ValueId(), depth + 1);
            return;
        }
        bool isNew = false;
        const int32_t id = out.Lookup(ids_[node], isNew);
        if (isNew && node->kind == NrbfNodeKind::String) {
            out.ObjectString(id, node->text);
            return;
        }
        // Only the first meeting queues a node. Later ones write just the reference, so shared
        // objects are written once and cycles come to an end.
        if (isNew) queue_.push_back(node);
        out.Reference(id);
    }

    // A slot declared primitive gets the bare value with no type tag, so null fails there. In
    // other slots RecordValue puts a tag before a primitive.
    void Slot(const NrbfTypeInfo& t, const NrbfValue& v, int depth) {
        if (t.binary == NrbfBinaryType::Primitive) {
            Primitive(t.primitive, v);
        } else {
            RecordValue(v, depth);
        }
    }

    void WriteNode(const NrbfNode& node, int32_t id, int depth) {
        // A depth equal to the limit is still accepted. This also stops value objects that contain
        // themselves, which no id check would catch.
        if (depth > NrbfEmitter::kMaxInlineDepth) {
            out.Fail("value types nest deeper than " + std::to_string(NrbfEmitter::kMaxInlineDepth) + " levels");
            return;
        }
        if (node.kind == NrbfNodeKind::Array) {
            WriteArray(node, id, depth);
        } else if (node.kind == NrbfNodeKind::Object) {
            WriteObject(node, id, depth);
        } else {
            out.Fail("a string cannot be written as an object");
        }
    }

    void WriteObject(const NrbfNode& node, int32_t id, int depth) {
        const NrbfClassInfo* info = node.classInfo.get();
        if (!info) {
            out.Fail("an object has no class");
            return;
        }
        // Values pair with members by position alone, so the counts must agree before the loop
        // indexes both.
        if (node.values.size() != info->members.size()) {
            out.Fail("object of " + info->name + " holds " + std::to_string(node.values.size()) + " values for " +
                     std::to_string(info->members.size()) + " members");
            return;
        }
        out.ClassHeader(*info, id);
        for (size_t i = 0; i < info->members.size() && out.error.empty(); ++i) {
            Slot(info->members[i].type, node.values[i], depth);
        }
    }

    void WriteArray(const NrbfNode& node, int32_t id, int depth) {
        // Guards the narrowing to int32_t in the header call below.
        if (node.values.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            out.Fail("an array is too long");
            return;
        }
        const NrbfTypeInfo& t = node.element;
        out.ArrayHeader(t, id, static_cast<int32_t>(node.values.size()));
        if (t.binary == NrbfBinaryType::Primitive) {
            for (const NrbfValue& v : node.values) {
                if (!Primitive(t.primitive, v)) return;
            }
            return;
        }
        size_t i = 0;
        while (i < node.values.size() && out.error.empty()) {
            if (!IsNull(node.values[i])) {
                RecordValue(node.values[i], depth);
                ++i;
                continue;
            }
            // Neighbouring nulls become one run: for a, null, null, null, b the run starts at
            // index 1, grows to 3, and i moves on to 4, where b is written.
            size_t run = 1;
            while (i + run < node.values.size() && IsNull(node.values[i + run])) ++run;
            out.NullRun(run);
            i += run;
        }
    }

    // Accepts both forms of null, the NrbfNull alternative and a null node pointer, just as
    // RecordValue does.
    static bool IsNull(const NrbfValue& v) {
        if (std::holds_alternative<NrbfNull>(v)) return true;
        auto* n = std::get_if<NrbfNode*>(&v);
        return n && !*n;
    }
};

}  // namespace

// A fresh StreamWriter per call means ids and queue never carry over. On failure only the error
// text is returned, and the bytes written so far are dropped.
SaveResult<std::vector<uint8_t>> NrbfWriter::Write(const NrbfGraph& graph) {
    StreamWriter w;
    if (!w.Run(graph)) return SaveResult<std::vector<uint8_t>>::Fail(w.out.error);
    return SaveResult<std::vector<uint8_t>>::Ok(w.out.Take());
}

}  // namespace platform
