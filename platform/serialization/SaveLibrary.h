#pragma once

namespace platform {

// Library name that every stream declares for the game's own save classes. Readers ignore it
// (classes are matched by full name), so changing it never breaks old files.
inline constexpr const char* kSaveLibraryName =
    "ShearingFarm, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace platform
