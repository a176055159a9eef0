/*
 * Keeps the open scenes and puts off most changes until RunSceneChange. Single loads, background
 * loads and unloads are only recorded when asked for; RunSceneChange then carries them out in a
 * fixed order. Additive loads and CreateEmpty act at once. New scenes join the list through
 * CreateEmpty and leave it through Close, and these two keep the active scene either null or one
 * from the list.
 */
#include "engine/scene/SceneSet.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

SceneSet::SceneSet(World& world) : world_(world) {}

SceneSet::~SceneSet() = default;

void SceneSet::Register(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : builders_) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    builders_.emplace_back(std::move(name), std::move(builder));
}

bool SceneSet::Has(std::string_view name) const {
    return std::any_of(builders_.begin(), builders_.end(), [&](const auto& b) { return b.first == name; });
}

std::vector<std::string> SceneSet::Names() const {
    std::vector<std::string> names;
    names.reserve(builders_.size());
    for (const auto& builder : builders_) names.push_back(builder.first);
    return names;
}

void SceneSet::Load(const std::string& name, LoadSceneMode mode) {
    if (!Has(name)) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not known", name);
        return;
    }
    if (mode == LoadSceneMode::Additive) {
        Open(name);
    } else {
        // A later single load in the same frame overwrites this one, so the last name asked for
        // wins.
        pendingSingle_ = name;
    }
}

std::shared_ptr<AsyncOperation> SceneSet::LoadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>(name);
    if (!Has(name)) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not known", name);
        // Finished at once, so code waiting on the operation doesn't wait for a load that never
        // comes.
        op->progress_ = 1.0f;
        op->done_ = true;
        return op;
    }
    asyncQueue_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneSet::UnloadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>(name);
    if (Find(name) == nullptr) {
        Log::Error("Scene '{0}' couldn't be unloaded because it is not loaded", name);
        op->progress_ = 1.0f;
        op->done_ = true;
        return op;
    }
    op->started_ = true;
    unloads_.push_back(op);
    return op;
}

Scene* SceneSet::Find(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->Name() == name)
            return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneSet::Loaded() const {
    std::vector<Scene*> out;
    out.reserve(scenes_.size());
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

size_t SceneSet::OrderOf(const Scene& scene) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].get() == &scene)
            return i;
    }
    return scenes_.size();
}

Scene& SceneSet::Persistent() {
    // Kept out of the scene list, so a single load doesn't close it and Find doesn't return it.
    if (!persistent_)
        persistent_ = std::make_unique<Scene>(world_, "DontDestroyOnLoad");
    return *persistent_;
}

Scene& SceneSet::CreateEmpty(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(world_, std::move(name)));
    // The list holds pointers, so this reference stays good even if a builder opens more scenes
    // and the list grows.
    Scene& scene = *scenes_.back();
    if (active_ == nullptr)
        active_ = &scene;
    return scene;
}

Scene& SceneSet::Open(const std::string& name) {
    Scene& scene = CreateEmpty(name);
    for (auto& [n, builder] : builders_) {
        if (n != name)
            continue;
        // A builder that throws leaves its scene open with whatever it had made so far.
        try {
            builder(scene);
        } catch (const std::exception& e) {
            Log::Error("Scene '{0}' failed to open: {1}", name, e.what());
        }
        break;
    }
    return scene;
}

void SceneSet::Close(Scene& scene) {
    // The world is told while the scene is still listed and still has its scope.
    world_.SceneClosing(scene);
    scene.scope_.reset();
    if (active_ == &scene)
        active_ = nullptr;
    // Destroys the scene, so the reference passed in must not be used after this line.
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
    // The oldest scene left takes over: with A, B and C open and A active, closing A makes B
    // active.
    if (active_ == nullptr && !scenes_.empty())
        active_ = scenes_.front().get();
}

// Closes the newest scene first and looks at the list again each time, so a scene opened during a
// close is closed too.
void SceneSet::OpenSingle(const std::string& name) {
    while (!scenes_.empty()) Close(*scenes_.back());
    Scene& scene = Open(name);
    active_ = &scene;
}

void SceneSet::RunSceneChange() {
    // Taken first: closing a scene may ask for more unloads, which wait for the next change.
    std::vector<std::shared_ptr<AsyncOperation>> unloads;
    unloads.swap(unloads_);
    for (const auto& op : unloads) {
        // Two unloads of one name close it once; the second finds it gone.
        if (Scene* scene = Find(op->scene_))
            Close(*scene);
        op->progress_ = 1.0f;
        op->done_ = true;
    }
    if (pendingSingle_) {
        // Copied and cleared before opening, so a single load asked for by the builder is kept for
        // the next change.
        const std::string name = *pendingSingle_;
        pendingSingle_.reset();
        OpenSingle(name);
    }
    if (asyncQueue_.empty())
        return;
    auto op = asyncQueue_.front();
    // The first step only marks the operation started; a later one opens the scene. While
    // activation is not allowed, the operation stays in front and holds back those behind it.
    if (!op->started_) {
        op->started_ = true;
        op->progress_ = 0.9f;
    } else if (op->allowSceneActivation) {
        asyncQueue_.pop_front();
        OpenSingle(op->scene_);
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

void SceneSet::CloseAll() {
    while (!scenes_.empty()) Close(*scenes_.back());
    if (persistent_) {
        // CloseAll's loop doesn't reach this scene, so its objects are destroyed here, before the
        // scene itself.
        world_.DestroyRoots(*persistent_);
        persistent_.reset();
    }
}

}  // namespace engine
