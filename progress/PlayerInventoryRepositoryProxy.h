/*
 * Passes each call unchanged to the shared repository, so the results and any exceptions are that
 * repository's own.
 */
#pragma once
// The two ammunition operations of the player inventory repository, for the inventory items.

#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/inventory/IPlayerInventoryRepositoryProxy.h"
#include "engine/di/Inject.h"

#include <memory>

namespace tarnwell::progress {

class PlayerInventoryRepositoryProxy final : public core::IPlayerInventoryRepositoryProxy {
public:
    using Inject = engine::Deps<core::IPlayerInventoryRepository>;

    explicit PlayerInventoryRepositoryProxy(std::shared_ptr<core::IPlayerInventoryRepository> repository)
        : repository_(std::move(repository)) {}

    [[nodiscard]] std::shared_ptr<core::IOrdnanaceInventoryItem> GetOrdnance(
        std::string_view ordnanceName) override {
        return repository_->GetOrdnance(ordnanceName);
    }
    void UpdateOrdnance(const core::IOrdnanaceInventoryItem& ordnance) override {
        repository_->UpdateOrdnance(ordnance);
    }

private:
    // Shared ownership keeps the repository alive for as long as this object exists. Both methods
    // dereference it without a check, so the constructor must be given a non-null pointer.
    std::shared_ptr<core::IPlayerInventoryRepository> repository_;
};

}  // namespace tarnwell::progress
