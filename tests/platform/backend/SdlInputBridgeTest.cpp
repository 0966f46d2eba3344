/*
 * Feeds hand-made SDL events through the bridge into a world's input driver and reads the outcome
 * back through the static Input class. Each test queues events with the rig's helpers, calls Frame
 * once per simulated frame, and then checks what Input reports for that frame. The order matters:
 * events sent before a Frame show up in it, except that a release arriving in the same frame as
 * its press is held over to the next one. The cases cover keys, mouse buttons, the wheel, focus
 * loss and fingers, including the conversion from SDL's top-left origin to pixels counted from the
 * bottom left.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/backend/SdlInputBridge.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"

using namespace platform;

namespace {

// A world fed by the bridge from hand-made SDL events; the window is 640 x 480 points over a
// drawable of 1280 x 960 pixels, as on a high-density screen.
struct BridgeRig {
    // Must stay declared before the bridge: members are built in this order, and the bridge's
    // initialiser takes its driver from this world.
    World world;
    SdlInputBridge bridge{InputDriver::Of(world)};
    SdlInputBridge::Size size{640, 480, 1280, 960};

    void Send(const SDL_Event& e) { bridge.Handle(e, size); }
    // Step comes first so that the world reads the input gathered so far; only then is the bridge
    // told that the frame was seen and that it can move on to what it held back.
    void Frame() {
        world.Step(1.0f / 60);
        bridge.FrameSampled();
    }

    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Send(e);
    }
    void Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Send(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
};

TEST(SdlInputBridgeTest, PressAndReleaseWithinOneFrameStillShowsDownThenUp) {
    BridgeRig rig;
    rig.Key(SDL_KEYDOWN, SDLK_SPACE);
    rig.Key(SDL_KEYUP, SDLK_SPACE);
    rig.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // No event is sent before this frame, so the key-up seen next can only be the one the bridge
    // kept from the frame before.
    rig.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST(SdlInputBridgeTest, HeldKeyStaysDownThroughRepeatsUntilReleased) {
    BridgeRig rig;
    rig.Key(SDL_KEYDOWN, SDLK_LEFT);
    rig.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    // The system's auto-repeat arrives as another key-down with the repeat flag set; it must not
    // count as a fresh press, so GetKeyDown is false while GetKey stays true.
    rig.Key(SDL_KEYDOWN, SDLK_LEFT, true);
    rig.Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    rig.Key(SDL_KEYUP, SDLK_LEFT);
    rig.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
}

// No key-up or button-up event is sent here: the bridge has to produce both releases itself from
// the focus event, or the key and button would stay held.
TEST(SdlInputBridgeTest, LosingFocusReleasesEverythingHeld) {
    BridgeRig rig;
    rig.Key(SDL_KEYDOWN, SDLK_w);
    rig.Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    rig.Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    rig.Send(focus);
    rig.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(SdlInputBridgeTest, MouseIsInDrawablePixelsFromTheBottomLeft) {
    BridgeRig rig;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 40;
    rig.Send(move);
    rig.Frame();
    // Two pixels to a point: x is 100 * 2 = 200, and y is flipped in the window's height first,
    // (480 - 40) * 2 = 880.
    EXPECT_EQ(Input::mousePosition(), Vector3(200, 880, 0));

    // No motion event precedes this click, so the position checked below comes from the button
    // event itself. SDL numbers the right button 3, while Input calls it 1.
    rig.Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 320, 240);
    rig.Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 320, 240);
    rig.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), Vector3(640, 480, 0));
    rig.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    rig.Send(wheel);
    rig.Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    // The wheel delta belongs to a single frame; without a new wheel event it falls back to zero.
    rig.Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero);
}

TEST(SdlInputBridgeTest, FingersGetSmallIdsAndPixelsFromTheBottomLeft) {
    BridgeRig rig;
    rig.Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    rig.Finger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f);
    rig.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Finger coordinates are fractions of the window: 0.25 * 1280 = 320 across, and (1 - 0.25) *
    // 960 = 720 up.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 720));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first finger acts as the left button

    // Lifting 9001 gives back id 0 while 9002 keeps id 1. The frame in between lets the lift be
    // seen before the new finger lands.
    rig.Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    rig.Frame();
    rig.Finger(SDL_FINGERDOWN, 9003, 0.75f, 0.75f);
    rig.Frame();
    // Looks through all touches, so the test doesn't depend on their order. Finger 9003 lies at
    // 0.75 * 1280 = 960 and (1 - 0.75) * 960 = 240.
    bool reused = false;
    for (const Touch& t : Input::touches()) reused = reused || (t.fingerId == 0 && t.position == Vector2(960, 240));
    EXPECT_TRUE(reused) << "a new finger takes the lowest free id";
}

TEST(SdlInputBridgeTest, TapShorterThanAFrameTouchesForOneFrame) {
    BridgeRig rig;
    rig.Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    rig.Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    rig.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    rig.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    rig.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
