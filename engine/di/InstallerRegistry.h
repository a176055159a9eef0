#pragma once
// Installers by name: functions that bind services into a scope. Scene files list the names of
// the installers their scope runs, in order.

#include "engine/di/Container.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using Installer = std::function<void(Container& scope)>;

class InstallerRegistry {
public:
    /// Registering a name again replaces its installer.
    void Register(std::string name, Installer installer) {
        for (auto& [n, i] : installers_) {
            if (n == name) {
                i = std::move(installer);
                return;
            }
        }
        installers_.emplace_back(std::move(name), std::move(installer));
    }
    /// The installer of that name, or null.
    [[nodiscard]] const Installer* Find(std::string_view name) const {
        for (const auto& [n, i] : installers_) {
            if (n == name)
                return &i;
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, Installer>> installers_;
};

}  // namespace engine
