/*
 * Caches one configuration pointer per instance, keyed by name.
 */
#include "actors/KeptConfig.h"

namespace tarnwell::actors {

const core::IPrefabConfiguration* KeptConfig::For(const core::IPrefabConfigurationProvider& provider,
                                                  const engine::GameObject& object) {
    // Two objects with equal names share the entry; alternating between different names looks up
    // each time.
    if (config_ == nullptr || object.Name() != name_) {
        config_ = provider.GetConfigFor(&object);
        name_ = object.Name();
    }
    return config_;
}

}  // namespace tarnwell::actors
