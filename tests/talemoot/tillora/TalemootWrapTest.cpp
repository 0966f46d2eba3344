#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/LogCapture.h"
#include "talemoot/narrative/events/DialogueMessage.h"
#include "talemoot/tillora/TalemootWrap.h"
#include "tests/talemoot/tillora/fixtures/BridgeScene.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/world/selectable/Selectable.h"

namespace Talemoot {
namespace {

struct Talk : fixtures::BridgeScene {
    Tillora::Selectable& select = *Miller().gameObject().GetComponent<Tillora::Selectable>();
    void UseMiller() {
        select.Use(Player(), Miller().transform().position());
        Frames(1);
    }
};

// The game's use range decides: the miller's is 2 to the closest point of his collider, so a
// player standing farther than the narrative's own trigger range of 2 still talks to him.
TEST(TalemootWrap, UsingTheActorsSelectableStartsItsDialogueWhereverTheUseRangeAllows) {
    for (const float distance : {1.0f, 2.0f, 2.4f}) {
        Talk scene;
        EXPECT_FALSE(scene.Miller().auto_interact_enabled) << "the talk input no longer reaches a wired actor";
        scene.PlacePlayer(distance);
        scene.Frames(1);
        scene.UseMiller();
        EXPECT_EQ(scene.Manager().GetCurrent(), &scene.Event("MillerOffer")) << distance;
        scene.Frames(5);
        const DialogueMessage* message = scene.Manager().GetCurrentMessage();
        ASSERT_NE(message, nullptr) << distance;
        EXPECT_EQ(message->text.rfind("Good day!", 0), 0u) << distance;
    }
}

TEST(TalemootWrap, TheUsingPlayerStopsAndFacesTheActor) {
    Talk scene;
    scene.Player().Teleport(scene.Miller().transform().position() + platform::Vector3(1.5f, 0, 0),
                            scene.Player().transform().rotation());
    scene.UseMiller();
    const platform::Vector3 toward = scene.Miller().transform().position() - scene.Player().transform().position();
    EXPECT_LT(platform::Vector3::Angle(scene.Player().facing, platform::Vector3(toward.x, 0, toward.z)), 1.0f);
    EXPECT_FALSE(scene.Player().auto_move);
}

// The dialogue pauses the game as a script pause; its end hands back the player's own pause,
// and a game the player paused meanwhile stays paused until the player goes on.
TEST(TalemootWrap, TheNarrativesPauseIsTheGamesScriptPause) {
    for (const bool player_paused : {false, true}) {
        Talk scene;
        std::vector<bool> pauses;
        scene.Game().onPause.AddListener([&](bool paused) { pauses.push_back(paused); });
        scene.PlacePlayer(1.5f);
        scene.UseMiller();
        ASSERT_NE(scene.Manager().GetCurrent(), nullptr);
        EXPECT_TRUE(scene.Game().IsPausedByScript());
        if (player_paused) scene.Game().Pause();

        scene.Manager().StopEvent();
        scene.Frames(20);
        EXPECT_EQ(scene.Game().IsPausedByScript(), player_paused) << "the narrative stands still under the player's pause";
        if (player_paused) {
            scene.Game().Unpause();
            scene.Frames(20);
        }
        EXPECT_FALSE(scene.Game().IsPaused());
        const std::vector<bool> expected = player_paused ? std::vector<bool>{true, true, true, false} : std::vector<bool>{true, false};
        EXPECT_EQ(pauses, expected);
    }
}

// The player's pause holds the narrative: a running event's time stands still and a triggered
// one waits for the game to go on.
TEST(TalemootWrap, PausingTheGamePausesTheNarrative) {
    Talk scene;
    scene.PlacePlayer(1.5f);
    scene.UseMiller();
    ASSERT_EQ(scene.Manager().GetCurrent(), &scene.Event("MillerOffer"));
    scene.Game().Pause();
    const float timer = scene.Manager().GetEventTimer();
    scene.Frames(30);
    EXPECT_EQ(scene.Manager().GetEventTimer(), timer);
    scene.Game().Unpause();
    scene.Frames(30);
    EXPECT_GT(scene.Manager().GetEventTimer(), timer);
    EXPECT_TRUE(scene.Game().IsPausedByScript()) << "the dialogue still holds the game";

    scene.Manager().StopEvent();
    scene.Frames(20);
    scene.Game().Pause();
    scene.UseMiller();
    scene.Frames(30);
    EXPECT_EQ(scene.Manager().GetCurrent(), nullptr) << "no talk while the game is paused";
    scene.Game().Unpause();
    scene.UseMiller();
    EXPECT_NE(scene.Manager().GetCurrent(), nullptr);
}

// Every narrative sound goes to the game's audio service, on the narrative's channel: effects
// with priority, music looping.
TEST(TalemootWrap, TheNarrativesSoundsPlayThroughTheGamesAudio) {
    struct Recorder : Tillora::AudioServices {
        std::vector<std::string> calls;
        void PlaySFX(const std::string& channel, const Tillora::Sound&, float volume, bool priority) override {
            calls.push_back("sfx " + channel + " " + std::to_string(volume) + (priority ? " priority" : ""));
        }
        void PlayMusic(const std::string& channel, const Tillora::Sound&, float volume, bool loop) override {
            calls.push_back("music " + channel + " " + std::to_string(volume) + (loop ? " loop" : ""));
        }
        void StopMusic(const std::string& channel) override { calls.push_back("stop " + channel); }
        bool IsMusicPlaying(const std::string&) const override { return false; }
    };
    fixtures::BridgeScene scene;
    Tillora::AudioServices* audio = Tillora::Audio();
    Recorder recorder;
    Tillora::SetAudio(&recorder);
    EXPECT_TRUE(scene.Manager().use_custom_audio);
    scene.Manager().PlaySFX("talk", nullptr, 0.5f);
    scene.Manager().PlayMusic("story", nullptr, 0.25f);
    scene.Manager().StopMusic("story");
    Tillora::SetAudio(audio);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"sfx talk 0.500000 priority", "music story 0.250000 loop", "stop story"}));
}

// Actors are held by handles: one destroyed and one made later (perhaps where the first was in
// memory) is wired anew within a second.
TEST(TalemootWrap, AnActorMadeAfterAnotherIsDestroyedIsWiredAnew) {
    fixtures::BridgeScene scene;
    auto& bridge = *scene.Object("Bridge").GetComponent<TalemootWrap>();
    std::shared_ptr<const ActorData> definition = scene.Miller().data;
    scene.world.Destroy(scene.Miller().gameObject());
    scene.Frames(1);
    platform::SceneObject& again = scene.world.CreateObject("Miller again");
    again.AddComponent<Tillora::Selectable>();
    Actor& actor = again.AddComponent<Actor>();
    actor.data = definition;
    scene.Frames(70);
    EXPECT_FALSE(actor.auto_interact_enabled);
    EXPECT_EQ(bridge.inited_actors.size(), 2u) << "the player and the new miller; the destroyed one's handle is dropped";
}

TEST(TalemootWrap, AMissingManagerOrPlayerActorIsReported) {
    fixtures::BridgeScene scene;
    platform::LogCapture log;
    scene.world.Destroy(scene.PlayerActor());
    scene.world.Destroy(scene.Manager());
    scene.Frames(1);
    scene.Object("Bridge").AddComponent<TalemootWrap>();
    scene.Frames(2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Make sure to add the TMManager and Tillora Manager to the scene"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "with an ActorData that has is_player to true "));
}

}  // namespace
}  // namespace Talemoot
