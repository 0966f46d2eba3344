#pragma once
#include <functional>
#include <string>

namespace platform {
class SceneObject;
}

namespace Tillora {

class PlayerData;

// Where each kind of saved world object is re-created at the game controller's first frame. The
// controller places the players and their pets itself, between constructions and characters.
enum class RestoreOrder {
    Constructions = 100,
    Players = 200,   // the controller's own step
    Pets = 300,      // the controller's own step
    Characters = 400,
    Plants = 500,
    SpawnedObjects = 600,
    DroppedItems = 700,
};

// The one registration point of the first frame's re-creation: each kind of world object adds
// the step that re-creates its saved objects of the active scene under `parent`.
class WorldRestore {
public:
    struct Context {
        PlayerData& data;
        platform::SceneObject& parent;   // "SaveFileSpawns"
        const std::string& scene;        // the active scene
    };
    using Step = std::function<void(const Context&)>;

    // Registers the step of a kind; registering a kind again replaces its step.
    static void Add(const std::string& kind, RestoreOrder order, Step step);
    static void Remove(const std::string& kind);
    static void Clear();
    // Each runs, by order and then registration, the steps whose order is below `order`, lies
    // in [from, to), or is at least `order`.
    static void RunBefore(const Context& context, RestoreOrder order);
    static void Run(const Context& context, RestoreOrder from, RestoreOrder to);
    static void RunFrom(const Context& context, RestoreOrder order);
};

}  // namespace Tillora
