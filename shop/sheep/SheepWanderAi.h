#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace platform {
template <class T>
class Declaration;
class Animator;
}  // namespace platform

// A sheep's wandering: walks to random points around where it stood at the first frame,
// picking a new one every 4 to 7 s.
class SheepWanderAi : public platform::Behaviour {
public:
    static constexpr float kRadius = 2.5f;       // of the wandering, around centerPos
    static constexpr float kArrivedWithin = 0.25f;
    static constexpr int kMinHoldSeconds = 4;    // a target is kept 4..7 whole seconds
    static constexpr int kMaxHoldSeconds = 8;    // excluded

    platform::Ref<platform::Animator> anim;  // bool "isMoving", trigger "isReaction"
    float moveSpeed = 1.0f;                  // units per second
    float rotSpeed = 80.0f;
    platform::Vector3 targetDirection;
    platform::Vector3 targetPos;
    bool canGetTransform = false;  // a target-picking routine runs
    bool hasTarget = false;
    float step = 0;
    bool canMove = false;
    bool active = false;
    platform::Vector3 centerPos;

    static void Declare(platform::Declaration<SheepWanderAi>& d);

    platform::Routine GetTransform();
    void CalculateRot();

    void Start() override;
    void Update() override;

private:
    void SetMoving(bool moving);
};
