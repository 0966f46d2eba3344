#pragma once
#include <string>

#include "tillora/core/data/SData.h"

namespace Tillora {

// Data found by its string id; saves, spawners and lookups use the id.
class IdData : public SData {
public:
    std::string id;

    static void Declare(platform::Declaration<IdData>& d) { d.Field("id", &IdData::id); }
};

}  // namespace Tillora
