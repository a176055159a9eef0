#pragma once
// The scenes of a world: the names that can be loaded with their builders, the loaded scenes in
// load order, the active one, the scene of objects kept across loads, and the loads asked for.
// A single load waits for the end of the frame (`RunSceneChange`); background loads run one
// after another in the order asked for, each replacing the open scenes, each over two frames.

#include "engine/scene/AsyncOperation.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class World;

/// Fills a freshly made scene: its scope, installers and objects.
using SceneBuilder = std::function<void(Scene&)>;

enum class LoadSceneMode { Single, Additive };

class SceneSet {
public:
    explicit SceneSet(World& world);
    ~SceneSet();
    SceneSet(const SceneSet&) = delete;
    SceneSet& operator=(const SceneSet&) = delete;

    /// Makes a scene name loadable; registering a name again replaces its builder.
    void Register(std::string name, SceneBuilder builder);
    [[nodiscard]] bool Has(std::string_view name) const;
    /// Every loadable name, in registration order.
    [[nodiscard]] std::vector<std::string> Names() const;
    /// Unknown names log an error and change nothing.
    void Load(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    /// Closes the loaded scene of that name at the next scene change, before any load asked for
    /// then. A name not loaded logs an error; the operation is then done at once.
    std::shared_ptr<AsyncOperation> UnloadAsync(const std::string& name);

    [[nodiscard]] Scene* Active() const { return active_; }
    [[nodiscard]] Scene* Find(std::string_view name) const;
    [[nodiscard]] std::vector<Scene*> Loaded() const;
    /// Loaded scenes by load order, for walks that may open more (indexed).
    [[nodiscard]] size_t Count() const { return scenes_.size(); }
    [[nodiscard]] Scene& At(size_t index) const { return *scenes_[index]; }
    /// The place of a loaded scene in load order; `Count()` for the persistent one.
    [[nodiscard]] size_t OrderOf(const Scene& scene) const;
    Scene& Persistent();
    /// The persistent scene if it was made, else null.
    [[nodiscard]] Scene* PersistentIfMade() const { return persistent_.get(); }
    /// A scene made at once from no builder; it becomes active if none is.
    Scene& CreateEmpty(std::string name);

    /// Performs what was asked for this frame: the unloads, a single load, then a step of the
    /// background queue.
    void RunSceneChange();
    /// Closes every scene, the persistent one last (the world's end).
    void CloseAll();

private:
    void OpenSingle(const std::string& name);
    Scene& Open(const std::string& name);
    void Close(Scene& scene);

    World& world_;
    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // load order
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::optional<std::string> pendingSingle_;
    std::deque<std::shared_ptr<AsyncOperation>> asyncQueue_;
    std::vector<std::shared_ptr<AsyncOperation>> unloads_;
};

}  // namespace engine
