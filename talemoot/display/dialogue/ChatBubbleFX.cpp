/*
 * Places a bubble over the speaker when a dialogue message starts and switches it off shortly
 * after the message ends. Start subscribes to the manager; OnMsg picks the target and activates
 * the object, Update follows the target, and OnMsgEnd only asks for hiding, which Update carries
 * out after kHideDelay. The callbacks hold a Ref and test it, so a call that finds the component
 * gone does nothing.
 */
#include "talemoot/display/dialogue/ChatBubbleFX.h"

#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "talemoot/narrative/actors/Actor.h"
#include "talemoot/narrative/events/DialogueMessage.h"
#include "talemoot/narrative/manager/NarrativeManager.h"

namespace Talemoot {

namespace {
constexpr float kHideDelay = 0.1f;       // seconds after a message ends
constexpr float kSpeakerRange = 999.0f;  // how far from the player the speaker is looked for
}  // namespace

void ChatBubbleFX::Declare(platform::Declaration<ChatBubbleFX>& d) { d.Field("offset", &ChatBubbleFX::offset); }

void ChatBubbleFX::Start() {
    // Done before the manager test, so the bubble is also hidden in a scene that has no manager.
    gameObject().SetActive(false);
    NarrativeManager* manager = NarrativeManager::Get();
    if (!manager) return;
    // The manager keeps calling while the bubble is switched off: that is how it comes back.
    platform::Ref<ChatBubbleFX> self(this);
    subscriptions_.Add(*manager, &NarrativeManager::onDialogueMessageStart,
                       [self](NarrativeEventLine* line, DialogueMessage* msg) {
                           if (ChatBubbleFX* bubble = self.get()) bubble->OnMsg(line, msg);
                       });
    subscriptions_.Add(*manager, &NarrativeManager::onDialogueMessageEnd,
                       [self](NarrativeEventLine* line, DialogueMessage* msg) {
                           if (ChatBubbleFX* bubble = self.get()) bubble->OnMsgEnd(line, msg);
                       });
}

void ChatBubbleFX::OnDestroy() { subscriptions_.Clear(); }

void ChatBubbleFX::OnMsg(NarrativeEventLine*, DialogueMessage* msg) {
    const ActorData* speaker = msg ? msg->actor.get() : nullptr;
    // Returning here leaves the bubble's state alone, so one already waiting to hide still
    // finishes its delay.
    if (!speaker || !speaker->show_bubble) return;
    const Actor* player = Actor::GetPlayerActor();
    // Several actors may share the speaker's data, so the one nearest the player is taken; without
    // a player, the bubble's own position is the reference.
    const platform::Vector3 reference = player ? player->transform().position() : transform().position();
    Actor* actor = Actor::GetNearestActor(speaker, reference, kSpeakerRange);
    if (!actor) return;
    target = &actor->gameObject();
    offset = speaker->bubble_offset;
    transform().SetPosition(actor->transform().position() + offset);
    transform().SetLocalScale(platform::Vector3::one * speaker->bubble_size);
    timer = 0;
    // Cancels a pending hide: a message starting within 0.1 s of the last one moves the bubble
    // without switching it off.
    should_hide = false;
    gameObject().SetActive(true);
}

void ChatBubbleFX::OnMsgEnd(NarrativeEventLine*, DialogueMessage*) {
    timer = 0;
    should_hide = true;
}

void ChatBubbleFX::Update() {
    // A speaker that went away mid-message takes its bubble with it.
    platform::SceneObject* followed = target.get();
    if (!followed) {
        target = nullptr;
        gameObject().SetActive(false);
        return;
    }
    transform().SetPosition(followed->transform().position() + offset);
    if (const platform::Camera* camera = platform::Camera::main()) {
        // Uses the camera's own forward, not the direction to the camera, so the bubble stays
        // parallel to the view plane wherever it is on screen.
        transform().SetRotation(platform::Quaternion::LookRotation(camera->transform().forward(), platform::Vector3::up));
    }
    timer += platform::Time::deltaTime();
    // The timer also runs during a message, so should_hide is needed too. With 0.016 s frames, the
    // bubble goes off on the seventh Update after the end, at 0.112 s.
    if (timer > kHideDelay && should_hide) gameObject().SetActive(false);
}

}  // namespace Talemoot
