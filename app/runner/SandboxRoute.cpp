/*
 * Counts the pause only while the character is not trying to move, then orders the next point,
 * wrapping from the last to the first.
 */
#include "app/runner/SandboxRoute.h"

#include "platform/core/Time.h"
#include "tillora/world/characters/Character.h"

void SandboxRoute::Update() {
    Tillora::Character* character = GetComponent<Tillora::Character>();
    if (!character || points.empty() || character->IsTryMoving()) return;
    waited += platform::Time::deltaTime();
    if (waited < pause) return;
    waited = 0;
    character->MoveTo(points[next]);
    next = (next + 1) % points.size();
}
