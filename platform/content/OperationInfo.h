#pragma once
#include <string>

namespace platform {

enum class OperationArgKind { None, Int, Float, String, Bool, Object };

// An operation a declaration offers to scene bindings and animation events.
struct OperationInfo {
    std::string name;
    OperationArgKind arg = OperationArgKind::None;
};

}  // namespace platform
