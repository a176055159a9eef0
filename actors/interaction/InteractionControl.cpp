/*
 * Shows a talk button while a character offers a conversation and takes it down when the talk ends
 * or the offer is withdrawn. An offer activates the owner, builds a command and puts a button for
 * it in the panel; clicking that button starts the talk and recalls the offer. Endings are only
 * queued by their listener, and Update does the clearing. currentInteraction_ marks that a button
 * is up, so a further offer is taken only after the button has gone.
 */
#include "actors/interaction/InteractionControl.h"

#include "core/commands/DelegateCommand.h"
#include "core/contracts/actors/IInteractive.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <utility>

namespace tarnwell::actors {
namespace {

// Start and OnDestroy both walk this list, so a type added here is registered and removed alike.
constexpr std::array kEndings{core::EventType::InteractionEnded, core::EventType::InteractionConcluded,
                              core::EventType::InteractionOfferRecalled};

// The character is looked up at the click, not at the offer, so one that has gone by then is
// skipped. The recall that follows the start is what leads to the button being taken down.
void Talk(const engine::Handle<engine::GameObject>& character) {
    engine::GameObject* object = character.Get();
    auto* interactive = object ? object->GetComponent<core::IInteractive>() : nullptr;
    if (interactive == nullptr)
        return;
    interactive->StartInteraction();
    interactive->RecallOfferedInteraction();
}

}  // namespace

InteractionControl::InteractionControl(std::shared_ptr<core::IEventManager> eventManager,
                                       std::shared_ptr<core::IGuiStrategy> guiStrategy)
    : eventManager_(std::move(eventManager)), guiStrategy_(std::move(guiStrategy)) {}

void InteractionControl::Start() {
    Owner().SetActive(false);
    if (!eventManager_)
        return;
    eventManager_->StartListening(core::EventType::InteractionOffered,
                                  core::EventListener::Of<&InteractionControl::OnInteractionOffered>(*this));
    for (const auto type : kEndings)
        eventManager_->StartListening(
            type, core::EventListener::Of<&InteractionControl::OnInteractionEnding>(*this));
    listening_ = true;
}

// The flag is set only after Start has registered the listeners, so it also guards against a null
// event manager here. Clearing it makes a second call do nothing.
void InteractionControl::OnDestroy() {
    if (!listening_)
        return;
    eventManager_->StopListening(core::EventType::InteractionOffered,
                                 core::EventListener::Of<&InteractionControl::OnInteractionOffered>(*this));
    for (const auto type : kEndings)
        eventManager_->StopListening(
            type, core::EventListener::Of<&InteractionControl::OnInteractionEnding>(*this));
    listening_ = false;
}

void InteractionControl::OnInteractionOffered(const core::EventPayloadPtr& payload) {
    // Characters repeat their offer while the player stays near, so without this check the button
    // would be rebuilt again and again.
    if (currentInteraction_.Get() != nullptr)
        return;
    engine::Log::Info("Interaction Offered");
    const auto* offer = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    engine::GameObject* character = offer ? offer->GameObject.Get() : nullptr;
    if (character == nullptr)
        return;
    Owner().SetActive(true);
    // The command is kept in talk_ because the plain button made in MakeButton holds only a weak
    // pointer to it; with no other owner, a click would do nothing.
    talk_ = std::make_shared<core::DelegateCommand<engine::Handle<engine::GameObject>>>(
        "Talk", [](engine::Handle<engine::GameObject> who) { Talk(who); }, nullptr, "", nullptr, "",
        engine::Handle<engine::GameObject>{}, true, false);
    // The panel has to be cleared before the new button is made, since clearing destroys whatever
    // children it holds.
    ClearPanel();
    currentInteraction_ = &MakeButton(talk_, *character);
}

// A recall can be raised from inside the button's own click, through Talk. Queuing it leaves the
// button and its command alone until the next Update.
void InteractionControl::OnInteractionEnding(const core::EventPayloadPtr& payload) {
    endInteractionQueue_.push_back(payload);
}

void InteractionControl::Update() {
    if (endInteractionQueue_.empty())
        return;
    engine::Log::Info("Interaction Recalled or Ended");
    // Only the presence of an entry matters, not its payload, so three queued endings cause a
    // single teardown. Resetting the handle lets the next offer through.
    currentInteraction_ = nullptr;
    talk_.reset();
    ClearPanel();
    Owner().SetActive(false);
    endInteractionQueue_.clear();
}

void InteractionControl::ClearPanel() {
    engine::GameObject* panel = InteractionPanel.Get();
    if (panel == nullptr)
        return;
    for (std::size_t i = 0; i < panel->ChildCount(); ++i) GetWorld().Destroy(panel->Child(i));
}

engine::GameObject& InteractionControl::MakeButton(const std::shared_ptr<core::ICommand>& command,
                                                   engine::GameObject& character) {
    engine::GameObject* panel = InteractionPanel.Get();
    engine::Handle<engine::GameObject> who(&character);
    // The strategy's button is preferred; when there is no strategy or it returns null, a plain
    // button with a text label is built instead. Either way it goes under the panel, or under the
    // owner when no panel is set.
    if (guiStrategy_ != nullptr) {
        if (engine::GameObject* made = guiStrategy_->GetButton(command, std::any(who),
                                                               core::UIButtonType::MainButton, true, false)) {
            made->SetParent(panel != nullptr ? panel : &Owner(), false);
            return *made;
        }
    }
    engine::GameObject& button =
        panel ? panel->CreateChild(command->Verb()) : Owner().CreateChild(command->Verb());
    // The listener captures a weak pointer, so once talk_ is reset the button no longer keeps the
    // command alive and a late click finds nothing to run.
    std::weak_ptr<core::ICommand> weak = command;
    button.AddComponent<engine::Button>().onClick.AddListener([weak, who] {
        if (const auto still = weak.lock())
            still->Execute(who);
    });
    button.CreateChild("Label").AddComponent<engine::Text>().SetText(command->Verb());
    return button;
}

}  // namespace tarnwell::actors
