/*
 * Turns the packaged plug-in templates into scene objects, one at a time and on demand.
 * GetAllPlugins only builds a sequence; its generator lists the folder, filters by IsPluginName
 * and instantiates with the scene's container as scope. The generator keeps a bare pointer to the
 * repository, which must therefore outlive any iteration.
 */
#include "core/game/GamePluginsRepository.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::core {
namespace {

constexpr std::string_view kFolder = "Prefabs/GamePlugins/";
constexpr std::string_view kSuffix = ".gameplugin";

// A template's name is its file name: the last segment of its path.
std::string_view TemplateName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

GamePluginsRepository::GamePluginsRepository(engine::Container& container, engine::World& world,
                                             engine::AssetStore& assets)
    : container_(container), world_(world), assets_(assets) {}

bool GamePluginsRepository::IsPluginName(std::string_view templateName) {
    // Guards the unsigned subtraction below, which would wrap for a shorter name.
    // "Chat.GamePlugin" has 15 characters and the suffix 11, so the tail starts at 4 and matches.
    // Only the name is lower-cased, so kSuffix must stay in lower case.
    if (templateName.size() < kSuffix.size())
        return false;
    const std::string_view tail = templateName.substr(templateName.size() - kSuffix.size());
    return std::equal(tail.begin(), tail.end(), kSuffix.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

LazySequence<engine::GameObject*> GamePluginsRepository::GetAllPlugins() {
    // Each iteration lists the folder on its first advance and makes one plug-in per advance.
    return LazySequence<engine::GameObject*>([this]() -> LazySequence<engine::GameObject*>::Generator {
        struct State {
            bool listed = false;
            std::vector<std::shared_ptr<const engine::TemplateAsset>> templates;
            size_t next = 0;
        };
        // Made anew for each iteration, so a second one starts from the beginning.
        auto state = std::make_shared<State>();
        return [this, state]() -> std::optional<engine::GameObject*> {
            if (!state->listed) {
                state->templates = assets_.LoadAllTemplates(kFolder);
                // A separate flag, because an empty list would otherwise be read again on the next
                // advance.
                state->listed = true;
            }
            while (state->next < state->templates.size()) {
                // The index moves on before the name check, so a skipped template is not met
                // again.
                const auto& asset = state->templates[state->next++];
                if (!IsPluginName(TemplateName(asset->path)))
                    continue;
                engine::InstantiateOptions options;
                options.scope = &container_;
                return &world_.Instantiate(asset->plan, options);
            }
            return std::nullopt;
        };
    });
}

}  // namespace tarnwell::core
