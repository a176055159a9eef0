/*
 * Holds the description of one store article as values fixed at construction and hands them out
 * through the IPurchasable getters. There are no setters, so a changed price or text needs a new
 * object.
 */
#pragma once
// An article of the in-game store, made fresh each time the store is listed. Members are in
// declaration order; the constructor takes its arguments in another order.

#include "core/saves/IPurchasable.h"

#include <utility>

namespace tarnwell::core {

class Purchasable final : public IPurchasable {
public:
    // The first four parameters are all strings, so swapping two of them still compiles: the order
    // is name, prefabName, purchasablePrefabName, id. Strings are taken by value and moved into
    // place.
    Purchasable(std::string name, std::string prefabName, std::string purchasablePrefabName, std::string id,
                float price, tarnwell::core::Currency currency, bool consumable,
                std::string localizedPriceString)
        : purchasableItemPrefabName_(std::move(purchasablePrefabName)),
          name_(std::move(name)),
          id_(std::move(id)),
          price_(price),
          prefabName_(std::move(prefabName)),
          currency_(currency),
          consumable_(consumable),
          localizedPriceString_(std::move(localizedPriceString)) {}

    // The string getters return references into this object, valid only as long as it lives; copy
    // the text to keep it longer.
    [[nodiscard]] const std::string& PurchasableItemPrefabName() const override {
        return purchasableItemPrefabName_;
    }
    [[nodiscard]] const std::string& Name() const override { return name_; }
    [[nodiscard]] const std::string& Id() const override { return id_; }
    [[nodiscard]] float Price() const override { return price_; }
    [[nodiscard]] const std::string& PrefabName() const override { return prefabName_; }
    // The method has the same name as its return type, which is why the type is written with its
    // namespace throughout the class.
    [[nodiscard]] tarnwell::core::Currency Currency() const override { return currency_; }
    [[nodiscard]] bool Consumable() const override { return consumable_; }
    [[nodiscard]] const std::string& LocalizedPriceString() const override { return localizedPriceString_; }

private:
    std::string purchasableItemPrefabName_;
    std::string name_;
    std::string id_;
    // Has no default value, like currency_ and consumable_; the constructor has to set all three.
    float price_;
    std::string prefabName_;
    tarnwell::core::Currency currency_;
    bool consumable_;
    std::string localizedPriceString_;
};

}  // namespace tarnwell::core
