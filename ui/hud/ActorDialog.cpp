/*
 * Shows, hides and fills a speech bubble by searching for its parts anew on each call, so parts
 * added or replaced at run time are picked up.
 */
#include "ui/hud/ActorDialog.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/hud/DescendantSearch.h"

namespace tarnwell::ui {

// The search matches by containment, so an object named "DialogContentShadow" would also count as
// a "DialogContent" part and cause the warning.
engine::GameObject* ActorDialog::Part(const char* name) const {
    const std::vector<engine::GameObject*> found = DescendantsNamed(Owner(), name);
    if (found.size() > 1)
        engine::Log::Warning("ActorDialog: {0} holds {1} parts named {2}", Owner().Name(), found.size(),
                             name);
    return found.empty() ? nullptr : found.front();
}

void ActorDialog::SetActive(bool activeStatus) {
    if (engine::GameObject* bubble = Part(kCanvasPart))
        bubble->SetActive(activeStatus);
}

void ActorDialog::UpdateDialog(const std::string& text) {
    engine::GameObject* content = Part(kContentPart);
    if (content == nullptr)
        return;
    // Activates only the content part; the bubble canvas keeps its state, which SetActive governs.
    content->SetActive(true);
    if (auto* label = content->GetComponentInChildren<engine::Text>(true))
        label->SetText(text);
}

}  // namespace tarnwell::ui
