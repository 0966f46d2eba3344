/*
 * Maps the names and values written in scene files onto engine components and assets.
 * RegisterEngineContent ties each name to a class whose static Declare lists the keys it takes:
 * Field for a member reached by pointer, Custom for a value that needs its own reading or a
 * setter, Operation for a method. A Custom reader works in two steps: it reads the JSON first,
 * then returns a function that puts the result on a component. Where such a value is an asset,
 * LoadAsset finds the loader by C++ type among those registered at the end. Registration must
 * therefore come before a scene is read.
 */
#pragma once
// The engine layer's component classes and asset kinds as scene files name them. The engine
// modules do not depend on content, so their editor fields are declared here, on thin
// subclasses registered under the engine class names: a file's "BoxCollider" builds a
// platform::BoxCollider (GetComponent<platform::BoxCollider> finds it). Header-only so that the
// runner, the shop's scene tests and the benchmarks share one registration.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/DampedTransform.h"
#include "platform/animation/MultiAimConstraint.h"
#include "platform/animation/Rig.h"
#include "platform/content/AssetKinds.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/content/Declaration.h"
#include "platform/content/ReadContext.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/PaintBrush.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/touch/DualStickAnimator.h"
#include "platform/touch/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine_content {

using nlohmann::json;
using platform::Assign;
using platform::BuildContext;
using platform::Declaration;
using platform::ReadContext;

// Reads v as an asset of type A. The lookup goes by typeid(A), so A has to be the very type given
// to AssetKinds::Register: platform::Mesh has an entry, while a class derived from it has a typeid
// of its own and would need one too.
template <class A>
std::shared_ptr<A> LoadAsset(const json& v, ReadContext& ctx) {
    const platform::AssetKind* kind = platform::AssetKinds::Find(typeid(A));
    // The next line dereferences kind, so this relies on Fail not returning.
    if (!kind) ctx.Fail("no loader for this kind of asset");
    // The cast is unchecked. It holds because the loader registered under A returns a
    // shared_ptr<A>; registering a loader that builds something else would break it silently.
    return std::static_pointer_cast<A>(ctx.AssetOfKind(*kind, v));
}

// "material": one material (or a colour) for the renderer.
template <class T>
void DeclareMaterial(Declaration<T>& d) {
    // T needs a SetSharedMaterial method; the three renderer classes below call this from their
    // Declare. The key "material" is fixed here, so they cannot drift apart.
    d.Custom("material", [](const json& v, ReadContext& ctx) -> Assign<T> {
        // Loaded in the reading step, so a bad material fails before any component is touched by
        // the returned function.
        auto material = LoadAsset<platform::Material>(v, ctx);
        // The lambda captures the shared_ptr by value, which keeps the material alive between
        // reading and assigning. Each component this function is applied to gets the same material
        // object, so a later change to it shows on all of them.
        return [material](T& r, const BuildContext*) { r.SetSharedMaterial(material); };
    });
}

// The pattern for the subclasses below: no data and no behaviour of their own, only the static
// Declare. The base must be written platform::Rigidbody, since inside this namespace the bare name
// means this struct. The string is the key in scene files and the pointer is the member it fills,
// so a C++ member can be renamed freely, but changing a string breaks the files that use it.
struct Rigidbody : platform::Rigidbody {
    static void Declare(Declaration<Rigidbody>& d) {
        d.Field("mass", &platform::Rigidbody::mass)
            .Field("useGravity", &platform::Rigidbody::useGravity)
            .Field("isKinematic", &platform::Rigidbody::isKinematic)
            .Field("angularDrag", &platform::Rigidbody::angularDrag);
    }
};
struct BoxCollider : platform::BoxCollider {
    static void Declare(Declaration<BoxCollider>& d) {
        // isTrigger is taken from the shared platform::Collider base, the other members from the
        // concrete class. The sphere and capsule do the same, so the key is spelled alike for the
        // three shapes.
        d.Field("isTrigger", &platform::Collider::isTrigger)
            .Field("center", &platform::BoxCollider::center)
            .Field("size", &platform::BoxCollider::size);
    }
};
struct SphereCollider : platform::SphereCollider {
    static void Declare(Declaration<SphereCollider>& d) {
        d.Field("isTrigger", &platform::Collider::isTrigger)
            .Field("center", &platform::SphereCollider::center)
            .Field("radius", &platform::SphereCollider::radius);
    }
};
struct CapsuleCollider : platform::CapsuleCollider {
    static void Declare(Declaration<CapsuleCollider>& d) {
        // direction is declared without a table of names, unlike the enums of Light or Canvas, so
        // a scene gives its plain value and not a word.
        d.Field("isTrigger", &platform::Collider::isTrigger)
            .Field("center", &platform::CapsuleCollider::center)
            .Field("radius", &platform::CapsuleCollider::radius)
            .Field("height", &platform::CapsuleCollider::height)
            .Field("direction", &platform::CapsuleCollider::direction);
    }
};
struct CharacterMotor : platform::CharacterMotor {
    static void Declare(Declaration<CharacterMotor>& d) {
        d.Field("center", &platform::CharacterMotor::center)
            .Field("radius", &platform::CharacterMotor::radius)
            .Field("height", &platform::CharacterMotor::height)
            .Field("speed", &platform::CharacterMotor::speed)
            .Field("useGravity", &platform::CharacterMotor::useGravity)
            .Field("faceDirection", &platform::CharacterMotor::faceDirection)
            .Field("turnSpeed", &platform::CharacterMotor::turnSpeed);
    }
};
// background may be left unset: FindStickArea in the scripted input then measures the
// RectTransform of the joystick's own object. That search asks for platform::Joystick, and finds
// joysticks built from scene files because this class derives from it.
struct Joystick : platform::Joystick {
    static void Declare(Declaration<Joystick>& d) {
        d.Field("background", &platform::Joystick::background)
            .Field("handle", &platform::Joystick::handle)
            .Field("handleRange", &platform::Joystick::handleRange)
            .Field("deadZone", &platform::Joystick::deadZone)
            .Field("floating", &platform::Joystick::floating);
    }
};
struct DualStickAnimator : platform::DualStickAnimator {
    static void Declare(Declaration<DualStickAnimator>& d) {
        d.Field("joystick", &platform::DualStickAnimator::joystick)
            .Field("motor", &platform::DualStickAnimator::motor)
            .Field("animator", &platform::DualStickAnimator::animator)
            .Field("relativeTo", &platform::DualStickAnimator::relativeTo)
            .Field("activate", &platform::DualStickAnimator::activate)
            .Field("speedParameter", &platform::DualStickAnimator::speedParameter);
    }
};
struct Animator : platform::Animator {
    static void Declare(Declaration<Animator>& d) {
        d.Field("speed", &platform::Animator::speed).Field("fireEvents", &platform::Animator::fireEvents);
        // The controller is handed over through a setter and comes from a file of its own, so a
        // plain Field does not fit. v is the path of that file, which LoadController reads.
        d.Custom("controller", [](const json& v, ReadContext& ctx) -> Assign<Animator> {
            // Held as a pointer to const: the controller may be shared by several animators, and
            // none of them can alter it through this pointer.
            std::shared_ptr<const platform::AnimatorController> controller =
                LoadAsset<platform::AnimatorController>(v, ctx);
            return [controller](Animator& a, const BuildContext*) { a.SetRuntimeAnimatorController(controller); };
        });
    }
};
// For Rig and the two constraint classes after it, weight is the only key declared. Whatever else
// they need has to be set from code.
struct Rig : platform::Rig {
    static void Declare(Declaration<Rig>& d) { d.Field("weight", &platform::Rig::weight); }
};
struct DampedTransform : platform::DampedTransform {
    static void Declare(Declaration<DampedTransform>& d) { d.Field("weight", &platform::DampedTransform::weight); }
};
struct MultiAimConstraint : platform::MultiAimConstraint {
    static void Declare(Declaration<MultiAimConstraint>& d) {
        d.Field("weight", &platform::MultiAimConstraint::weight);
    }
};
struct Camera : platform::Camera {
    static void Declare(Declaration<Camera>& d) {
        d.Field("fieldOfView", &platform::Camera::fieldOfView)
            .Field("orthographic", &platform::Camera::orthographic)
            .Field("orthographicSize", &platform::Camera::orthographicSize)
            .Field("nearClipPlane", &platform::Camera::nearClipPlane)
            .Field("farClipPlane", &platform::Camera::farClipPlane)
            .Field("depth", &platform::Camera::depth)
            .Field("cullingMask", &platform::Camera::cullingMask);
    }
};
struct Light : platform::Light {
    static void Declare(Declaration<Light>& d) {
        using T = platform::LightType;
        // The table turns the word in the file into the enum value: "Point" becomes T::Point. A
        // new light type needs a row here before scenes can name it.
        d.Field("type", &platform::Light::type,
                platform::EnumNameTable<T>{{"Spot", T::Spot}, {"Directional", T::Directional}, {"Point", T::Point}, {"Area", T::Area}})
            .Field("color", &platform::Light::color)
            .Field("intensity", &platform::Light::intensity);
    }
};
struct MeshFilter : platform::MeshFilter {
    static void Declare(Declaration<MeshFilter>& d) {
        // A MeshFilter takes its mesh through SetSharedMesh, hence Custom. The value is a
        // primitive's name: "Cube" goes through LoadAsset to LoadMesh, and the resulting mesh is
        // captured for the assigning step.
        d.Custom("mesh", [](const json& v, ReadContext& ctx) -> Assign<MeshFilter> {
            auto mesh = LoadAsset<platform::Mesh>(v, ctx);
            return [mesh](MeshFilter& f, const BuildContext*) { f.SetSharedMesh(mesh); };
        });
    }
};
struct MeshRenderer : platform::MeshRenderer {
    static void Declare(Declaration<MeshRenderer>& d) { DeclareMaterial(d); }
};
struct SkinnedMeshRenderer : platform::SkinnedMeshRenderer {
    static void Declare(Declaration<SkinnedMeshRenderer>& d) {
        // The key is "mesh", as on MeshFilter, though the member is called sharedMesh. Here the
        // member is filled directly and no setter is involved.
        d.Field("mesh", &platform::SkinnedMeshRenderer::sharedMesh);
        DeclareMaterial(d);
    }
};
struct LineRenderer : platform::LineRenderer {
    static void Declare(Declaration<LineRenderer>& d) {
        d.Field("startWidth", &platform::LineRenderer::startWidth)
            .Field("endWidth", &platform::LineRenderer::endWidth)
            .Field("startColor", &platform::LineRenderer::startColor)
            .Field("endColor", &platform::LineRenderer::endColor)
            .Field("useWorldSpace", &platform::LineRenderer::useWorldSpace);
        // Adds "material" to the keys above; a renderer whose Declare leaves out this call does
        // not take that key.
        DeclareMaterial(d);
    }
};
struct ParticleSystem : platform::ParticleSystem {
    static void Declare(Declaration<ParticleSystem>& d) {
        d.Field("duration", &platform::ParticleSystem::duration)
            .Field("loop", &platform::ParticleSystem::loop)
            .Field("playOnAwake", &platform::ParticleSystem::playOnAwake)
            .Field("startLifetime", &platform::ParticleSystem::startLifetime)
            .Field("startSpeed", &platform::ParticleSystem::startSpeed)
            .Field("startSize", &platform::ParticleSystem::startSize)
            .Field("startColor", &platform::ParticleSystem::startColor)
            .Field("maxParticles", &platform::ParticleSystem::maxParticles)
            .Field("emissionEnabled", &platform::ParticleSystem::emissionEnabled)
            .Field("rateOverTime", &platform::ParticleSystem::rateOverTime);
    }
};
struct Canvas : platform::Canvas {
    static void Declare(Declaration<Canvas>& d) {
        using M = platform::RenderMode;
        // As with Light, scenes write the mode as a word. The table covers the three modes a scene
        // may ask for, and the word is the enumerator's own name.
        d.Field("renderMode", &platform::Canvas::renderMode,
                platform::EnumNameTable<M>{{"ScreenSpaceOverlay", M::ScreenSpaceOverlay},
                                           {"ScreenSpaceCamera", M::ScreenSpaceCamera},
                                           {"WorldSpace", M::WorldSpace}})
            .Field("worldCamera", &platform::Canvas::worldCamera)
            .Field("sortingOrder", &platform::Canvas::sortingOrder)
            .Field("scaleFactor", &platform::Canvas::scaleFactor)
            .Field("receivesPointerEvents", &platform::Canvas::receivesPointerEvents);
    }
};
struct RectTransform : platform::RectTransform {
    static void Declare(Declaration<RectTransform>& d) {
        d.Field("anchorMin", &platform::RectTransform::anchorMin)
            .Field("anchorMax", &platform::RectTransform::anchorMax)
            .Field("pivot", &platform::RectTransform::pivot)
            .Field("sizeDelta", &platform::RectTransform::sizeDelta);
        // The position is set through SetAnchoredPosition and not by writing a member, so it
        // cannot be a Field like the anchors and the size.
        d.Custom("anchoredPosition", [](const json& v, ReadContext& ctx) -> Assign<RectTransform> {
            // Exactly two numbers are read, x then y: 10 and -20 give Vector2(10, -20). The text
            // "a position" is passed along to describe what was expected.
            auto f = platform::detail::ReadFloats<2>(v, ctx, "a position");
            platform::Vector2 position(f[0], f[1]);
            return [position](RectTransform& r, const BuildContext*) { r.SetAnchoredPosition(position); };
        });
    }
};
template <class T>
void DeclareGraphic(Declaration<T>& d) {
    // T must derive from platform::Graphic, where both members live. Image and Text share this so
    // that their common keys stay the same; a key added here reaches both.
    d.Field("color", &platform::Graphic::color).Field("raycastTarget", &platform::Graphic::raycastTarget);
}
struct Image : platform::Image {
    static void Declare(Declaration<Image>& d) {
        DeclareGraphic(d);
        using T = platform::Image::Type;
        using F = platform::Image::FillMethod;
        // type and fillMethod are separate enums and separate keys. Giving fillMethod or
        // fillAmount does not change type, so a scene that wants a partly filled image also writes
        // "type": "Filled".
        d.Field("type", &platform::Image::type,
                platform::EnumNameTable<T>{{"Simple", T::Simple}, {"Sliced", T::Sliced}, {"Tiled", T::Tiled}, {"Filled", T::Filled}})
            .Field("fillMethod", &platform::Image::fillMethod,
                   platform::EnumNameTable<F>{{"Horizontal", F::Horizontal}, {"Vertical", F::Vertical},
                                              {"Radial90", F::Radial90}, {"Radial180", F::Radial180},
                                              {"Radial360", F::Radial360}})
            .Field("fillAmount", &platform::Image::fillAmount)
            .Field("fillClockwise", &platform::Image::fillClockwise)
            .Field("fillOrigin", &platform::Image::fillOrigin);
    }
};
struct Text : platform::Text {
    static void Declare(Declaration<Text>& d) {
        using A = platform::TextAnchor;
        DeclareGraphic(d);
        // The nine alignment names put the vertical part first and the horizontal part second, so
        // the top right corner is "UpperRight" and not "RightUpper".
        d.Field("text", &platform::Text::text)
            .Field("fontSize", &platform::Text::fontSize)
            .Field("alignment", &platform::Text::alignment,
                   platform::EnumNameTable<A>{{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter},
                                              {"UpperRight", A::UpperRight}, {"MiddleLeft", A::MiddleLeft},
                                              {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
                                              {"LowerLeft", A::LowerLeft}, {"LowerCenter", A::LowerCenter},
                                              {"LowerRight", A::LowerRight}});
    }
};
struct Button : platform::Button {
    static void Declare(Declaration<Button>& d) {
        // onClick is declared as a Field like its neighbours, so the form its value takes in a
        // scene file is settled by the member's type and not in this class.
        d.Field("interactable", &platform::Button::interactable)
            .Field("targetGraphic", &platform::Button::targetGraphic)
            .Field("onClick", &platform::Button::onClick);
    }
};
struct NavMeshSurface : platform::NavMeshSurface {
    static void Declare(Declaration<NavMeshSurface>& d) {
        d.Field("layerMask", &platform::NavMeshSurface::layerMask)
            .Field("useColliders", &platform::NavMeshSurface::useColliders);
        // agentRadius lies inside the nested settings struct, and a C++ member pointer cannot
        // reach through one member into another. The Custom reader bridges that and lets scenes
        // write the key flat on the surface. It is the only one of the settings declared here.
        d.Custom("agentRadius", [](const json& v, ReadContext& ctx) -> Assign<NavMeshSurface> {
            // JSON numbers are read as double and narrowed to float, so 0.1 ends up as the nearest
            // float.
            float radius = static_cast<float>(platform::detail::ReadDouble(v, ctx));
            return [radius](NavMeshSurface& s, const BuildContext*) { s.settings.agentRadius = radius; };
        });
    }
};
struct NavMeshAgent : platform::NavMeshAgent {
    static void Declare(Declaration<NavMeshAgent>& d) {
        d.Field("speed", &platform::NavMeshAgent::speed)
            .Field("angularSpeed", &platform::NavMeshAgent::angularSpeed)
            .Field("acceleration", &platform::NavMeshAgent::acceleration)
            .Field("stoppingDistance", &platform::NavMeshAgent::stoppingDistance)
            .Field("autoBraking", &platform::NavMeshAgent::autoBraking)
            .Field("baseOffset", &platform::NavMeshAgent::baseOffset);
    }
};
struct PaintableTexture : platform::PaintableTexture {
    static void Declare(Declaration<PaintableTexture>& d) {
        d.Field("width", &platform::PaintableTexture::width)
            .Field("height", &platform::PaintableTexture::height)
            .Field("clearColor", &platform::PaintableTexture::clearColor)
            .Field("mesh", &platform::PaintableTexture::mesh)
            .Field("textureProperty", &platform::PaintableTexture::textureProperty);
    }
};
struct ChannelCounter : platform::ChannelCounter {
    static void Declare(Declaration<ChannelCounter>& d) {
        // paintableTexture names the texture component to count on, so a scene using this class
        // normally also holds a PaintableTexture.
        d.Field("paintableTexture", &platform::ChannelCounter::paintableTexture)
            .Field("threshold", &platform::ChannelCounter::threshold)
            .Field("refreshSteps", &platform::ChannelCounter::refreshSteps);
    }
};
struct PaintBrush : platform::PaintBrush {
    static void Declare(Declaration<PaintBrush>& d) {
        d.Field("radius", &platform::PaintBrush::radius)
            .Field("color", &platform::PaintBrush::color)
            .Field("opacity", &platform::PaintBrush::opacity)
            .Field("painting", &platform::PaintBrush::painting)
            .Field("targets", &platform::PaintBrush::targets);
    }
};

// Lets a scene binding show or hide the object it sits on ("SetActive" with true or false),
// as an unlocked area shows the stations it opens.
struct ActiveSwitch : platform::Component {
    // Acts on the whole object and not just on this component, so switching off also hides
    // whatever else sits on it.
    void SetActive(bool active) { gameObject().SetActive(active); }
    // Operation makes the method callable by name from a scene, in contrast to Field, which sets a
    // value while the component is built. The class has no fields, so a scene entry for it needs
    // no keys.
    static void Declare(Declaration<ActiveSwitch>& d) { d.Operation("SetActive", &ActiveSwitch::SetActive); }
};

// Primitive meshes by name: "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad".
inline std::shared_ptr<platform::Mesh> LoadMesh(const json& v, ReadContext& ctx) {
    // Checked first so that a number or list gives a message about meshes, with the value
    // described, and not the JSON library's own type error from get below.
    if (!v.is_string()) ctx.Fail("expected a primitive mesh name, got " + ReadContext::Describe(v));
    const std::string name = v.get<std::string>();
    // Names are compared exactly, including case: "Cube" matches, while "cube" falls through to
    // the failure at the end.
    if (name == "Cube") return platform::Mesh::Cube();
    if (name == "Sphere") return platform::Mesh::Sphere();
    if (name == "Capsule") return platform::Mesh::Capsule();
    if (name == "Cylinder") return platform::Mesh::Cylinder();
    if (name == "Plane") return platform::Mesh::Plane();
    if (name == "Quad") return platform::Mesh::Quad();
    // No return follows, so the function depends on Fail not coming back. The list in the message
    // is written by hand and has to be kept in step with the branches above.
    ctx.Fail("unknown primitive mesh '" + name + "' (expected Cube, Sphere, Capsule, Cylinder, Plane or Quad)");
}

// A colour ("#RRGGBB", a list) or {"color": ..., "shader": ...}.
inline std::shared_ptr<platform::Material> LoadMaterial(const json& v, ReadContext& ctx) {
    // A bare colour such as "#FF0000" gives a red material with the "Standard" shader. An object
    // may name another shader, and falls back to "Standard" when the key is absent.
    auto material = std::make_shared<platform::Material>(v.is_object() ? v.value("shader", "Standard") : "Standard");
    // In the object form "color" is required: at throws when it is missing. Both arms are const
    // references, so nothing is copied.
    const json& colour = v.is_object() ? v.at("color") : v;
    // The result is kept in a named variable so that it lasts through ReadColor. As a bare call it
    // would be destroyed at the end of this line, before the colour is read.
    auto scope = ctx.Field("color");
    material->SetColor(platform::detail::ReadColor(colour, ctx));
    return material;
}

// {"width": w, "height": h, "color": c}: a plain texture.
inline std::shared_ptr<platform::Texture2D> LoadTexture(const json& v, ReadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected a texture as {\"width\", \"height\", \"color\"}");
    // Each size defaults on its own: {"width": 16} gives a 16 by 4 texture and {} a 4 by 4 one,
    // both white.
    const int width = v.value("width", 4);
    const int height = v.value("height", 4);
    // The contains test has to come first: v is const, and operator[] on a const JSON object is
    // undefined for a missing key.
    platform::Color colour = v.contains("color") ? platform::detail::ReadColor(v["color"], ctx) : platform::Color::white;
    return std::make_shared<platform::Texture2D>(width, height, colour);
}

// Turns the "mode" word of a transition's condition into the enum. LoadController passes the
// context of the controller file, so an unknown word is reported there. As in LoadMesh, the end is
// reached only if Fail returns, which it must not.
inline platform::AnimatorConditionMode ConditionMode(const std::string& name, ReadContext& ctx) {
    using M = platform::AnimatorConditionMode;
    if (name == "If") return M::If;
    if (name == "IfNot") return M::IfNot;
    if (name == "Greater") return M::Greater;
    if (name == "Less") return M::Less;
    if (name == "Equals") return M::Equals;
    if (name == "NotEqual") return M::NotEqual;
    ctx.Fail("unknown condition '" + name + "'");
}

// An animator controller file (a content path): parameters, states with their events, and
// transitions, e.g. {"parameters": {"Produce": "Trigger"}, "states": [{"name": "Idle"}], ...}.
inline std::shared_ptr<platform::AnimatorController> LoadController(const json& v, ReadContext& ctx) {
    if (!v.is_string()) ctx.Fail("expected the path of an animator controller file");
    const std::string path = ctx.ResolveFile(v.get<std::string>(), "an animator controller file");
    const json file = ctx.catalogue().ReadJson(path);
    // From here on faults lie in the controller file and not in the scene that named it. They are
    // raised through this second context, made with the controller's path, while ctx still stands
    // for the scene.
    ReadContext inner(ctx.catalogue(), path);
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = path;
    // Wraps the whole reading, since at throws on a missing key and get on a wrong type. Both are
    // turned into a failure of the content with the library's text added.
    try {
        // These are named copies on purpose: items() below only refers to its object, and looping
        // over a temporary would leave it dangling. A missing section becomes an empty one and is
        // no error.
        const json parameters = file.value("parameters", json::object());
        const json states = file.value("states", json::array());
        const json transitions = file.value("transitions", json::array());
        // The JSON library keeps object keys sorted, so parameters are added in alphabetical order
        // and not in the order of the file.
        for (const auto& [name, kind] : parameters.items()) {
            const std::string k = kind.get<std::string>();
            if (k == "Bool") controller->AddBool(name);
            else if (k == "Float") controller->AddFloat(name);
            else if (k == "Int") controller->AddInt(name);
            else if (k == "Trigger") controller->AddTrigger(name);
            else inner.Fail("parameter '" + name + "' has the unknown kind '" + k + "'");
        }
        for (const auto& s : states) {
            // Only the name is required: {"name": "Idle"} gives a looping state of length 1
            // without events. The reference is used for this state's events only, before the next
            // AddState call.
            auto& state = controller->AddState(s.at("name").get<std::string>(), s.value("length", 1.0f),
                                               s.value("loop", true));
            const json events = s.value("events", json::array());
            for (const auto& e : events) {
                state.AddEvent(e.at("time").get<float>(), e.at("function").get<std::string>());
            }
        }
        for (const auto& t : transitions) {
            // "to" is required. "from" may be left out, in which case an empty name is passed on.
            auto& transition = controller->AddTransition(t.value("from", std::string()), t.at("to").get<std::string>());
            // Set only when the key is there, so an exit time of 0 stays distinct from having
            // none.
            if (t.contains("exitTime")) transition.ExitTime(t["exitTime"].get<float>());
            const json conditions = t.value("conditions", json::array());
            for (const auto& c : conditions) {
                // threshold may be omitted and is then 0, which suits modes that compare with no
                // number. For example, {"mode": "Greater", "parameter": "Speed", "threshold": 0.1}
                // becomes AddCondition(Greater, 0.1, "Speed").
                transition.AddCondition(ConditionMode(c.at("mode").get<std::string>(), inner), c.value("threshold", 0.0f),
                                        c.at("parameter").get<std::string>());
            }
        }
        controller->defaultState = file.value("default", std::string());
    } catch (const json::exception& e) {
        inner.Fail(std::string("malformed animator controller: ") + e.what());
    }
    // Runs once the states, transitions and default are in place, so it judges the finished
    // controller. The first fault ends the load; no faults means the loop body never runs.
    for (const auto& fault : controller->Validate()) inner.Fail(fault);
    return controller;
}

}  // namespace engine_content

// Safe to call more than once.
inline void RegisterEngineContent() {
    using platform::ComponentRegistry;
    namespace ec = engine_content;
    // The string is what scene files write, and the type is the declaring subclass from
    // engine_content, not the platform class, which has no Declare here. A new subclass above
    // stays unknown to scenes until it gets a line in this list.
    ComponentRegistry::Register<ec::Rigidbody>("Rigidbody");
    ComponentRegistry::Register<ec::BoxCollider>("BoxCollider");
    ComponentRegistry::Register<ec::SphereCollider>("SphereCollider");
    ComponentRegistry::Register<ec::CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<ec::CharacterMotor>("CharacterMotor");
    ComponentRegistry::Register<ec::Joystick>("Joystick");
    ComponentRegistry::Register<ec::DualStickAnimator>("DualStickAnimator");
    ComponentRegistry::Register<ec::Animator>("Animator");
    ComponentRegistry::Register<ec::Rig>("Rig");
    ComponentRegistry::Register<ec::DampedTransform>("DampedTransform");
    ComponentRegistry::Register<ec::MultiAimConstraint>("MultiAimConstraint");
    ComponentRegistry::Register<ec::Camera>("Camera");
    ComponentRegistry::Register<ec::Light>("Light");
    ComponentRegistry::Register<ec::MeshFilter>("MeshFilter");
    ComponentRegistry::Register<ec::MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<ec::SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentRegistry::Register<ec::LineRenderer>("LineRenderer");
    ComponentRegistry::Register<ec::ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<ec::Canvas>("Canvas");
    ComponentRegistry::Register<ec::RectTransform>("RectTransform");
    ComponentRegistry::Register<ec::Image>("Image");
    ComponentRegistry::Register<ec::Text>("Text");
    ComponentRegistry::Register<ec::Button>("Button");
    ComponentRegistry::Register<ec::NavMeshSurface>("NavMeshSurface");
    ComponentRegistry::Register<ec::NavMeshAgent>("NavMeshAgent");
    ComponentRegistry::Register<ec::PaintableTexture>("PaintableTexture");
    ComponentRegistry::Register<ec::ChannelCounter>("ChannelCounter");
    ComponentRegistry::Register<ec::PaintBrush>("PaintBrush");
    ComponentRegistry::Register<ec::ActiveSwitch>("ActiveSwitch");
    // These four types are the ones LoadAsset can find. Coming after the components does no harm,
    // because the lookup happens inside the readers, when a value is read, and not while a class
    // is declared.
    platform::AssetKinds::Register<platform::Mesh>("Mesh", &engine_content::LoadMesh);
    platform::AssetKinds::Register<platform::Material>("Material", &engine_content::LoadMaterial);
    platform::AssetKinds::Register<platform::Texture2D>("Texture2D", &engine_content::LoadTexture);
    platform::AssetKinds::Register<platform::AnimatorController>("AnimatorController", &engine_content::LoadController);
}
