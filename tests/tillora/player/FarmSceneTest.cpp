#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/ContentJson.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/math/Ray.h"
#include "platform/physics/Collider.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/player/audio/TheAudio.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

const std::string kAssets = FARM_SOURCE_DIR "/assets/";

// The farm and the woods it leads to; each check runs on both.
class FarmScene : public ::testing::TestWithParam<const char*> {
protected:
    std::string SceneFile() const { return "scenes/tillora/" + std::string(GetParam()) + ".json"; }

    // Loads the scene as the runner does and plays its first frames (the start places the player).
    platform::World& Play() {
        EXPECT_TRUE(content.world.LoadSceneNow(GetParam()));
        for (int i = 0; i < 3; ++i) content.world.Step(1.0f / 60.0f);
        return content.world;
    }

    fixtures::ContentWorld content;
};

nlohmann::json ReadJson(const std::string& file) {
    std::ifstream in(kAssets + file);
    std::stringstream text;
    text << in.rdbuf();
    return platform::ContentJson::Parse(text.str(), file);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void CollectPaths(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_string()) {
        const std::string text = node.get<std::string>();
        if (EndsWith(text, ".json") || EndsWith(text, ".wav")) out.push_back(text);
    } else if (node.is_array() || node.is_object()) {
        for (const auto& child : node) CollectPaths(child, out);
    }
}

// Every template, data asset and sound the scene names, and those they name in turn, is a file
// of the game's content; a missing one would only be a warning at load and a hole in the farm.
TEST_P(FarmScene, EveryTemplateDataAssetAndSoundItNamesExists) {
    std::vector<std::string> pending{SceneFile()};
    std::set<std::string> seen;
    std::map<std::string, std::string> missing;   // file -> the file naming it
    while (!pending.empty()) {
        const std::string file = pending.back();
        pending.pop_back();
        if (!seen.insert(file).second || !EndsWith(file, ".json")) continue;
        std::vector<std::string> named;
        CollectPaths(ReadJson(file), named);
        for (const std::string& path : named) {
            if (!std::filesystem::exists(kAssets + path)) missing.emplace(path, file);
            else pending.push_back(path);
        }
    }
    for (const auto& [path, by] : missing) ADD_FAILURE() << path << " named by " << by;
    EXPECT_GT(seen.size(), 20u) << "the walk reached the templates the scene places";
}

// Saves key world objects by uid: two objects with one uid share (and overwrite) their records.
TEST_P(FarmScene, EveryUniqueIdIsSetAndNoTwoAreTheSame) {
    platform::World& world = Play();
    std::map<std::string, std::string> owner;
    const auto ids = world.FindObjectsOfType<UniqueID>(true);
    EXPECT_GT(ids.size(), 5u);
    for (const UniqueID* id : ids) {
        EXPECT_TRUE(id->HasUID()) << id->gameObject().name;
        const auto [it, fresh] = owner.emplace(id->unique_id, id->gameObject().name);
        EXPECT_TRUE(fresh) << id->unique_id << " on " << id->gameObject().name << " and " << it->second;
    }
}

// Where the player has to stand to use a selectable: its position, or the nearest point of its
// colliders for the kinds measured to their bounds.
Vector3 InteractPoint(const Selectable& s, const Vector3& from) { return s.GetClosestInteractPoint(from); }

// The player walks (along the navigation mesh) to every selectable and every character: the
// walk from the player's start ends within use range of each, so nothing is walled in or off
// the mesh, and characters stand where their own walks start.
TEST_P(FarmScene, EverySelectableAndCharacterCanBeWalkedTo) {
    platform::World& world = Play();
    const PlayerCharacter* player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
    const Vector3 start = player->GetPosition();
    for (const Selectable* s : Selectable::GetAll()) {
        if (s->GetComponent<PlayerCharacter>()) continue;
        const std::string name = s->gameObject().name;
        platform::NavMeshPath path;
        const Vector3 target = s->GetPosition();
        ASSERT_TRUE(platform::NavMesh::CalculatePath(start, target, platform::NavMesh::AllAreas, path)) << name;
        ASSERT_FALSE(path.corners.empty()) << name;
        const Vector3 end = path.corners.back();
        const float reach = Vector3::Distance(end, InteractPoint(*s, end));
        EXPECT_LE(reach, s->GetUseRange(*player)) << name << ": the walk ends " << reach << " from it";
        if (s->GetComponent<Character>()) {
            EXPECT_EQ(path.status, platform::NavMeshPathStatus::PathComplete) << name << " stands off the mesh";
        }
    }
    EXPECT_FALSE(world.FindObjectsOfType<Character>().empty());
}

// Whether the walk from a to b crosses the box's footprint on the ground (its height left out).
bool CrossesFootprint(const Vector3& a, const Vector3& b, const platform::Bounds& box) {
    const Vector3 step(b.x - a.x, 0, b.z - a.z);
    float entry = 0;
    return box.IntersectRay(platform::Ray({a.x, box.center.y, a.z}, step), entry) && entry <= step.magnitude();
}

// The player's body climbs no step: a walk planned over a chest or a bed would stop against
// it. Every walk to a selectable goes round the solid objects that stand higher than a plank,
// other than the one walked to (animals move, so they are left out).
TEST_P(FarmScene, NoWalkRunsThroughASolidObject) {
    platform::World& world = Play();
    const PlayerCharacter* player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
    struct Obstacle { const platform::SceneObject* owner; std::string name; platform::Bounds box; };
    std::vector<Obstacle> obstacles;
    for (const platform::Collider* c : world.FindObjectsOfType<platform::Collider>()) {
        if (c->isTrigger || !c->inPhysicsWorld() || c->GetComponentInParent<Character>() ||
            c->GetComponentInParent<PlayerCharacter>())
            continue;
        platform::Bounds box = c->bounds();
        if (box.max().y < 0.2f || box.min().y > 1.5f) continue;   // ground, planks, roofs
        box.extents = Vector3::Max(box.extents - Vector3(0.05f, 0, 0.05f), Vector3::zero);
        const Selectable* owner = c->GetComponentInParent<Selectable>();
        obstacles.push_back({owner ? &owner->gameObject() : &c->gameObject(), c->gameObject().name, box});
    }
    ASSERT_FALSE(obstacles.empty());
    for (const Selectable* s : Selectable::GetAll()) {
        if (s->GetComponent<PlayerCharacter>()) continue;
        platform::NavMeshPath path;
        ASSERT_TRUE(platform::NavMesh::CalculatePath(player->GetPosition(), s->GetPosition(), platform::NavMesh::AllAreas, path));
        for (size_t i = 1; i < path.corners.size(); ++i) {
            for (const Obstacle& o : obstacles) {
                if (o.owner == &s->gameObject()) continue;
                EXPECT_FALSE(CrossesFootprint(path.corners[i - 1], path.corners[i], o.box))
                    << "the walk to " << s->gameObject().name << " runs through " << o.name;
            }
        }
    }
}

// A solid collider keeps the player's body (its capsule) out: a use range that does not reach
// past the collider plus that body can never be entered, and the walk to it never ends.
TEST_P(FarmScene, EveryUseRangeReachesPastItsColliderAndThePlayersBody) {
    Play();
    const PlayerCharacter* player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
    const auto* body = player->GetComponent<platform::CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    const float body_radius = body->radius;
    for (const Selectable* s : Selectable::GetAll()) {
        if (s->GetComponent<PlayerCharacter>()) continue;
        const bool to_bounds = s->type == SelectableType::InteractBound || s->type == SelectableType::InteractSurface;
        for (const auto& ref : s->colliders) {
            const platform::Collider* c = ref.get();
            if (!c || c->isTrigger || !c->inPhysicsWorld()) continue;
            const platform::Bounds box = c->bounds();
            const Vector3 centre_offset = box.center - s->GetPosition();
            const float across = std::max(std::abs(centre_offset.x) + box.extents.x, std::abs(centre_offset.z) + box.extents.z);
            const float needed = to_bounds ? body_radius : across + body_radius;
            EXPECT_GT(s->GetUseRange(*player), needed) << s->gameObject().name << " (" << c->gameObject().name << ")";
        }
    }
}

// The scene's settings name the farm's music and its assets the audio service that plays it.
TEST_P(FarmScene, TheFarmMusicPlaysFromTheStart) {
    Play();
    const TheAudio* audio = TheAudio::Get();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->IsMusicPlaying("music"));
    const platform::AudioSource* music = audio->GetMusicChannel("music");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name, "music_farm");
    EXPECT_GT(music->clip->length(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FarmScene, ::testing::Values("TilloraFarm", "TilloraFarmWoods"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace Tillora
