/*
 * Keeps one world's ambient light, fog and sun as plain values behind static accessors. Each
 * getter and setter goes through Current(), so it first finds the current world's instance and
 * then reads or writes a private field there. Calls made before and after a change of world
 * therefore touch different settings. Setters store what they are given without checking ranges.
 */
#pragma once
#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Color.h"
#include "platform/render/Light.h"

namespace platform {

// Only a reference to it appears below, so a declaration is enough.
class World;

enum class AmbientMode { Skybox, Trilight, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene-wide light and fog. Each world has its own (a scene starts with these defaults);
// the static accessors use the current world's.
class RenderSettings : public WorldSystem {
public:
    // The world is accepted but not kept.
    explicit RenderSettings(World&) {}

    static RenderSettings& Current();

    static AmbientMode ambientMode() { return Current().ambientMode_; }
    static void SetAmbientMode(AmbientMode mode) { Current().ambientMode_ = mode; }
    // Returned by value: changing the result leaves the scene alone until it is passed to
    // SetAmbientLight.
    static Color ambientLight() { return Current().ambientLight_; }
    static void SetAmbientLight(const Color& color) { Current().ambientLight_ = color; }
    static float ambientIntensity() { return Current().ambientIntensity_; }
    static void SetAmbientIntensity(float intensity) { Current().ambientIntensity_ = intensity; }
    static bool fog() { return Current().fog_; }
    static void SetFog(bool on) { Current().fog_ = on; }
    static Color fogColor() { return Current().fogColor_; }
    static void SetFogColor(const Color& color) { Current().fogColor_ = color; }
    static FogMode fogMode() { return Current().fogMode_; }
    static void SetFogMode(FogMode mode) { Current().fogMode_ = mode; }
    static float fogDensity() { return Current().fogDensity_; }
    static void SetFogDensity(float density) { Current().fogDensity_ = density; }
    static float fogStartDistance() { return Current().fogStart_; }
    // Start and end are stored independently; nothing here keeps start below end.
    static void SetFogStartDistance(float distance) { Current().fogStart_ = distance; }
    static float fogEndDistance() { return Current().fogEnd_; }
    static void SetFogEndDistance(float distance) { Current().fogEnd_ = distance; }
    // The light that stands for the sun; may be missing.
    static Light* sun() { return Current().sun_.get(); }
    static void SetSun(Light* light) { Current().sun_ = light; }

private:
    AmbientMode ambientMode_ = AmbientMode::Skybox;
    Color ambientLight_{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity_ = 1.0f;
    // Off at first, but the values below are already filled in, so SetFog(true) alone selects grey
    // ExponentialSquared fog of density 0.01.
    bool fog_ = false;
    Color fogColor_{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode_ = FogMode::ExponentialSquared;
    float fogDensity_ = 0.01f;
    float fogStart_ = 0.0f;
    float fogEnd_ = 300.0f;
    Ref<Light> sun_;
};

}  // namespace platform
