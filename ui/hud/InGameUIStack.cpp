/*
 * Turns each update payload into a change of one on-screen item. OnInGameUIUpdate looks the item
 * up by name, has CreateItem build it if the lookup fails, passes the payload on, announces a
 * change and last of all removes the item if asked. The two grids are the only record of which
 * items exist, so the name CreateItem gives an element is what lets FindItem reach it at the next
 * update.
 */
#include "ui/hud/InGameUIStack.h"

#include "core/events/Listener.h"
#include "core/events/payloads/InGameUIProgressUpdatePayload.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <utility>

namespace tarnwell::ui {
namespace {

// Appends to the list, so the order of the calls is the search order; an unset grid adds nothing.
void Collect(const engine::Handle<engine::GridLayoutGroup>& grid, std::vector<core::IUiElement*>& out) {
    if (const engine::GridLayoutGroup* group = grid.Get()) {
        for (core::IUiElement* element : group->Owner().GetComponentsInChildren<core::IUiElement>(false))
            out.push_back(element);
    }
}

}  // namespace

InGameUIStack::InGameUIStack(std::shared_ptr<core::IEventManager> eventManager,
                             std::shared_ptr<core::IUiRepository> uiRepository)
    : eventManager_(std::move(eventManager)), uiRepository_(std::move(uiRepository)) {}

void InGameUIStack::Start() {
    if (eventManager_ == nullptr || listening_)
        return;
    // The flag keeps a second Start from registering the listener twice, which would handle each
    // update twice.
    listening_ = true;
    eventManager_->StartListening(core::EventType::InGameUIUpdate,
                                  core::EventListener::Of<&InGameUIStack::OnInGameUIUpdate>(*this));
}

core::IUiElement* InGameUIStack::FindItem(const std::string& name) const {
    std::vector<core::IUiElement*> elements;
    Collect(Grid, elements);
    Collect(CenterStack, elements);
    for (core::IUiElement* element : elements) {
        if (element->GetName() == name)
            return element;
    }
    return nullptr;
}

void InGameUIStack::OnInGameUIUpdate(const core::EventPayloadPtr& payload) {
    // A null payload or one of another type gives null here and is ignored.
    const auto* update = dynamic_cast<const core::InGameUIUpdatePayload*>(payload.get());
    if (update == nullptr)
        return;
    core::IUiElement* item = FindItem(update->Name);
    if (item == nullptr)
        item = CreateItem(*update);
    if (item == nullptr)
        return;
    // The std::any holds the shared payload pointer itself, so an element has to cast it back to
    // EventPayloadPtr. The update stands first in the condition: without a bus the item still
    // changes and only the announcement is left out.
    if (item->UpdateUiElement(std::any(payload)) && eventManager_ != nullptr)
        eventManager_->TriggerEvent(core::EventType::InGameUIChange, payload);
    if (update->Remove) {
        // Out of the grids at once: a later update in this frame makes a new item.
        if (auto* component = dynamic_cast<engine::Component*>(item))
            component->Owner().SetActive(false);
        item->Destroy();
    }
}

core::IUiElement* InGameUIStack::CreateItem(const core::InGameUIUpdatePayload& update) {
    const auto* progress = dynamic_cast<const core::InGameUIProgressUpdatePayload*>(&update);
    if (progress == nullptr) {
        engine::Log::Warning("InGameUIStack: no item named {0} to update", update.Name);
        return nullptr;
    }
    if (uiRepository_ == nullptr)
        return nullptr;
    const std::string& name =
        progress->PrefabOverride.empty() ? std::string(kDefaultItemTemplate) : progress->PrefabOverride;
    engine::GameObject* instance = uiRepository_->GetPrefabInstance(name);
    if (instance == nullptr)
        return nullptr;
    auto* element = instance->GetComponent<core::IUiElement>();
    if (element == nullptr) {
        engine::Log::Warning("InGameUIStack: {0} is no interface element", name);
        // The store has already made the object, so it is destroyed here rather than left in the
        // scene without an owner.
        GetWorld().Destroy(*instance);
        return nullptr;
    }
    element->SetName(update.Name);
    // Grid is tried before CenterStack, so it wins if both objects bear the group's name.
    for (const auto* grid : {&Grid, &CenterStack}) {
        if (const engine::GridLayoutGroup* group = grid->Get();
            group != nullptr && group->Owner().Name() == update.Group) {
            instance->SetParent(&group->Owner(), false);
            break;
        }
    }
    return element;
}

}  // namespace tarnwell::ui
