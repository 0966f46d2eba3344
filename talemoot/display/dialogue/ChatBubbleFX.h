#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "talemoot/display/panels/Subscriptions.h"

namespace Talemoot {

class DialogueMessage;
class NarrativeEventLine;

// A bubble over the speaking actor while its message is spoken, for messages of every dialogue
// type; it holds no text. Between messages its object is switched off.
class ChatBubbleFX : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> target;   // the speaker followed; none between messages
    platform::Vector3 offset;                      // from the target's position
    bool should_hide = false;
    float timer = 0;                               // seconds since the last message started or ended

    static void Declare(platform::Declaration<ChatBubbleFX>& d);

    void OnMsg(NarrativeEventLine* line, DialogueMessage* msg);
    void OnMsgEnd(NarrativeEventLine* line, DialogueMessage* msg);

    int ExecutionOrder() const override { return 100; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Subscriptions subscriptions_;
};

}  // namespace Talemoot
