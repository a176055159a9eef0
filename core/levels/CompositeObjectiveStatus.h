#pragma once
// The saved state of a composite objective.

#include "core/levels/IObjective.h"

namespace tarnwell::core {

class CompositeObjectiveStatus final : public IObjective {
public:
    [[nodiscard]] bool IsComplete() const override { return isComplete_; }
    void SetIsComplete(bool value) { isComplete_ = value; }
    [[nodiscard]] bool IsFailed() const override { return isFailed_; }
    void SetIsFailed(bool value) { isFailed_ = value; }
    /// Never set: always empty.
    [[nodiscard]] const std::string& Id() const override { return id_; }

private:
    bool isComplete_ = false;
    bool isFailed_ = false;
    std::string id_;
};

}  // namespace tarnwell::core
