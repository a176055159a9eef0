/*
 * Looks up the configuration of the item passed in and gives its Range to the laser beam found on
 * the component's own object, once for each Initialise call.
 */
#include "inventory/wielded/LaserPreviewVisual.h"

#include "engine/fx/LaserBeam.h"

namespace tarnwell::inventory {

LaserPreviewVisual::LaserPreviewVisual(std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : configProvider_(std::move(configProvider)) {}

void LaserPreviewVisual::Initialise(engine::GameObject& item) {
    auto* beam = Owner().GetComponent<engine::LaserBeam>();
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(&item);
    if (beam == nullptr || config == nullptr)
        return;
    beam->SetLength(config->GetConfigurationValue<float>(core::Config::Range));
}

}  // namespace tarnwell::inventory
