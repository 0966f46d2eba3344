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
#include "platform/content/ReadContext.h"

namespace platform {

namespace {

using nlohmann::json;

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

// An animator controller file (a content path): parameters, states with their events, and
// transitions, e.g. {"parameters": {"Produce": "Trigger"}, "states": [{"name": "Idle"}], ...}.
std::shared_ptr<AnimatorController> LoadController(const json& v, ReadContext& ctx) {
    if (!v.is_string()) ctx.Fail("expected the path of an animator controller file");
    const std::string path = ctx.ResolveFile(v.get<std::string>(), "an animator controller file");
    const json file = ctx.catalogue().ReadJson(path);
    ReadContext inner(ctx.catalogue(), path);
    auto controller = std::make_shared<AnimatorController>();
    controller->name = path;
    try {
        const json parameters = file.value("parameters", json::object());
        const json states = file.value("states", json::array());
        const json transitions = file.value("transitions", json::array());
        for (const auto& [name, kind] : parameters.items()) {
            const std::string k = kind.get<std::string>();
            if (k == "Bool") controller->AddBool(name);
            else if (k == "Float") controller->AddFloat(name);
            else if (k == "Int") controller->AddInt(name);
            else if (k == "Trigger") controller->AddTrigger(name);
            else inner.Fail("parameter '" + name + "' has the unknown kind '" + k + "'");
        }
        for (const auto& s : states) {
            auto& state = controller->AddState(s.at("name").get<std::string>(), s.value("length", 1.0f),
                                               s.value("loop", true));
            const json events = s.value("events", json::array());
            for (const auto& e : events) {
                state.AddEvent(e.at("time").get<float>(), e.at("function").get<std::string>());
            }
        }
        for (const auto& t : transitions) {
            auto& transition = controller->AddTransition(t.value("from", std::string()), t.at("to").get<std::string>());
            if (t.contains("exitTime")) transition.ExitTime(t["exitTime"].get<float>());
            const json conditions = t.value("conditions", json::array());
            for (const auto& c : conditions) {
                transition.AddCondition(ConditionMode(c.at("mode").get<std::string>(), inner), c.value("threshold", 0.0f),
                                        c.at("parameter").get<std::string>());
            }
        }
        controller->defaultState = file.value("default", std::string());
    } catch (const json::exception& e) {
        inner.Fail(std::string("malformed animator controller: ") + e.what());
    }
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
