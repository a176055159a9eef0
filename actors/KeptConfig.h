#pragma once
// A prefab configuration looked up for an object and kept while the object's name stays the
// same: a lookup builds the object's clean name as new strings, and some callers ask every
// frame. The configuration hangs on the name alone, and the provider keeps its records for its
// whole life.

#include "core/config/IPrefabConfiguration.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace tarnwell::actors {

class KeptConfig {
public:
    /// `object`'s configuration; a missing one is asked for again each time, so that the
    /// provider reports it as it would without the keeping.
    const core::IPrefabConfiguration* For(const core::IPrefabConfigurationProvider& provider,
                                          const engine::GameObject& object);

private:
    std::string name_;  // the object's name when `config_` was found
    const core::IPrefabConfiguration* config_ = nullptr;
};

}  // namespace tarnwell::actors
