#pragma once
// The packaged content under `assets/`, read by folder path, key or label.
//
// Files:
//   <Folder>/<Name>.prefab.json  a template: an object tree (ObjectDesc.h) with optional
//                                "labels": [...] and "address" (default: the file's name)
//   Scenes/<Name>.scene.json     a scene: { "installers": [...], "objects": [ ... ] }
//   anything else                raw assets (text, PNG, sound), read as bytes or text
// Paths are relative to the root, with "/" and without the template extension:
// "Prefabs/GameConstructs/GameEventSystem.GameConstruct". Listings are in path order.
//
// Templates are parsed on first use against the component registry, then cached; a template
// that cannot be read is remembered as such and logged once. Every file has a size bound by its
// kind (below) and is refused unread beyond it, as is anything but a regular file. Messages tell
// a file that is missing from one that is there but cannot be read.

#include "engine/assets/AssetLoad.h"
#include "engine/log/Result.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/WorldModule.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore : public WorldModule {
public:
    /// Templates, scene files and raw data (".json", ".txt", ".level": avatar masks, clips, levels) are
    /// data a person writes; far beyond this is a broken file, and parsed JSON costs several times
    /// its size.
    static constexpr std::uintmax_t kMaxDataFileBytes = 4u << 20;
    /// Sounds (".wav") are effects of a few seconds: this is a minute and a half of 16-bit stereo
    /// at 44.1 kHz, and decoding doubles what a clip costs.
    static constexpr std::uintmax_t kMaxSoundFileBytes = 16u << 20;
    /// Other raw assets (images): a 2048 × 2048 RGBA picture, uncompressed, is 16 MiB.
    static constexpr std::uintmax_t kMaxRawFileBytes = 16u << 20;
    /// The bound of the raw asset at this path, by its extension.
    [[nodiscard]] static std::uintmax_t MaxRawBytes(std::string_view path);

    AssetStore(std::filesystem::path root, const ComponentRegistry& registry);

    /// The folder the game was built with: `assets/` beside the program, else the source tree's.
    static std::filesystem::path DefaultRoot();
    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

    // ----- synchronous -----
    /// The template at this path; NotFound (not logged) when there is none, Unreadable (logged
    /// the first time) when it cannot be read.
    Result<std::shared_ptr<const TemplateAsset>> FindTemplate(std::string_view path);
    /// The template at this path, or null (logged) when it is missing or cannot be read.
    std::shared_ptr<const TemplateAsset> LoadTemplate(std::string_view path);
    /// Every readable template directly in this folder ("Prefabs/GamePlugins/"), in path order.
    /// Unreadable ones are logged and left out; a missing folder gives an empty list.
    std::vector<std::shared_ptr<const TemplateAsset>> LoadAllTemplates(std::string_view folder);
    [[nodiscard]] bool HasTemplate(std::string_view path) const;
    /// A raw asset's text or bytes; NotFound when there is none, Unreadable when it cannot be
    /// read, is larger than its kind's bound or is not a regular file (the error says why,
    /// without the path).
    [[nodiscard]] Result<std::string> LoadText(std::string_view path) const;
    /// Paths of the raw assets directly in a folder (with their extensions), in path order.
    [[nodiscard]] std::vector<std::string> ListRaw(std::string_view folder) const;
    /// Names of scenes found under Scenes/.
    [[nodiscard]] std::vector<std::string> SceneNames() const;
    /// The scene file's JSON; NotFound or Unreadable (logged, a file once) when missing or malformed.
    [[nodiscard]] Result<nlohmann::json> LoadSceneJson(std::string_view name) const;

    // ----- asynchronous -----
    /// One template by key (address).
    std::shared_ptr<AssetLoad> LoadTemplateAsync(std::string key);
    /// Every template with this label; `perItem` runs for each as it is delivered.
    std::shared_ptr<AssetLoad> LoadTemplatesByLabelAsync(
        std::string label, std::function<void(const TemplateAsset&)> perItem = {});
    /// Loads that are delivered and not yet released.
    [[nodiscard]] size_t HeldLoadCount() const;
    /// Takes over loads whose owner ends without releasing them: they stay held, with their
    /// templates, for the store's life, as loads nobody gave back.
    void KeepUnreleased(std::vector<std::shared_ptr<AssetLoad>> loads);

    /// Serves pending loads; driven by the frame loop.
    void BeginFrame(World& world) override;
    /// Serves pending loads now (tools and tests without a frame loop).
    void ServePending();

private:
    struct Entry {
        std::string path;
        std::filesystem::path file;
        std::string address;
        std::vector<std::string> labels;
        nlohmann::json json;  // read when the folder is scanned; objects are built on first use
        std::string scanError;
        std::shared_ptr<const TemplateAsset> parsed;
        std::string failure;  // set, and logged, the first time it cannot be read
    };

    void Scan();
    Entry* FindEntry(std::string_view path);
    const Entry* FindEntry(std::string_view path) const;
    Result<std::shared_ptr<const TemplateAsset>> Parse(Entry& entry);
    void Serve(AssetLoad& load);

    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    std::vector<Entry> templates_;  // path order
    std::vector<std::string> raw_;  // path order
    std::map<std::string, std::filesystem::path> scenes_;
    mutable std::map<std::string, std::string, std::less<>> sceneFailures_;
    std::vector<std::string> unreadable_;  // template files that did not parse, path order
    std::vector<std::shared_ptr<AssetLoad>> pending_;
    std::vector<std::weak_ptr<AssetLoad>> held_;
    std::vector<std::shared_ptr<AssetLoad>> kept_;
};

}  // namespace engine
