#pragma once
// The interaction contract of a non-player character, as the reply commands of its dialog tree
// use it. Declared here so that the content can name it; the characters implement it. A reply
// command is executed with the character's IInteractive* as its argument.

#include "core/records/BehaviouralState.h"

#include <string>

namespace tarnwell::core {

class IInteractive {
public:
    virtual ~IInteractive() = default;
    /// Ends the conversation; the dialog closes.
    virtual void EndInteraction() = 0;
    /// Ends the conversation and shows the message in an overlay dialog with that title.
    virtual void EndInteraction(const std::string& title, const std::string& message) = 0;
    /// Concludes the conversation: an interaction objective of the character may complete.
    virtual void ConcludeInteraction() = 0;
    /// Queued; the character hands it to its AI on its next update.
    virtual void ChangeBehaviouralState(BehaviouralState state) = 0;
    /// False and no change unless the player's money plus `amount` stays above 0; else adds it.
    virtual bool MoneyTransaction(float amount) = 0;
};

}  // namespace tarnwell::core
