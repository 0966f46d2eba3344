#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/serialization/NrbfFormat.h"
#include "platform/serialization/SaveDateTime.h"

namespace platform {

// How a member or an array element is typed in the stream's metadata.
struct NrbfTypeInfo {
    NrbfBinaryType binary = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::None;   // Primitive and PrimitiveArray
    std::string className;                           // SystemClass and Class (full name)
    std::string library;                             // Class: the library's name

    static NrbfTypeInfo Primitive(NrbfPrimitive p) { return {NrbfBinaryType::Primitive, p, {}, {}}; }
    static NrbfTypeInfo String() { return {NrbfBinaryType::String, NrbfPrimitive::None, {}, {}}; }
    static NrbfTypeInfo Object() { return {NrbfBinaryType::Object, NrbfPrimitive::None, {}, {}}; }
    static NrbfTypeInfo SystemClass(std::string name) {
        return {NrbfBinaryType::SystemClass, NrbfPrimitive::None, std::move(name), {}};
    }
    static NrbfTypeInfo Class(std::string name, std::string library) {
        return {NrbfBinaryType::Class, NrbfPrimitive::None, std::move(name), std::move(library)};
    }
    // The type of a member that holds an array of elements of this type.
    NrbfTypeInfo ArrayOf() const;

    bool operator==(const NrbfTypeInfo&) const = default;
};

struct NrbfMember {
    std::string name;
    NrbfTypeInfo type;
    bool operator==(const NrbfMember&) const = default;
};

// A class's metadata: full name, library (empty for the runtime's own classes) and members in order.
struct NrbfClassInfo {
    std::string name;
    std::string library;
    std::vector<NrbfMember> members;

    bool IsSystem() const { return library.empty(); }
    int MemberIndex(std::string_view memberName) const;   // -1 when absent
    bool operator==(const NrbfClassInfo&) const = default;
};
using NrbfClassPtr = std::shared_ptr<const NrbfClassInfo>;

struct NrbfNull {
    bool operator==(const NrbfNull&) const = default;
};

struct NrbfNode;
// A member or element: null, a primitive, or a string, object or array node of the graph.
using NrbfValue = std::variant<NrbfNull, bool, int32_t, float, int64_t, double, SaveDateTime, NrbfNode*>;

enum class NrbfNodeKind : uint8_t { String, Object, Array };

// Nodes have identity: two members naming the same node are one shared reference in the stream.
struct NrbfNode {
    NrbfNodeKind kind = NrbfNodeKind::Object;
    std::string text;               // String
    NrbfClassPtr classInfo;         // Object
    bool inlineValue = false;       // Object: a value type, written in place of its member
    NrbfTypeInfo element;           // Array: element type
    std::vector<NrbfValue> values;  // Object: members in class order; Array: elements

    const NrbfValue* Member(std::string_view name) const;   // null when absent or not an object
};

// Owns every node of one object graph; node addresses stay valid for the graph's lifetime.
class NrbfGraph {
public:
    NrbfNode* NewString(std::string text);
    NrbfNode* NewObject(NrbfClassPtr classInfo, bool inlineValue = false);
    NrbfNode* NewArray(NrbfTypeInfo element, size_t length);

    NrbfNode* root = nullptr;
    size_t NodeCount() const { return nodes_.size(); }

private:
    std::deque<NrbfNode> nodes_;
};

}  // namespace platform
