#pragma once
// A laser sight as an item's preview: its beam reaches as far as the item does (its Range).

#include "core/config/IPrefabConfigurationProvider.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "inventory/wielded/IPreviewVisual.h"

#include <memory>

namespace tarnwell::inventory {

class LaserPreviewVisual final : public engine::Component, public IPreviewVisual {
public:
    using Inject = engine::Deps<core::IPrefabConfigurationProvider>;
    explicit LaserPreviewVisual(std::shared_ptr<core::IPrefabConfigurationProvider> configProvider);

    /// The beam on this object takes the item's Range as its length. Nothing without a beam or
    /// without a configuration of the item; a configuration without Range fails its typed read.
    void Initialise(engine::GameObject& item) override;
    /// Nothing: the item shows and hides the sight by switching its object. (The one Start
    /// also serves as the component's start, which has nothing to do either.)
    void Start() override {}
    void Stop() override {}

private:
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
};

}  // namespace tarnwell::inventory
