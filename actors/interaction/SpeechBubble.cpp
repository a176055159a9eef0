/*
 * Shows or hides the bubble by switching its whole object, and hands each line to a text label
 * beneath it.
 */
#include "actors/interaction/SpeechBubble.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tarnwell::actors {

void SpeechBubble::SetActive(bool active) {
    Owner().SetActive(active);
}

bool SpeechBubble::IsShown() const {
    return Owner().ActiveInHierarchy();
}

void SpeechBubble::UpdateDialog(const std::string& line) {
    // Stored first, so Line() gives the text even without a label.
    line_ = line;
    if (auto* label = Owner().GetComponentInChildren<engine::Text>(true))
        label->SetText(line);
}

}  // namespace tarnwell::actors
