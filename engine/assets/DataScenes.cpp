/*
 * Turns scene files into scenes the world can open by name. RegisterDataScenes gives the world one
 * builder per scene name, and the file itself is read when that builder runs. The builder gives
 * the scene a scope, fills it through the named installers, makes the objects against it and then
 * starts it. A bad entry is logged and skipped, so the rest of the scene still opens.
 */
#include "engine/assets/DataScenes.h"

#include "engine/log/Log.h"

namespace engine {

void RunInstallers(Container& scope, const std::vector<std::string>& names,
                   const InstallerRegistry& installers) {
    // A name listed twice runs its installer twice.
    for (const auto& name : names) {
        const Installer* installer = installers.Find(name);
        if (installer == nullptr) {
            Log::Error("No installer named {0}", name);
            continue;
        }
        (*installer)(scope);
    }
}

namespace {

void BuildScene(Scene& scene, AssetStore& assets, const InstallerRegistry& installers) {
    World& world = scene.GetWorld();
    const auto read = assets.LoadSceneJson(scene.Name());
    auto scope = std::make_unique<Container>(&world.AppScope(), scene.Name());
    Container& scopeRef = *scope;
    // The scope is attached before the read is checked, so a scene whose file cannot be read still
    // owns an empty scope, which is never started.
    scene.SetScope(std::move(scope));
    if (!read)
        return;
    const nlohmann::json& json = read.Value();

    const std::string source = "Scenes/" + scene.Name() + ".scene.json";
    std::vector<std::string> names;
    if (auto it = json.find("installers"); it != json.end()) {
        if (!it->is_array())
            Log::Error("{0}: installers: must be an array of installer names, not {1}", source,
                       it->type_name());
        // The array test stays in the condition because a JSON string also reports size 1, and
        // indexing it would throw.
        for (size_t i = 0; it->is_array() && i < it->size(); ++i) {
            const auto& n = (*it)[i];
            if (n.is_string()) {
                names.push_back(n.get<std::string>());
            } else {
                Log::Error("{0}: installers[{1}]: must be an installer name, not {2}", source, i,
                           n.type_name());
            }
        }
    }
    // Runs before any object is made, since objects look up their services in this scope as they
    // wake.
    RunInstallers(scopeRef, names, installers);

    if (auto it = json.find("objects"); it != json.end() && !it->is_array()) {
        Log::Error("{0}: objects: must be an array of objects, not {1}", source, it->type_name());
    } else if (it != json.end()) {
        for (const auto& objectJson : *it) {
            ObjectDesc desc;
            DescError error;
            if (!ParseObjectDesc(objectJson, world.Registry(), source, desc, error)) {
                Log::Error("{0}", error.message);
                continue;
            }
            InstantiateOptions options;
            options.scene = &scene;
            options.scope = &scopeRef;
            options.cloneName = false;
            // Caught per object: one that throws is reported by name and the next is still made.
            try {
                world.Instantiate(desc, options);
            } catch (const std::exception& e) {
                Log::Error("{0}: object {1}: {2}", source, desc.name, e.what());
            }
        }
    }
    scopeRef.Start();
}

}  // namespace

void RegisterDataScenes(World& world, AssetStore& assets, const InstallerRegistry& installers) {
    for (const auto& name : assets.SceneNames()) {
        world.RegisterScene(name,
                            [&assets, &installers](Scene& scene) { BuildScene(scene, assets, installers); });
    }
}

}  // namespace engine
