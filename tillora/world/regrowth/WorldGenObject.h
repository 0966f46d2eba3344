/*
 * Holds size, type and edge values for an object as plain data and declares the names by which
 * they are known outside the code.
 */
#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"

namespace Tillora::WorldGen {

enum class WorldGenObjectType { Default = 0, AvoidEdge = 10, NearEdge = 12 };

// Nothing derives these names from the enum, so a new enumerator needs its own row here.
inline platform::EnumNameTable<WorldGenObjectType> EnumNames(WorldGenObjectType) {
    return {{"Default", WorldGenObjectType::Default},
            {"AvoidEdge", WorldGenObjectType::AvoidEdge},
            {"NearEdge", WorldGenObjectType::NearEdge}};
}

// Placement hints for a world generator; nothing in the game reads them.
class WorldGenObject : public platform::Behaviour {
public:
    float size = 1;
    float size_group = 1;
    WorldGenObjectType type = WorldGenObjectType::Default;
    float edge_dist = 0;

    static void Declare(platform::Declaration<WorldGenObject>& d) {
        // The strings are separate from the members: renaming a member does not change its
        // declared name.
        d.Field("size", &WorldGenObject::size)
            .Field("size_group", &WorldGenObject::size_group)
            .Field("type", &WorldGenObject::type)
            .Field("edge_dist", &WorldGenObject::edge_dist);
    }
};

}  // namespace Tillora::WorldGen
