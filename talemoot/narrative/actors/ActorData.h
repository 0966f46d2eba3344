#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/content/DataAsset.h"
#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"  // before Template.h, whose inline helpers need it whole
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"

namespace Talemoot {

// The definition of one actor (the player, or a character that can be talked to), shared by
// every Actor component that points at it. Its actor_id keys the actor's saved relation value.
class ActorData : public platform::DataAsset {
public:
    std::string actor_id;
    bool is_player = false;
    std::string title;                                              // shown by the dialogue box, kept in the history
    std::shared_ptr<platform::Sprite> portrait;                     // may be missing
    std::shared_ptr<platform::AnimatorController> animation;        // animates the portrait; may be missing
    bool show_bubble = false;
    platform::Vector3 bubble_offset;                                // relative to the actor
    float bubble_size = 1;
    platform::TemplateRef load_dialogue;                            // created by each actor of this definition; may be missing

    const std::string& GetTitle() const { return title; }

    // The narrative manager's definitions; without a manager Load does nothing, GetAll is empty
    // and Get finds nothing.
    static void Load(std::shared_ptr<const ActorData> actor);
    static const std::vector<std::shared_ptr<const ActorData>>& GetAll();
    static std::shared_ptr<const ActorData> Get(const std::string& actor_id);

    static void Declare(platform::Declaration<ActorData>& d);
};

}  // namespace Talemoot
