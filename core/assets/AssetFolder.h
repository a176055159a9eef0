#pragma once
// Reads every JSON asset of one packaged folder into values, in path order. A file that cannot
// be read is logged ("<path>: <reason>") and left out; the rest loads.

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace tarnwell::core {

template <class T, class Parse>
std::vector<std::shared_ptr<const T>> LoadAssetFolder(const engine::AssetStore& assets,
                                                      std::string_view folder, Parse parse) {
    std::vector<std::shared_ptr<const T>> loaded;
    for (const std::string& path : assets.ListRaw(folder)) {
        if (!path.ends_with(".json"))
            continue;
        const auto text = assets.LoadText(path);
        if (!text) {
            engine::Log::Error("{0}: {1}", path, text.Error().message);
            continue;
        }
        try {
            loaded.push_back(std::make_shared<const T>(parse(nlohmann::json::parse(text.Value()))));
        } catch (const std::exception& e) {
            engine::Log::Error("{0}: {1}", path, e.what());
        }
    }
    return loaded;
}

/// The first asset named exactly `name`, or null.
template <class T>
std::shared_ptr<const T> FindByName(const std::vector<std::shared_ptr<const T>>& assets,
                                    std::string_view name) {
    for (const auto& asset : assets) {
        if (asset->Name == name)
            return asset;
    }
    return nullptr;
}

}  // namespace tarnwell::core
