#pragma once
// A character that records what the dialog replies ask of it, with the player's wallet under the
// characters' transaction rule: a payment is made only when money stays above zero.

#include "core/contracts/actors/IInteractive.h"
#include "core/settings/Interaction.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwell::catalogue::testing {

class RecordingCharacter final : public core::IInteractive {
public:
    explicit RecordingCharacter(float money) : money(money) {}
    void EndInteraction() override { calls.push_back("End"); }
    void EndInteraction(const std::string& title, const std::string& message) override {
        calls.push_back("End:" + title + ":" + message);
    }
    void ConcludeInteraction() override { calls.push_back("Conclude"); }
    void ChangeBehaviouralState(core::BehaviouralState state) override {
        calls.push_back("State:" + std::to_string(static_cast<int>(state)));
    }
    bool MoneyTransaction(float amount) override {
        if (money + amount <= 0)
            return false;
        money += amount;
        return true;
    }
    // Not reached by the replies.
    void OfferInteraction() override {}
    void RecallOfferedInteraction() override {}
    void StartInteraction() override {}
    void SaySomething(core::BehaviouralState) override {}
    bool GemTransaction(int) override { return false; }
    bool TakeItem(const std::shared_ptr<core::IInventoryItem>&) override { return false; }
    void SetInteractionOverride(const core::Interaction&) override {}
    bool IsThreat() override { return false; }
    const std::optional<core::Interaction>& GetInteractionOverride() const override { return override_; }

    float money;
    std::vector<std::string> calls;

private:
    std::optional<core::Interaction> override_;
};

}  // namespace tarnwell::catalogue::testing
