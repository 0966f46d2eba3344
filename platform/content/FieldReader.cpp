/*
 * Reads the less simple values of content fields: colours, curve keys, object and file paths, and
 * lists of bound calls. Each reader checks the shape of the JSON and stops through the context's
 * Fail, so what it returns is complete. Object paths are checked while reading but kept as text,
 * and FindBuilt turns a path into an object once a tree is built. ReadBoundCalls takes each call
 * in the order target, operation, argument, since each step needs the one before.
 */
#include "platform/content/FieldReader.h"

#include <cctype>

namespace platform::detail {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters because tolower is undefined for a negative char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

const char* KindName(OperationArgKind kind) {
    switch (kind) {
        case OperationArgKind::None: return "no argument";
        case OperationArgKind::Int: return "an int";
        case OperationArgKind::Float: return "a float";
        case OperationArgKind::String: return "a string";
        case OperationArgKind::Bool: return "a bool";
        case OperationArgKind::Object: return "an object";
    }
    return "?";
}

}  // namespace

// Makes a misspelt key an error instead of a silently ignored one. It does not ask for missing
// keys; callers test for those they need.
void CheckKeys(const nlohmann::json& v, std::initializer_list<const char*> allowed, ReadContext& ctx) {
    for (const auto& [key, value] : v.items()) {
        bool known = false;
        for (const char* name : allowed) known = known || key == name;
        if (!known) {
            auto scope = ctx.Field(key);
            ctx.Fail("unknown key");
        }
    }
}

Color ReadColor(const nlohmann::json& v, ReadContext& ctx) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // Both lengths leave an even count of digits after '#', so s[i + 1] below stays inside the
        // string.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        float parts[4] = {0, 0, 0, 1};
        for (size_t i = 1; ok && i < s.size(); i += 2) {
            int hi = HexDigit(s[i]);
            int lo = HexDigit(s[i + 1]);
            ok = hi >= 0 && lo >= 0;
            // "#FF8000" gives 255/255, 128/255 and 0/255 for i = 1, 3 and 5; alpha keeps its
            // starting 1. After a bad digit the part is meaningless, but the loop ends and Fail
            // follows.
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (!ok) ctx.Fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        return Color(parts[0], parts[1], parts[2], parts[3]);
    }
    if (v.is_array() && v.size() == 3) {
        auto f = ReadFloats<3>(v, ctx, "a colour");
        return Color(f[0], f[1], f[2], 1.0f);
    }
    if (v.is_array() && v.size() == 4) {
        auto f = ReadFloats<4>(v, ctx, "a colour");
        return Color(f[0], f[1], f[2], f[3]);
    }
    ctx.Fail("expected a colour as [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\", got " + ReadContext::Describe(v));
}

Keyframe ReadKeyframe(const nlohmann::json& v, ReadContext& ctx) {
    if (v.is_array() && (v.size() == 2 || v.size() == 4)) {
        if (v.size() == 2) {
            auto f = ReadFloats<2>(v, ctx, "a key");
            return Keyframe(f[0], f[1]);
        }
        auto f = ReadFloats<4>(v, ctx, "a key");
        return Keyframe(f[0], f[1], f[2], f[3]);
    }
    if (v.is_object()) {
        CheckKeys(v, {"time", "value", "inTangent", "outTangent"}, ctx);
        Keyframe key;
        // Absent tangents leave the Keyframe defaults in place; an absent time or value fails.
        auto number = [&](const char* name, float& out, bool required) {
            auto it = v.find(name);
            if (it == v.end()) {
                if (required) ctx.Fail(std::string("a key needs \"") + name + "\"");
                return;
            }
            auto scope = ctx.Field(name);
            out = static_cast<float>(ReadDouble(*it, ctx));
        };
        number("time", key.time, true);
        number("value", key.value, true);
        number("inTangent", key.inTangent, false);
        number("outTangent", key.outTangent, false);
        return key;
    }
    ctx.Fail("expected a key as [time, value], [time, value, inTangent, outTangent] or an object, got " +
             ReadContext::Describe(v));
}

// An empty result means null was written, since an empty string is refused.
std::string ReadObjectPath(const nlohmann::json& v, ReadContext& ctx) {
    if (v.is_null()) return {};
    Expect(v.is_string(), "an object path or null", v, ctx);
    const auto& written = v.get_ref<const std::string&>();
    if (written.empty()) ctx.Fail("an empty object path (use null for none)");
    std::string path = ctx.ObjectPathOf(written);
    // Called for its check alone: a path naming no object fails here, while reading, and not
    // during the build.
    ctx.Object(path);
    return path;
}

// For a template path the first name stands for the build's first root and is not compared with
// its name: "Sheep/Body/Head" looks up "Body/Head" under that root, and "Sheep" is the root
// itself. Null when nothing is found.
SceneObject* FindBuilt(const BuildContext& build, std::string_view path, bool inTemplate) {
    if (!inTemplate || build.roots().empty()) return build.FindByPath(path);
    // Checked when read: the first name is the template's root.
    SceneObject* root = build.roots().front();
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) return root;
    Transform* found = root->transform().Find(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
}

std::string ReadFilePath(const nlohmann::json& v, ReadContext& ctx, const char* what) {
    if (v.is_null()) return {};
    Expect(v.is_string(), (std::string(what) + " or null").c_str(), v, ctx);
    const auto& path = v.get_ref<const std::string&>();
    if (path.empty()) ctx.Fail(std::string("an empty ") + what + " (use null for none)");
    return path;
}

OperationArg ReadBoundArgument(const nlohmann::json& call, const ObjectTree::Node& target, const std::string& op,
                               ReadContext& ctx, std::string* objectArgPath) {
    auto it = call.find("arg");
    OperationArgKind given = OperationArgKind::None;
    OperationArg arg;
    // Lives until the function returns, so the mismatch failure at the end is also reported under
    // "arg" when one was given.
    std::optional<ReadContext::Scope> scope;
    if (it != call.end()) {
        scope.emplace(ctx, "arg");
        const auto& a = *it;
        if (a.is_boolean()) {
            given = OperationArgKind::Bool;
            arg = a.get<bool>();
        } else if (a.is_number_integer()) {
            // The written form decides: 2 is an int here, while 2.0 is a float and does not match
            // an int operation.
            given = OperationArgKind::Int;
            arg = ReadInteger<int>(a, ctx);
        } else if (a.is_number_float()) {
            // An oversized number such as 1e400 arrives from ContentJson as an infinity and is
            // refused here.
            ExpectFinite(a, ctx);
            given = OperationArgKind::Float;
            arg = static_cast<float>(a.get<double>());
        } else if (a.is_string()) {
            given = OperationArgKind::String;
            arg = a.get<std::string>();
        } else if (a.is_object() && a.size() == 1 && a.contains("object")) {
            given = OperationArgKind::Object;
            // The path goes out through objectArgPath, and arg keeps its default value.
            auto objectScope = ctx.Field("object");
            *objectArgPath = ReadObjectPath(a["object"], ctx);
            if (objectArgPath->empty()) ctx.Fail("an object argument needs a path");
        } else {
            ctx.Fail("expected an int, float, string, bool or {\"object\": path} argument, got " +
                     ReadContext::Describe(a));
        }
    }
    auto offered = [&](OperationArgKind kind) {
        for (const ComponentType* type : target.components) {
            if (type->FindOperation(op, kind)) return true;
        }
        return false;
    };
    // The exact kind is tried first, so an operation offered for both int and float gets 3 as an
    // int; with only the float form it becomes 3.0f.
    if (offered(given)) return arg;
    // A whole number serves an operation that takes a float.
    if (given == OperationArgKind::Int && offered(OperationArgKind::Float)) {
        return static_cast<float>(std::get<int>(arg));
    }
    // The caller has already found op on the target, so what is wrong is the argument; the kinds
    // op accepts are listed.
    std::string takes;
    for (const ComponentType* type : target.components) {
        for (const auto& info : type->operations) {
            if (info.name == op) takes += (takes.empty() ? "" : " or ") + std::string(KindName(info.arg));
        }
    }
    ctx.Fail("operation '" + op + "' takes " + takes + ", given " + KindName(given));
}

std::vector<BoundCall> ReadBoundCalls(const nlohmann::json& v, ReadContext& ctx) {
    Expect(v.is_array(), "a list of bound calls", v, ctx);
    std::vector<BoundCall> calls;
    for (size_t i = 0; i < v.size(); ++i) {
        auto scope = ctx.Index(i);
        const auto& c = v[i];
        Expect(c.is_object(), "a bound call {\"target\": path, \"op\": name, \"arg\": value}", c, ctx);
        CheckKeys(c, {"target", "op", "arg"}, ctx);
        BoundCall call;
        call.inTemplate = ctx.inTemplate();
        const ObjectTree::Node* target = nullptr;
        {
            // The block ends this scope before "op" is read, so later errors are not placed under
            // "target".
            auto field = ctx.Field("target");
            if (!c.contains("target")) ctx.Fail("a bound call needs a target");
            call.target = ReadObjectPath(c["target"], ctx);
            // ReadObjectPath accepts null, but a call without an object has nothing to run on.
            if (call.target.empty()) ctx.Fail("a bound call needs a target");
            target = &ctx.Object(call.target);
        }
        {
            auto field = ctx.Field("op");
            if (!c.contains("op")) ctx.Fail("a bound call needs an operation");
            Expect(c["op"].is_string(), "an operation name", c["op"], ctx);
            call.op = c["op"].get<std::string>();
            bool any = false;
            for (const ComponentType* type : target->components) any = any || type->HasOperation(call.op);
            if (!any) ctx.Fail("object '" + call.target + "' has no operation '" + call.op + "'");
        }
        call.arg = ReadBoundArgument(c, *target, call.op, ctx, &call.objectArg);
        calls.push_back(std::move(call));
    }
    return calls;
}

}  // namespace platform::detail
