#pragma once
// The interaction contract of a non-player character: the conversation flow (offer, recall,
// start, end, conclude), its speech, the transactions that dialog replies run against the player
// save and the queued change of its behaviour. The reply commands of a dialog tree are executed
// with the character's IInteractive* as their argument.

#include "core/contracts/actors/BehaviouralState.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnwell::core {

class IInventoryItem;
struct Interaction;

class IInteractive {
public:
    virtual ~IInteractive() = default;
    /// Raises InteractionOffered: the heads-up display offers a "Talk" button.
    virtual void OfferInteraction() = 0;
    /// Raises InteractionOfferRecalled: the button goes.
    virtual void RecallOfferedInteraction() = 0;
    /// Raises InteractionStarted: the dialog driver opens the character's dialog tree.
    virtual void StartInteraction() = 0;
    /// Ends the conversation; the dialog closes.
    virtual void EndInteraction() = 0;
    /// Ends the conversation and shows the message in an overlay dialog with that title.
    virtual void EndInteraction(const std::string& title, const std::string& message) = 0;
    /// A line for the state in the speech bubble, at most once per 9 s.
    virtual void SaySomething(BehaviouralState state) = 0;
    /// False and no change unless the player's money plus `amount` stays above 0; else adds it.
    virtual bool MoneyTransaction(float amount) = 0;
    /// False for 0 and for a payment the player's gems cannot cover; else adds it.
    virtual bool GemTransaction(int amount) = 0;
    /// Adds the item to the player save, then to the character's inventory (that result).
    virtual bool TakeItem(const std::shared_ptr<IInventoryItem>& item) = 0;
    /// Queued; the character hands it to its AI on its next update.
    virtual void ChangeBehaviouralState(BehaviouralState state) = 0;
    /// Concludes the conversation: an interaction objective of the character may complete.
    virtual void ConcludeInteraction() = 0;
    /// The dialog tree opened instead of the configured one from now on.
    virtual void SetInteractionOverride(const Interaction& interaction) = 0;
    /// Whether the character holds a weapon in its active slot.
    [[nodiscard]] virtual bool IsThreat() = 0;
    /// None until set.
    [[nodiscard]] virtual const std::optional<Interaction>& GetInteractionOverride() const = 0;
};

}  // namespace tarnwell::core
