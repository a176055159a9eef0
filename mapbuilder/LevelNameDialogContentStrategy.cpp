/*
 * Fills the dialog from the save command it receives as payload, then hands what was typed back to
 * that same command. SetContent must come first, since Submit does nothing while no command is
 * held. Only the order index is checked here; the names go to the command as typed, and its last
 * result decides whether the dialog closes.
 */
#include "mapbuilder/LevelNameDialogContentStrategy.h"

#include "core/contracts/progress/ILevelRepository.h"
#include "core/game/IMapToolBuilder.h"
#include "core/levels/ILevel.h"
#include "engine/ui/Dropdown.h"
#include "mapbuilder/SaveLevelCommand.h"

#include <algorithm>
#include <charconv>

namespace tarnwell::mapbuilder {

// Parsing must consume the whole text: "12" gives 12 and "-3" gives -3, while "", "+5", " 5", "5x"
// and "3000000000", which does not fit in 32 bits, give none.
std::optional<std::int32_t> ParseOrderIndex(const std::string& text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value, 10);
    if (first == last || error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

LevelNameDialogContentStrategy::LevelNameDialogContentStrategy(std::shared_ptr<core::IEventManager> events)
    : LevelDialogContent(std::move(events)) {}

bool LevelNameDialogContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& content) {
    return dynamic_cast<const SaveLevelCommand*>(content.get()) != nullptr;
}

void LevelNameDialogContentStrategy::SetContent(const std::shared_ptr<const core::IEventPayload>& content) {
    // The payload is the command the dialog is to run.
    command_ =
        std::const_pointer_cast<SaveLevelCommand>(std::dynamic_pointer_cast<const SaveLevelCommand>(content));
    // A payload of another type also drops the command of an earlier opening, so Submit cannot run
    // a stale one.
    if (command_ == nullptr)
        return;
    if (const auto& level = command_->MapToolBuilder().Level()) {
        if (engine::InputField* name = LevelName.Get())
            name->SetTextWithoutNotify(level->LevelName());
        if (engine::InputField* zone = ZoneName.Get())
            zone->SetTextWithoutNotify(level->Zone());
    }
    // Starting from 0 makes 1 the index offered for an empty repository; levels at 3 and 7 give 8,
    // so gaps are not filled.
    std::int32_t highest = 0;
    for (const auto& level : command_->LevelRepository().GetLevels())
        highest = std::max(highest, level->OrderIndex());
    if (engine::InputField* order = OrderIndex.Get())
        order->SetTextWithoutNotify(std::to_string(highest + 1));
}

void LevelNameDialogContentStrategy::Submit() {
    if (command_ == nullptr)
        return;
    const auto text = [](const engine::Handle<engine::InputField>& field) {
        const engine::InputField* input = field.Get();
        return input != nullptr ? input->GetText() : std::string();
    };
    const std::optional<std::int32_t> order = ParseOrderIndex(text(OrderIndex));
    if (!order) {
        Refuse("The order must be a whole number: " + text(OrderIndex));
        return;
    }
    command_->Execute(std::any(LevelSettings(text(LevelName), text(ZoneName), *order)));
    // The outcome is read from LastResult, and an absent result counts as a failure just like an
    // error.
    const auto& result = command_->LastResult();
    if (!result || !result->Ok()) {
        Refuse("The level was not saved: " +
               (result ? result->Error().message : std::string("the save did not run")));
        return;
    }
    Close();
}

}  // namespace tarnwell::mapbuilder
