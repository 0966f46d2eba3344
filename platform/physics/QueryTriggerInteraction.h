#pragma once

namespace platform {

// Whether a query reports trigger volumes. UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace platform
