/*
 * Turns a JSON controller file into an AnimatorController and registers that loader along with
 * four component classes. LoadController opens the file with a read context of its own and fills
 * the controller in a fixed sequence: parameters, states with events, transitions with conditions,
 * default state. Member, Required and ForEach do the field access and hold a scope open around
 * what they read. Errors end in Fail, which the code relies on not to return: values are used
 * right after a check without a second test.
 */
#include "platform/animation/content/AnimationContent.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/DampedTransform.h"
#include "platform/animation/MultiAimConstraint.h"
#include "platform/animation/Rig.h"
#include "platform/content/AssetKinds.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/content/FieldReader.h"
#include "platform/content/ReadContext.h"

namespace platform {

namespace {

using nlohmann::json;

// Matches the exact spelling, case included, so "if" is refused. There is no value to return after
// Fail.
AnimatorConditionMode ConditionMode(const std::string& name, ReadContext& ctx) {
    using M = AnimatorConditionMode;
    if (name == "If") return M::If;
    if (name == "IfNot") return M::IfNot;
    if (name == "Greater") return M::Greater;
    if (name == "Less") return M::Less;
    if (name == "Equals") return M::Equals;
    if (name == "NotEqual") return M::NotEqual;
    ctx.Fail("unknown condition '" + name + "'");
}

// A member of an object of the controller file, read as M with its field named; the fallback
// when it is absent.
template <class M>
M Member(const json& object, const char* key, M fallback, ReadContext& ctx) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    auto scope = ctx.Field(key);
    return detail::ReadPlain<M>(*it, ctx);
}

template <class M>
M Required(const json& object, const char* key, ReadContext& ctx) {
    // Unlike in Member, the scope opens before the lookup, so the failure for a missing key is
    // raised inside that key's scope.
    auto scope = ctx.Field(key);
    auto it = object.find(key);
    if (it == object.end()) ctx.Fail(std::string("malformed animator controller: \"") + key + "\" is missing");
    return detail::ReadPlain<M>(*it, ctx);
}

// The entries of a list member (none when absent), each an object, read in their field's scope.
template <class F>
void ForEach(const json& object, const char* key, ReadContext& ctx, F&& read) {
    auto it = object.find(key);
    if (it == object.end()) return;
    auto scope = ctx.Field(key);
    detail::Expect(it->is_array(), "a list", *it, ctx);
    for (size_t i = 0; i < it->size(); ++i) {
        // The index scope lasts for one pass, so whatever the callback reads lies within this
        // entry, and nested lists such as a state's events stack their scopes inside it.
        auto index = ctx.Index(i);
        detail::Expect((*it)[i].is_object(), "an object", (*it)[i], ctx);
        read((*it)[i]);
    }
}

// An animator controller file (a content path): parameters, states with their events, and
// transitions, e.g. {"parameters": {"Produce": "Trigger"}, "states": [{"name": "Idle"}], ...}.
std::shared_ptr<AnimatorController> LoadController(const json& v, ReadContext& ctx) {
    if (!v.is_string()) ctx.Fail("expected the path of an animator controller file");
    const std::string path = ctx.ResolveFile(v.get<std::string>(), "an animator controller file");
    const json file = ctx.catalogue().ReadJson(path);
    // The file gets its own context, so the scopes opened below belong to it and not to the field
    // that named it.
    ReadContext inner(ctx.catalogue(), path);
    auto controller = std::make_shared<AnimatorController>();
    controller->name = path;
    inner.Guard([&] {
        detail::Expect(file.is_object(), "an animator controller {\"parameters\": ..., \"states\": [...]}", file, inner);
        if (auto parameters = file.find("parameters"); parameters != file.end()) {
            auto scope = inner.Field("parameters");
            detail::Expect(parameters->is_object(), "an object of parameter kinds", *parameters, inner);
            for (const auto& [name, kind] : parameters->items()) {
                auto field = inner.Field(name);
                const std::string k = detail::ReadPlain<std::string>(kind, inner);
                if (k == "Bool") controller->AddBool(name);
                else if (k == "Float") controller->AddFloat(name);
                else if (k == "Int") controller->AddInt(name);
                else if (k == "Trigger") controller->AddTrigger(name);
                else inner.Fail("parameter '" + name + "' has the unknown kind '" + k + "'");
            }
        }
        ForEach(file, "states", inner, [&](const json& s) {
            std::string name = Required<std::string>(s, "name", inner);
            const float length = Member(s, "length", 1.0f, inner);
            // A state that gives just its name lasts 1 second and loops. The reference is used for
            // this entry's events alone, before the next state is added.
            auto& state = controller->AddState(std::move(name), length, Member(s, "loop", true, inner));
            ForEach(s, "events", inner, [&](const json& e) {
                const float time = Required<float>(e, "time", inner);
                state.AddEvent(time, Required<std::string>(e, "function", inner));
            });
        });
        ForEach(file, "transitions", inner, [&](const json& t) {
            // An absent "from" becomes an empty string, which makes an any-state transition.
            std::string from = Member(t, "from", std::string(), inner);
            auto& transition = controller->AddTransition(std::move(from), Required<std::string>(t, "to", inner));
            // The presence of the key turns the exit time on, so an explicit 0 counts as one.
            if (t.contains("exitTime")) transition.ExitTime(Required<float>(t, "exitTime", inner));
            ForEach(t, "conditions", inner, [&](const json& c) {
                const std::string modeName = Required<std::string>(c, "mode", inner);
                AnimatorConditionMode mode;
                {
                    // Required has already closed the scope it read the text in; it is opened
                    // again so that an unknown mode fails under "mode".
                    auto field = inner.Field("mode");
                    mode = ConditionMode(modeName, inner);
                }
                const float threshold = Member(c, "threshold", 0.0f, inner);
                transition.AddCondition(mode, threshold, Required<std::string>(c, "parameter", inner));
            });
        });
        controller->defaultState = Member(file, "default", std::string(), inner);
    });
    // Validation waits until the whole file is read, default state included. The first fault ends
    // the load.
    for (const auto& fault : controller->Validate()) inner.Fail(fault);
    return controller;
}

}  // namespace

void RegisterAnimationContent() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<Rig>("Rig");
    ComponentRegistry::Register<DampedTransform>("DampedTransform");
    ComponentRegistry::Register<MultiAimConstraint>("MultiAimConstraint");
    AssetKinds::Register<AnimatorController>("AnimatorController", &LoadController);
}

}  // namespace platform
