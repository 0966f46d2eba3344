/*
 * Moves the character by writing its position directly each frame while it is on a ladder. Climb
 * chooses a side, fixes the offset from the ladder and switches normal movement off. Update then
 * turns input or a clicked height into vertical motion, pins the body back to the ladder and
 * finally tests whether the climb ends. Both endings go through StopClimb, which gives movement
 * back. climb_timer is shared by the start and the key exit, so neither can follow too soon after
 * the last change.
 */
#include "tillora/player/climb/PlayerCharacterClimb.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/world/props/Ladder.h"

namespace Tillora {

using platform::Vector3;

namespace {
constexpr float kClimbGuard = 0.5f;   // no new start or end within this of the last one
constexpr float kMoveThreshold = 0.1f;
}  // namespace

void PlayerCharacterClimb::Awake() {
    character = GetComponent<PlayerCharacter>();
    // The flag prevents a second registration and tells OnDestroy whether there is one to remove.
    if (PlayerCharacter* player = character.get(); player && !registered) {
        PlayerClimbs().Add(player->player_id, *this);
        registered = true;
    }
}

void PlayerCharacterClimb::Start() {
    PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    if (!mouse) return;
    mouse_events = mouse;
    platform::Ref<PlayerCharacterClimb> self(this);
    mouse_token = mouse->onClickFloor.Add([self](Vector3 pos) {
        if (self) self->OnClickFloor(pos);
    });
}

void PlayerCharacterClimb::OnDestroy() {
    if (PlayerControlsMouse* mouse = mouse_events.get()) mouse->onClickFloor.Remove(mouse_token);
    mouse_events = nullptr;
    if (registered) PlayerClimbs().Remove(*this);
    registered = false;
}

bool PlayerCharacterClimb::IsHalted() const {
    const PlayerCharacter* player = character.get();
    const TheGame* game = TheGame::Get();
    // A missing body counts as halted, which is what allows Update and TestEnds to dereference
    // character without a test of their own.
    return !player || player->IsDead() || (game && game->IsPaused());
}

// ---- start and end

void PlayerCharacterClimb::Climb(platform::SceneObject& ladder) { Climb(ladder.GetComponent<Ladder>()); }

void PlayerCharacterClimb::Climb(Ladder* ladder) {
    PlayerCharacter* player = character.get();
    // Movement must be enabled, so a climb cannot begin while something else holds the body. The
    // timer restarts at 0 when a climb ends, so a new one has to wait half a second.
    if (!ladder || !player || climbing || !player->IsMovementEnabled() || climb_timer <= kClimbGuard) return;
    climb_ladder = ladder;
    player->DisableMovement();
    player->StopMove();

    Vector3 side = ladder->GetOffsetDir(player->transform().position());
    // Changes to the opposite side only if that one is free; with both sides blocked the character
    // stays on the side it came from.
    if (ladder->IsSideBlocked(side) && !ladder->IsSideBlocked(side * -1)) side = side * -1;
    current_offset = side.normalized() * climb_offset;

    HoldOnLadder();
    // The offset points from the ladder to the character, so its reverse faces the ladder.
    player->transform().SetRotation(platform::Quaternion::LookRotation(current_offset * -1, Vector3::up));
    player->FaceTorward(player->transform().position() - current_offset);
    climb_timer = 0;
    climbing = true;
    auto_move = false;
}

void PlayerCharacterClimb::StopClimb() {
    if (!climbing) return;
    climb_ladder = nullptr;
    if (PlayerCharacter* player = character.get()) {
        player->EnableMovement();
        player->StopMove();
        player->FaceTorward(player->transform().position() - current_offset);
    }
    climb_timer = 0;
    climbing = false;
    auto_move = false;
    move_vect = Vector3::zero;
}

void PlayerCharacterClimb::StopClimbTop() {
    if (!climbing) return;
    PlayerCharacter* player = character.get();
    Ladder* ladder = climb_ladder.get();
    Vector3 jump;
    if (player && ladder) {
        const Vector3 side = ladder->GetOffsetDir(player->transform().position());
        // Has to be worked out before StopClimb, which clears climb_ladder. The rotation makes the
        // offset's z axis point from the character through the ladder: an offset of (0, 1, 1)
        // moves it one unit up and one unit past the ladder. If the ladder is gone, the jump stays
        // zero.
        jump = platform::Quaternion::LookRotation(side * -1, Vector3::up) * ladder->top_jump_offset;
    }
    StopClimb();
    if (player) player->Teleport(player->transform().position() + jump, player->transform().rotation());
}

// ---- each frame

void PlayerCharacterClimb::Update() {
    if (IsHalted()) return;
    const float dt = platform::Time::deltaTime();
    climb_timer += dt;
    if (!climbing) return;

    PlayerCharacter& player = *character;
    const PlayerControls* controls = PlayerControls::Get(player.player_id);
    const Vector3 input = controls ? controls->GetMove() : Vector3::zero;
    move_vect = Vector3::zero;
    // The length of the whole input is tested, but only z moves the body: a purely sideways push
    // cancels the clicked goal and holds the character in place.
    if (input.magnitude() > kMoveThreshold) {
        move_vect = Vector3::up * (input.z * climb_speed);
        auto_move = false;
    } else if (auto_move) {
        const float gap = auto_move_height - player.transform().position().y;
        // The dead band stops the body from jittering around the goal. At speed 2 and a frame of
        // 0.02 seconds a move is 0.04, less than the band's width of 0.2.
        if (gap > kMoveThreshold || gap < -kMoveThreshold) move_vect = Vector3::up * ((gap > 0 ? 1.0f : -1.0f) * climb_speed);
    }
    player.transform().SetPosition(player.transform().position() + move_vect * dt);
    player.FaceTorward(player.transform().position() - current_offset);
    HoldOnLadder();
    TestEnds(controls && (controls->IsPressAction() || controls->IsPressJump()));
}

void PlayerCharacterClimb::HoldOnLadder() {
    const Ladder* ladder = climb_ladder.get();
    PlayerCharacter* player = character.get();
    if (!ladder || !player) return;
    const Vector3 at = ladder->transform().position();
    const Vector3 pos = player->transform().position();
    // The ladder's position is read anew each frame, so a ladder that moves sideways takes the
    // character along.
    player->transform().SetPosition({at.x + current_offset.x, pos.y + current_offset.y, at.z + current_offset.z});
}

void PlayerCharacterClimb::TestEnds(bool pressed) {
    const PlayerCharacter& player = *character;
    const float y = player.transform().position().y;
    const Ladder* ladder = climb_ladder.get();
    if (pressed && climb_timer > kClimbGuard) {
        StopClimb();
    } else if (player.IsGrounded() && move_vect.y < -kMoveThreshold) {
        StopClimb();
    } else if (ladder && y < ladder->GetBounds().min().y && move_vect.y < -kMoveThreshold) {
        StopClimb();
    } else if (ladder && y > ladder->GetBounds().max().y && move_vect.y > kMoveThreshold) {
        StopClimbTop();
    } else if (!ladder) {
        StopClimb();
    }
}

void PlayerCharacterClimb::OnClickFloor(const Vector3& pos) {
    const PlayerCharacter* player = character.get();
    if (!climbing || !player) return;
    const float y = player->transform().position().y;
    auto_move = true;
    auto_move_height = pos.y;
    if (y < pos.y) {
        // Aims one unit beyond the click so that the climb can run past the ladder's end and
        // trigger an ending. From height 2, a click on a landing at 5 gives a goal of 6, which
        // lies above a ladder top at 5; stopping at 5 itself would not pass the top test. A click
        // at the character's own height causes no motion.
        auto_move_height = pos.y + 1;
    } else if (pos.y < y) {
        auto_move_height = pos.y - 1;
    }
}

}  // namespace Tillora
