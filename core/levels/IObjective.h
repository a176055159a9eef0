#pragma once
// The saved state of an objective.

#include <string>

namespace tarnwell::core {

class IObjective {
public:
    virtual ~IObjective() = default;
    [[nodiscard]] virtual bool IsComplete() const = 0;
    [[nodiscard]] virtual bool IsFailed() const = 0;
    [[nodiscard]] virtual const std::string& Id() const = 0;
};

}  // namespace tarnwell::core
