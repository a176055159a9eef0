/*
 * Builds the commands behind dialog answers, each a DelegateCommand that runs one effect on the
 * character it is executed with. Every factory hands its effect to Reply, which wraps it in the
 * shared check of the argument. The effects hold no character of their own, so one command can be
 * executed for different characters in turn.
 */
#include "catalogue/DialogReplies.h"

#include "core/commands/DelegateCommand.h"
#include "core/contracts/actors/IInteractive.h"
#include "engine/log/Log.h"

#include <any>
#include <functional>

namespace tarnwell::catalogue {
namespace {

using Effect = std::function<void(core::IInteractive&)>;

std::shared_ptr<core::ICommand> Reply(std::string verb, Effect effect) {
    auto action = [effect = std::move(effect)](std::any param) {
        // The any must hold exactly an IInteractive*: any_cast yields null for another type, a
        // pointer to a derived class included. The second test catches a null pointer stored
        // inside the any.
        auto* const* character = std::any_cast<core::IInteractive*>(&param);
        if (character == nullptr || *character == nullptr) {
            engine::Log::Error("Dialog reply: the argument is not a character's IInteractive");
            return;
        }
        effect(**character);
    };
    return std::make_shared<core::DelegateCommand<std::any>>(std::move(verb), std::move(action), nullptr, "",
                                                             engine::Handle<engine::GameObject>(), "",
                                                             std::any(), true, false);
}

}  // namespace

std::shared_ptr<core::ICommand> EndReply(std::string verb) {
    return Reply(std::move(verb), [](core::IInteractive& character) { character.EndInteraction(); });
}

std::shared_ptr<core::ICommand> ConcludeReply(std::string verb) {
    return Reply(std::move(verb), [](core::IInteractive& character) { character.ConcludeInteraction(); });
}

std::shared_ptr<core::ICommand> FightReply(std::string verb) {
    return Reply(std::move(verb), [](core::IInteractive& character) {
        character.EndInteraction();
        character.ChangeBehaviouralState(core::BehaviouralState::Alert);
    });
}

std::shared_ptr<core::ICommand> PayReply(std::string verb, float amount, std::string refusal) {
    return Reply(std::move(verb), [amount, refusal = std::move(refusal)](core::IInteractive& character) {
        // The amount is negated because a payment takes money away: an amount of 25 is passed as
        // -25.
        if (character.MoneyTransaction(-amount))
            character.ConcludeInteraction();
        else
            character.EndInteraction("Insufficient Money", refusal);
    });
}

}  // namespace tarnwell::catalogue
