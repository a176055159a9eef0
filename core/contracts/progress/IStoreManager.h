#pragma once
// The in-game store's catalogue: one article per configuration of the content that carries
// purchasable settings. There is no catalogue file; the articles are made anew on every call.

#include "core/saves/IPurchasable.h"

#include <memory>
#include <vector>

namespace tarnwell::core {

class IStoreManager {
public:
    virtual ~IStoreManager() = default;

    /// The articles in the configuration lookup's order; `availableOnly` changes nothing. An
    /// article whose configuration lacks an integer Value is left out after a warning.
    [[nodiscard]] virtual std::vector<std::shared_ptr<IPurchasable>> GetStoreItems(bool availableOnly) = 0;
};

}  // namespace tarnwell::core
