/*
 * Finds a component's operations by a scan in list order; the pointer returned points into that
 * list.
 */
#include "platform/content/ComponentType.h"

namespace platform {

const OperationInfo* ComponentType::FindOperation(std::string_view operation, OperationArgKind arg) const {
    for (const auto& op : operations) {
        // Operations may share a name and differ by argument kind.
        if (op.name == operation && op.arg == arg) return &op;
    }
    return nullptr;
}

bool ComponentType::HasOperation(std::string_view operation) const {
    for (const auto& op : operations) {
        if (op.name == operation) return true;
    }
    return false;
}

}  // namespace platform
