/*
 * Registers the narrative's types under text names, data assets in one platform registry and scene
 * components in another. It only fills those registries and creates no objects itself.
 */
#include "talemoot/narrative/NarrativeContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/DataAssetKinds.h"
#include "talemoot/narrative/actors/Actor.h"
#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/actors/Region.h"
#include "talemoot/narrative/conditions/CustomCondition.h"
#include "talemoot/narrative/conditions/NarrativeCondition.h"
#include "talemoot/narrative/effects/CustomEffect.h"
#include "talemoot/narrative/effects/NarrativeEffect.h"
#include "talemoot/narrative/events/DialogueChoice.h"
#include "talemoot/narrative/events/DialogueMessage.h"
#include "talemoot/narrative/events/NarrativeEvent.h"
#include "talemoot/narrative/events/OrvNarrativeGroup.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/quests/QuestAutoData.h"
#include "talemoot/narrative/quests/QuestData.h"
#include "talemoot/narrative/services/NarrativeControls.h"
#include "talemoot/narrative/services/TheAudio.h"
#include "talemoot/narrative/services/TheLoader.h"

namespace Talemoot {

// Each name is a plain string and is not derived from the type, so renaming a class leaves its
// name as it was, and the compiler does not notice a misspelt one.
void RegisterNarrativeContent() {
    using platform::ComponentRegistry;
    using platform::DataAssetKinds;
    DataAssetKinds::Register<ActorData>("ActorData");
    DataAssetKinds::Register<QuestData>("QuestData");
    DataAssetKinds::Register<QuestAutoData>("QuestAutoData");
    DataAssetKinds::Register<CustomCondition>("CustomCondition");
    DataAssetKinds::Register<CustomEffect>("CustomEffect");

    // Components go to their own registry. NarrativeManager and NarrativeControls are the two
    // whose callbacks the quest displays subscribe to; the display classes themselves, such as
    // QuestPanel, are not registered here.
    ComponentRegistry::Register<Actor>("Actor");
    ComponentRegistry::Register<Region>("Region");
    ComponentRegistry::Register<NarrativeEvent>("NarrativeEvent");
    ComponentRegistry::Register<DialogueMessage>("DialogueMessage");
    ComponentRegistry::Register<DialogueChoice>("DialogueChoice");
    ComponentRegistry::Register<OrvNarrativeGroup>("OrvNarrativeGroup");
    ComponentRegistry::Register<NarrativeCondition>("NarrativeCondition");
    ComponentRegistry::Register<NarrativeEffect>("NarrativeEffect");
    ComponentRegistry::Register<NarrativeManager>("NarrativeManager");
    ComponentRegistry::Register<NarrativeControls>("NarrativeControls");
    // The only name with a prefix; the others are the bare class names.
    ComponentRegistry::Register<TheAudio>("Talemoot.TheAudio");
    ComponentRegistry::Register<TheLoader>("TheLoader");
}

}  // namespace Talemoot
