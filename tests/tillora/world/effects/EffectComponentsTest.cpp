/*
 * Exercises four small effect components, each test in a world of its own: removal after a
 * lifetime, following the camera, passing sounds on to the audio service, and switching on a
 * sprite's shadows. Results are read after stepping the world, except for audio, where the calls
 * reach a recording fake at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/tillora/fixtures/GameWorld.h"
#include "tests/tillora/world/fixtures/Frames.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/world/effects/CameraFX.h"
#include "tillora/world/effects/PlayAudioAnim.h"
#include "tillora/world/effects/SpawnFX.h"
#include "tillora/world/effects/SpriteShadow.h"

namespace Tillora {
namespace {

using platform::Vector3;

TEST(SpawnFX, TheObjectAndItsChildrenGoAfterTheLifetime) {
    platform::World world;
    platform::SceneObject& puff = world.CreateObject("Puff");
    platform::SceneObject& smoke = world.CreateObject("Smoke", &puff);
    puff.AddComponent<SpawnFX>().lifetime = 1;
    // These references turn false once their object is destroyed, so they can still be asked
    // afterwards, when the plain C++ references above would dangle.
    platform::Ref<platform::SceneObject> root(&puff), child(&smoke);
    fixtures::RunFor(world, 0.9f);
    EXPECT_TRUE(root) << "still within its lifetime";
    // The two runs add up to 1.1 s, which brackets the lifetime of 1 s with a tenth to spare on
    // each side.
    fixtures::RunFor(world, 0.2f);
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_EQ(world.Find("Smoke"), nullptr);
}

TEST(SpawnFX, ByDefaultLivesFiveSeconds) {
    platform::World world;
    platform::SceneObject& puff = world.CreateObject("Puff");
    puff.AddComponent<SpawnFX>();
    platform::Ref<platform::SceneObject> root(&puff);
    // No lifetime is set here, so 4.9 s and then 5.1 s pin the default of five.
    fixtures::RunFor(world, 4.9f);
    EXPECT_TRUE(root);
    fixtures::RunFor(world, 0.2f);
    EXPECT_FALSE(root);
}

TEST(CameraFX, StaysOnTheCameraTargetFacingTheCameraFront) {
    platform::World world;
    fixtures::FakeCamera camera;
    camera.target = {3, 1, 4};
    camera.facing = {1, 0, 0};
    platform::SceneObject& rain = world.CreateObject("Rain");
    rain.AddComponent<CameraFX>();
    world.Step(0.02f);
    EXPECT_EQ(rain.transform().position(), Vector3(3, 1, 4));
    EXPECT_LT(Vector3::Distance(rain.transform().forward(), {1, 0, 0}), 1e-5f);
    // Forward alone would leave the roll about the view axis open.
    EXPECT_LT(Vector3::Distance(rain.transform().up(), Vector3::up), 1e-5f);
    // A second target and facing show that the camera is followed, not read once at the start.
    camera.target = {-2, 0, 0};
    camera.facing = {0, 0, -1};
    world.Step(0.02f);
    EXPECT_EQ(rain.transform().position(), Vector3(-2, 0, 0));
    EXPECT_LT(Vector3::Distance(rain.transform().forward(), {0, 0, -1}), 1e-5f);
}

class FakeAudio : public AudioServices {
public:
    FakeAudio() { SetAudio(this); }
    ~FakeAudio() override {
        if (Audio() == this) SetAudio(nullptr);
    }
    FakeAudio(const FakeAudio&) = delete;
    FakeAudio& operator=(const FakeAudio&) = delete;

    // Calls in the order they came, each flattened to one string, so a single comparison covers
    // order, arguments and the absence of further calls.
    std::vector<std::string> played;
    void PlaySFX(const std::string& channel, const Sound& clip, float volume, bool priority) override {
        // std::to_string writes six decimals, hence 0.800000 in the expected text; a flag that is
        // false leaves no trace.
        played.push_back("sfx " + channel + " " + clip->name + " " + std::to_string(volume) + (priority ? " priority" : ""));
    }
    void PlayMusic(const std::string& channel, const Sound& music, float volume, bool loop) override {
        played.push_back("music " + channel + " " + music->name + " " + std::to_string(volume) + (loop ? " loop" : ""));
    }
    void StopMusic(const std::string&) override {}
    bool IsMusicPlaying(const std::string&) const override { return false; }
};

TEST(PlayAudioAnim, PlaysOnItsChannelAtItsVolume) {
    platform::World world;
    FakeAudio audio;
    auto chirp = std::make_shared<platform::AudioClip>();
    chirp->name = "chirp";
    PlayAudioAnim& a = world.CreateObject("Bird").AddComponent<PlayAudioAnim>();
    // Played before any setter is called, so this entry shows the default channel and volume.
    a.PlaySound(chirp);
    a.SetChannel("birds");
    a.SetVolume(0.5f);
    a.PlaySound(chirp);
    a.PlayMusic(chirp);
    EXPECT_EQ(audio.played, (std::vector<std::string>{"sfx animation chirp 0.800000 priority", "sfx birds chirp 0.500000 priority",
                                                      "music birds chirp 0.500000 loop"}));
}

TEST(SpriteShadow, TheRendererReceivesShadowsFromTheFirstFrame) {
    platform::World world;
    platform::SceneObject& leaf = world.CreateObject("Leaf");
    auto& sprite = leaf.AddComponent<platform::SpriteRenderer>();
    // Turned off first, so the test does not lean on the renderer's own default.
    sprite.receiveShadows = false;
    leaf.AddComponent<SpriteShadow>();
    world.Step(0.02f);
    EXPECT_TRUE(sprite.receiveShadows);
    // This object has no SpriteRenderer.
    world.CreateObject("Bare").AddComponent<SpriteShadow>();
    world.Step(0.02f);   // nothing to change, nothing breaks
}

}  // namespace
}  // namespace Tillora
