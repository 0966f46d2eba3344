/*
 * Checks how a player and an animal are joined and parted: mounting directly or through the ride
 * action, steering by key or floor click, and dismounting by key, long click or the animal's
 * death. Stable builds the controls, one player and one horse within reach, and tests run the
 * world briefly before mounting. Most then look at both ends of the link, the player's riding
 * state and the horse's rider, since the two must agree.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/InputDriver.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/tillora/player/fixtures/OrdersWorld.h"
#include "tillora/player/actions/ActionRide.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/player/ride/AnimalRide.h"
#include "tillora/player/ride/PlayerCharacterRide.h"
#include "tillora/world/animals/AnimalWild.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The key held to drive the horse straight ahead, along +z in these tests.
constexpr int kW = 119;

// Players with a riding part, their keyboard controls and the pointer controller, and a horse
// that wanders by itself at 2 u/s and carries a rider at 6, its seat 1 above its back.
struct Stable : fixtures::OrdersWorld {
    // Members are initialised in the order of declaration, so the controls object must stay above
    // the two components added to it.
    platform::SceneObject& controls_object = world.CreateObject("Controls");
    PlayerControls& controls = controls_object.AddComponent<PlayerControls>();
    PlayerControlsMouse& mouse = controls_object.AddComponent<PlayerControlsMouse>();
    PlayerCharacter& player = Rider({0, 0, 0}, 0);
    AnimalRide& horse = Horse({1.5f, 0, 0});

    PlayerCharacter& Rider(const Vector3& pos, int id) {
        return Player(pos, [id](PlayerCharacter& p) {
            p.player_id = id;
            p.gameObject().AddComponent<PlayerCharacterRide>();
        });
    }

    // The object stays inactive while its parts are added and is switched on last, so the parts
    // come alive with their speeds, health and seat already set.
    AnimalRide& Horse(const Vector3& pos) {
        platform::SceneObject& o = world.CreateObject("Horse");
        o.SetActive(false);
        o.transform().SetPosition(pos);
        platform::Rigidbody& body = o.AddComponent<platform::Rigidbody>();
        // Without gravity and with rotation frozen, physics neither pulls the horse down nor tips
        // it over, which keeps the measured distances steady.
        body.useGravity = false;
        body.constraints = platform::RigidbodyConstraints::FreezeRotation;
        platform::CapsuleCollider& capsule = o.AddComponent<platform::CapsuleCollider>();
        // Centre 0.5 and height 1 make the capsule span y 0 to 1, so the object's position is at
        // its feet and the seat at its top.
        capsule.center = {0, 0.5f, 0};
        capsule.radius = 0.4f;
        capsule.height = 1;
        o.AddComponent<Selectable>().use_range = 2;
        o.AddComponent<Destructible>().hp = 50;
        Character& c = o.AddComponent<Character>();
        c.move_speed = 2;
        // With no wandering, a change in the horse's position can be put down to its rider.
        o.AddComponent<AnimalWild>().wander = WanderBehavior::None;
        AnimalRide& ride = o.AddComponent<AnimalRide>();
        ride.ride_speed = 6;
        platform::SceneObject& seat = world.CreateObject("Seat");
        // As a child of the horse the seat moves along with it, and its position is given relative
        // to the horse.
        seat.transform().SetParent(&o.transform());
        seat.transform().SetLocalPosition({0, 1, 0});
        ride.ride_root = &seat;
        o.SetActive(true);
        return ride;
    }

    // Dereferences the riding part without a check, so it is only for players made by Rider.
    PlayerCharacterRide& Ride(PlayerCharacter& p) const { return *p.GetComponent<PlayerCharacterRide>(); }
    platform::InputDriver& input() { return platform::InputDriver::Of(world); }
};

TEST(PlayerCharacterRide, MountsRidesAtTheAnimalsSpeedAndDismountsRestoringIt) {
    Stable s;
    s.Run(0.1f);
    Character& c = *s.horse.GetCharacter();
    c.avoid_obstacles = false;   // changed while free: the ride must give back the creation values
    c.use_navmesh = true;

    s.Ride(s.player).RideNearest();
    ASSERT_TRUE(s.player.IsRiding());
    EXPECT_EQ(s.horse.GetRider(), &s.player);
    EXPECT_FALSE(s.player.IsMovementEnabled());
    EXPECT_TRUE(s.player.IsDoingAction());
    EXPECT_FALSE(s.player.collide->enabled());
    EXPECT_FALSE(s.horse.wild->enabled()) << "its own behaviour is off while ridden";
    EXPECT_EQ(c.move_speed, 6);

    s.input().HoldKey(kW);
    // The first half second lets the horse get under way before the start point is taken; one more
    // second at speed 6 should then cover about 6 units.
    s.Run(0.5f);
    const Vector3 from = s.horse.transform().position();
    s.Run(1);
    s.input().ReleaseKey(kW);
    const Vector3 travelled = s.horse.transform().position() - from;
    EXPECT_NEAR(travelled.z, 6, 0.6f) << "a second at the ride speed, straight ahead";
    EXPECT_NEAR(travelled.x, 0, 0.2f);
    EXPECT_LT(Vector3::Distance(s.player.transform().position(), s.horse.GetRideRoot()), 0.5f) << "the rider sits on the seat";
    // While riding, GetPosition gives the animal's position, whereas the player's own transform is
    // up on the seat, 1 above it.
    EXPECT_LT(Vector3::Distance(s.player.GetPosition(), s.horse.transform().position()), 0.01f);

    // The jump key ends the ride, and the tap takes effect only once the world runs. The checks
    // below then go through what mounting had switched.
    s.input().TapKey(s.controls.jump_key);
    s.Run(0.1f);
    EXPECT_FALSE(s.player.IsRiding());
    EXPECT_EQ(s.horse.GetRider(), nullptr);
    EXPECT_TRUE(s.player.IsMovementEnabled());
    EXPECT_FALSE(s.player.IsDoingAction());
    EXPECT_TRUE(s.player.collide->enabled());
    EXPECT_TRUE(s.horse.wild->enabled());
    EXPECT_EQ(c.move_speed, 2);
    EXPECT_TRUE(c.avoid_obstacles);
    EXPECT_FALSE(c.use_navmesh);
}

// One rider per animal: a second player is refused, and so is anyone on a dead animal; the
// first rider keeps the seat.
TEST(PlayerCharacterRide, ASecondRiderAndADeadAnimalAreRefused) {
    Stable s;
    // Only 1 unit from the horse at x 1.5, closer than the first player, so the refusal cannot be
    // put down to distance.
    PlayerCharacter& second = s.Rider({2.5f, 0, 0}, 1);
    s.Run(0.1f);
    s.Ride(s.player).RideAnimal(&s.horse);
    ASSERT_TRUE(s.player.IsRiding());

    s.Ride(second).RideAnimal(&s.horse);
    EXPECT_FALSE(second.IsRiding());
    EXPECT_TRUE(second.IsMovementEnabled());
    EXPECT_EQ(s.horse.GetRider(), &s.player);
    // The search for the nearest animal must respect the taken seat just as the direct request
    // does.
    s.Ride(second).RideNearest();
    EXPECT_FALSE(second.IsRiding());

    AnimalRide& old = s.Horse({2.5f, 0, 1.5f});
    s.Run(0.1f);
    old.GetCharacter()->GetDestructible()->Kill();
    s.Ride(second).RideAnimal(&old);
    EXPECT_FALSE(second.IsRiding()) << "no mount on a dead animal";
    EXPECT_EQ(old.GetRider(), nullptr);
}

TEST(PlayerCharacterRide, TheRideActionAsksForALiveAnimalAndARidingPart) {
    Stable s;
    s.Run(0.1f);
    ActionRide ride;
    Selectable& horse = *s.horse.GetComponent<Selectable>();
    // A selectable with no animal to ride, so the action has to turn it down.
    Selectable& post = s.Object("Post", {3, 0, 3});
    EXPECT_FALSE(ride.CanDoAction(s.player, post));
    ASSERT_TRUE(ride.CanDoAction(s.player, horse));
    ride.DoAction(s.player, horse);
    EXPECT_TRUE(s.player.IsRiding());

    s.horse.GetCharacter()->GetDestructible()->Kill();
    // The action refuses as soon as the animal is dead, before any time passes, while the end of
    // the ride is checked after a short run.
    EXPECT_FALSE(ride.CanDoAction(s.player, horse));
    s.Run(0.1f);
    EXPECT_FALSE(s.player.IsRiding()) << "the animal's death ends the ride";
}

// Any player's long click near the ridden animal drops its rider; farther off, nothing.
TEST(PlayerCharacterRide, ALongClickCloseToTheAnimalDismounts) {
    struct Case {
        float distance;
        bool dismounts;
    };
    // The two distances lie just either side of the limit. Each case builds its own Stable,
    // because the first one ends with the rider dismounted.
    for (const Case& k : {Case{1.9f, true}, Case{2.1f, false}}) {
        SCOPED_TRACE(k.distance);
        Stable s;
        s.Run(0.1f);
        s.mouse.onLongClick.Invoke(s.horse.transform().position() + Vector3(k.distance, 0, 0));
        EXPECT_EQ(s.horse.GetRider(), nullptr) << "a free animal ignores clicks";
        s.Ride(s.player).RideAnimal(&s.horse);
        ASSERT_TRUE(s.player.IsRiding());
        s.mouse.onLongClick.Invoke(s.horse.transform().position() + Vector3(k.distance, 0, 0));
        EXPECT_EQ(s.player.IsRiding(), !k.dismounts);
        EXPECT_EQ(s.horse.HasRider(), !k.dismounts);
    }
}

// During a pause the rider is not carried along; once play resumes it is back on the seat.
TEST(PlayerCharacterRide, APauseLeavesTheRiderWhereItWas) {
    Stable s;
    TheGame& game = s.Game();
    s.Run(0.1f);
    s.Ride(s.player).RideAnimal(&s.horse);
    s.Run(0.1f);
    game.Pause();
    // Taken after a short run, once the rider has been placed on the seat, so it is a settled
    // position to compare with.
    const Vector3 seated = s.player.transform().position();
    // The horse is moved by hand because the game is paused. A rider still following it would
    // shift by 3, far more than the 0.01 allowed.
    s.horse.transform().SetPosition(s.horse.transform().position() + Vector3(3, 0, 0));
    s.Run(0.2f);
    EXPECT_LT(Vector3::Distance(s.player.transform().position(), seated), 0.01f);
    EXPECT_TRUE(s.player.IsRiding());
    game.Unpause();
    s.Run(0.1f);
    EXPECT_LT(Vector3::Distance(s.player.transform().position(), s.horse.GetRideRoot()), 0.3f);
}

// A floor click sends the ridden animal there only when its rider clicks to move.
TEST(PlayerCharacterRide, AFloorClickMovesTheAnimalOnlyForAClickToMoveRider) {
    struct Case {
        PlayerInteractBehavior mode;
        bool moves;
    };
    for (const Case& k : {Case{PlayerInteractBehavior::MoveAndInteract, true}, Case{PlayerInteractBehavior::InteractOnly, false}}) {
        // The mode is cast to a number so that a failure message can show which case it came from.
        SCOPED_TRACE(static_cast<int>(k.mode));
        Stable s;
        s.player.interact_type = k.mode;
        s.Run(0.1f);
        s.Ride(s.player).RideAnimal(&s.horse);
        ASSERT_TRUE(s.player.IsRiding());
        const Vector3 from = s.horse.transform().position();
        // The target is 5 away, so at speed 6 the horse is still on its way after half a second,
        // yet well past the 1 unit that counts as moving.
        s.mouse.onClickFloor.Invoke(from + Vector3(-5, 0, 0));
        s.Run(0.5f);
        const float moved = Vector3::Distance(s.horse.transform().position(), from);
        EXPECT_EQ(moved > 1, k.moves) << moved;
    }
}

}  // namespace
}  // namespace Tillora
