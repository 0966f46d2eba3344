#pragma once
// Enum name tables live in the core, so engine classes can give their enums names without content.
#include "platform/core/EnumNames.h"
