/*
 * Triggers animations on a player by name and watches whether the glow under the held axe is
 * active. The player's onTriggerAnim event reaches the effect, which shows the glow when the name
 * matches and hides it once the stepped frames have used up the duration. The effect sits on the
 * axe and can be destroyed before the player, so it must take its handler off the event.
 */
#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "tests/tillora/player/fixtures/BodyWorld.h"
#include "tillora/player/anim/ItemAnimFX.h"
#include "tillora/world/equip/EquipAttach.h"
#include "tillora/world/equip/EquipItem.h"

namespace Tillora {
namespace {

using platform::SceneObject;

// A player with a hand point and, in it, an equipped visual whose effect answers the "Chop"
// animation.
struct Wielder {
    fixtures::BodyWorld w;
    PlayerCharacter& player = fixtures::PlacePlayer(w.world, {0, 0, 0}, [](PlayerCharacter&) {});
    ItemAnimFX* fx = nullptr;
    SceneObject* glow = nullptr;

    Wielder() {
        SceneObject& hand = w.world.CreateObject("Hand", &player.gameObject());
        EquipAttach& attach = hand.AddComponent<EquipAttach>();
        SceneObject& visual = w.world.CreateObject("Axe");
        // The visual isn't a child of the player: the way to the wearer leads through `target`,
        // whose object hangs under the player.
        visual.AddComponent<EquipItem>().target = &attach;
        glow = &w.world.CreateObject("Glow", &visual);
        fx = &visual.AddComponent<ItemAnimFX>();
        fx->anim = "Chop";
        fx->fx = glow;
        w.world.Step(0.02f);
    }
    void Trigger(const char* anim, float duration) { player.TriggerAnim(anim, {0, 0, 1}, duration); }
};

TEST(ItemAnimFX, ShowsItsEffectForTheNamedAnimationsDuration) {
    Wielder p;
    EXPECT_FALSE(p.glow->activeSelf()) << "hidden from the first frame";
    p.Trigger("Dig", 1);
    EXPECT_FALSE(p.glow->activeSelf()) << "another animation";
    p.Trigger("Chop", 0.3f);
    EXPECT_TRUE(p.glow->activeSelf());
    // Ten frames make 0.2 s, still within the 0.3 s; the next ten bring it to 0.4 s.
    p.w.world.StepFrames(10, 0.02f);
    EXPECT_TRUE(p.glow->activeSelf());
    p.w.world.StepFrames(10, 0.02f);
    EXPECT_FALSE(p.glow->activeSelf()) << "hidden once the duration has passed";

    p.Trigger("Chop", 0);
    EXPECT_TRUE(p.glow->activeSelf());
    p.w.world.Step(0.02f);
    EXPECT_FALSE(p.glow->activeSelf()) << "a duration of 0 shows it for one frame";
}

TEST(ItemAnimFX, AnEffectGoneBeforeItsWearerLeavesNoHandler) {
    Wielder p;
    // Compared as a difference, since other parts of the player may listen to the same event.
    const size_t with_fx = p.player.onTriggerAnim.Count();
    p.w.world.Destroy(p.fx->gameObject());
    p.w.world.Step(0.02f);
    EXPECT_EQ(p.player.onTriggerAnim.Count(), with_fx - 1);
    p.Trigger("Chop", 1);   // nothing left to call
}

}  // namespace
}  // namespace Tillora
