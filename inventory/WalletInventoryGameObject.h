#pragma once
// The scene object of a money or gems pick-up: it carries the wallet content that the item
// factory reads back when the pick-up is collected, so dropped money keeps its balance.

#include "engine/scene/Component.h"
#include "inventory/IWalletContentHolder.h"

#include <memory>

namespace tarnwell::inventory {

class WalletInventoryGameObject : public engine::Component, public IWalletContentHolder {
public:
    [[nodiscard]] std::shared_ptr<IWalletContentInventoryItem> WalletContent() const override {
        return content_;
    }
    void SetWalletContent(std::shared_ptr<IWalletContentInventoryItem> content) {
        content_ = std::move(content);
    }

private:
    std::shared_ptr<IWalletContentInventoryItem> content_;
};

}  // namespace tarnwell::inventory
