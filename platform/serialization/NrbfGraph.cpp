/*
 * Builds the nodes of an object graph and finds members by name. The New methods append to one
 * deque and hand out plain pointers to nodes the graph owns. A member's position in its class's
 * list is also its position in the node's values, which is how Member turns a name into a value.
 */
#include "platform/serialization/NrbfGraph.h"

namespace platform {

// An Int32 primitive becomes a PrimitiveArray of Int32, and a class Item becomes Item[] in the
// same library. Plain objects and elements that are untyped, string or primitive arrays all become
// ObjectArray.
NrbfTypeInfo NrbfTypeInfo::ArrayOf() const {
    switch (binary) {
        case NrbfBinaryType::Primitive: return {NrbfBinaryType::PrimitiveArray, primitive, {}, {}};
        case NrbfBinaryType::String: return {NrbfBinaryType::StringArray, NrbfPrimitive::None, {}, {}};
        case NrbfBinaryType::SystemClass: return SystemClass(className + "[]");
        case NrbfBinaryType::Class: return Class(className + "[]", library);
        default: return {NrbfBinaryType::ObjectArray, NrbfPrimitive::None, {}, {}};
    }
}

int NrbfClassInfo::MemberIndex(std::string_view memberName) const {
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == memberName) return static_cast<int>(i);
    }
    return -1;
}

const NrbfValue* NrbfNode::Member(std::string_view name) const {
    if (kind != NrbfNodeKind::Object || !classInfo) return nullptr;
    const int i = classInfo->MemberIndex(name);
    if (i < 0 || static_cast<size_t>(i) >= values.size()) return nullptr;
    return &values[static_cast<size_t>(i)];
}

NrbfNode* NrbfGraph::NewString(std::string text) {
    NrbfNode& n = nodes_.emplace_back();
    n.kind = NrbfNodeKind::String;
    n.text = std::move(text);
    return &n;
}

NrbfNode* NrbfGraph::NewObject(NrbfClassPtr classInfo, bool inlineValue) {
    NrbfNode& n = nodes_.emplace_back();
    n.kind = NrbfNodeKind::Object;
    // Must come before classInfo is moved away on the next line. The new values start as NrbfNull.
    n.values.resize(classInfo ? classInfo->members.size() : 0);
    n.classInfo = std::move(classInfo);
    n.inlineValue = inlineValue;
    return &n;
}

NrbfNode* NrbfGraph::NewArray(NrbfTypeInfo element, size_t length) {
    NrbfNode& n = nodes_.emplace_back();
    n.kind = NrbfNodeKind::Array;
    n.element = std::move(element);
    n.values.resize(length);
    return &n;
}

}  // namespace platform
