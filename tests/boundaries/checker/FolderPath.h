#pragma once
#include <string>

namespace boundaries {

// Paths here are relative to the source root and "/"-separated ("platform/core/World.h").
// True when path is folder itself or lies inside it: "tillora/core" holds "tillora/core/X.h"
// but not "tillora/corex/X.h".
bool Within(const std::string& path, const std::string& folder);

// Within folder or within its tests ("tests/<folder>").
bool WithinOrItsTests(const std::string& path, const std::string& folder);

}  // namespace boundaries
