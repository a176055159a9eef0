/*
 * Enters five component classes in the registry under names equal to their class names.
 */
#include "actors/ai/AiComponents.h"

#include "actors/ai/AISystem.h"
#include "actors/ai/AiInputController.h"
#include "actors/interaction/ActorInteraction.h"
#include "actors/interaction/InteractionControl.h"
#include "actors/interaction/SpeechBubble.h"

namespace tarnwell::actors {

void RegisterAiComponents(engine::ComponentRegistry& registry) {
    registry.Register<AISystem>("AISystem");
    registry.Register<AiInputController>("AiInputController");
    registry.Register<ActorInteraction>("ActorInteraction");
    registry.Register<SpeechBubble>("SpeechBubble");
    // Also pairs a name with the InteractionPanel member; the string is separate from the member,
    // so renaming one does not rename the other.
    registry.Register<InteractionControl>("InteractionControl")
        .Reference("InteractionPanel", &InteractionControl::InteractionPanel);
}

}  // namespace tarnwell::actors
