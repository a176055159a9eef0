#pragma once
// The running game: clock, tasks, application scope, scenes, their objects, and the frame loop.
// The world owns them and runs the frame; trees are made by its ObjectBuilder (ObjectBuilder.h),
// scenes are loaded and closed by its SceneSet (SceneSet.h).
//
// One frame, `Step(delta)`, in this fixed order. Modules work in the named phases of
// FramePhase.h (marked [phase]); within a phase, in the order the modules were added.
//   1. [Input] devices are read
//   2. [FrameStart] this frame's input is acted on before game code (pointers, tweens, loads)
//   3. fixed steps, as many as the accumulated time asks, at most `maxFixedStepsPerFrame`
//      (the rest of a long frame is dropped, so one slow frame cannot snowball); each step:
//        a. components' FixedUpdate (Start first for those not yet started)
//        b. [FixedUpdate] modules' fixed work before the simulation (forces, kinematic targets)
//        c. [PhysicsStep] the simulation advances
//        d. [ContactDelivery] contacts and triggers of the step reach components, after the
//           step and never from inside the physics library
//        e. tasks waiting for the next fixed step resume here, after the contacts, inside
//           the same step
//   4. tick hooks: application scope, then scene scopes in load order
//   5. Start of components not yet started, then Update, in creation order
//   6. timed calls that are due, then tasks waiting for the next frame, for seconds or for a
//      condition resume
//   7. [Navigation] crowd agents move towards what Update and the tasks asked for
//   8. [Animation] animators evaluate: parameters set in Update take effect this frame
//   9. [PostAnimation] IK on this frame's pose
//  10. late-tick hooks (application, then scenes), then components' LateUpdate: late-frame
//      code such as an aim rig sees this frame's pose
//  11. [Audio] the listener follows the camera, sources update
//  12. [Render] cameras draw, then [Overlay] the interface over them
//  13. tasks waiting for the end of the frame resume
//  14. destruction of what is due
//  15. a requested scene change: a single load asked for this frame, then the background queue
// A task awaiting another task resumes in the phase where the inner one ends.
// An exception that escapes a callback, hook or task is logged as an error; the frame goes on.

#include "engine/scene/ComponentList.h"
#include "engine/scene/FramePhase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSet.h"
#include "engine/scene/TimerQueue.h"
#include "engine/scene/WorldModule.h"
#include "engine/time/Clock.h"
#include "engine/time/TaskScheduler.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class ComponentRegistry;
class Container;
class ObjectPlan;
struct ObjectDesc;

struct WorldSettings {
    int maxFixedStepsPerFrame = 8;
};

class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] Clock& GetClock() { return clock_; }
    [[nodiscard]] const Clock& GetClock() const { return clock_; }
    [[nodiscard]] TaskScheduler& Tasks() { return tasks_; }
    [[nodiscard]] Container& AppScope() { return *appScope_; }
    [[nodiscard]] ComponentRegistry& Registry() { return *registry_; }
    [[nodiscard]] const ComponentRegistry& Registry() const { return *registry_; }
    /// The scenes: what can be loaded, what is loaded, what was asked for.
    [[nodiscard]] SceneSet& Scenes() { return scenes_; }
    [[nodiscard]] const SceneSet& Scenes() const { return scenes_; }
    [[nodiscard]] LayerNames& Layers() { return layers_; }
    [[nodiscard]] const LayerNames& Layers() const { return layers_; }

    // ----- modules -----
    /// Adds a module; it registers its phases now (see WorldModule::RegisterPhases).
    template <class M>
    M& AddModule(std::unique_ptr<M> module) {
        M& ref = *module;
        AttachModule(typeid(M), std::move(module));
        return ref;
    }
    template <class M>
    [[nodiscard]] M* FindModule() const {
        for (const auto& m : modules_) {
            if (m.type == typeid(M))
                return static_cast<M*>(m.module.get());
        }
        return nullptr;
    }

    // ----- the frame -----
    /// Runs one whole frame of `deltaSeconds` of real time.
    void Step(float deltaSeconds);

    // ----- objects -----
    /// A new empty root object in `scene` (default: the active scene).
    GameObject& CreateGameObject(std::string name, Scene* scene = nullptr);
    /// Makes a tree from data, injecting services into its components. Reference fields are
    /// pointed into the new tree once it exists; one whose path does not resolve logs an error
    /// and stays unset. Components get Awake and OnEnable after that. Throws what a component's
    /// construction throws.
    GameObject& Instantiate(const ObjectDesc& desc, const InstantiateOptions& options = {});
    /// The same from a tree planned once (templates): no data is read while building.
    GameObject& Instantiate(const ObjectPlan& plan, const InstantiateOptions& options = {});
    /// A deep, independent copy of a live object, named with "(Clone)". References into the
    /// original's tree point into the copy; references out of it keep their targets.
    GameObject& Instantiate(const GameObject& original, const InstantiateOptions& options = {});
    /// Destroys at the end of this frame, or once `delay` seconds of game time have passed.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    /// Keeps a root object (and its children) when single loads replace the scenes.
    void DontDestroyOnLoad(GameObject& object);

    /// Live components of type T in every loaded scene, in creation order. Only the
    /// components of the types that are (or implement) T are looked at.
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<Component*> found;
        const auto& lists = ListsOf(typeid(T), &IsA<T>);
        for (const ComponentList* list : lists) {
            for (size_t i = 0; i < list->Size(); ++i) {
                if (Findable(list->At(i), includeInactive))
                    found.push_back(list->At(i));
            }
        }
        if (lists.size() > 1)
            SortByCreation(found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        Component* first = nullptr;
        for (const ComponentList* list : ListsOf(typeid(T), &IsA<T>)) {
            for (size_t i = 0; i < list->Size(); ++i) {
                Component* c = list->At(i);
                if (!Findable(c, includeInactive))
                    continue;
                if (first == nullptr || c->serial_ < first->serial_)
                    first = c;
                break;
            }
        }
        return first != nullptr ? dynamic_cast<T*>(first) : nullptr;
    }
    /// The first active object with this tag in hierarchy order (loaded scenes in load order,
    /// then the persistent one; each depth first), or null. Tags are indexed: the cost is the
    /// number of objects with the tag, not of all objects.
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    /// Every active object with this tag, in the same order as FindWithTag looks.
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    [[nodiscard]] size_t ComponentCount() const { return componentCount_; }

    // ----- scenes (see SceneSet) -----
    /// Makes a scene name loadable; its builder fills each new instance of the scene.
    void RegisterScene(std::string name, SceneBuilder builder) {
        scenes_.Register(std::move(name), std::move(builder));
    }
    [[nodiscard]] bool HasScene(std::string_view name) const { return scenes_.Has(name); }
    /// Single: closes every loaded scene (objects kept across loads stay) and opens this one at
    /// the end of the frame. Additive: opens it now beside the others. Unknown names log an error.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        scenes_.Load(name, mode);
    }
    /// A background single load. Loads run one after another in the order asked for, each
    /// replacing the open scenes; each takes at least two frames.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return scenes_.LoadAsync(name);
    }
    /// Closes a loaded scene at the end of the frame, with every object in it (see SceneSet).
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name) {
        return scenes_.UnloadAsync(name);
    }
    /// Moves the object, with its hierarchy, to the root of `scene` (a child is first unparented,
    /// keeping its world pose). Its components keep running; they end with that scene.
    void MoveGameObjectToScene(GameObject& object, Scene& scene);
    [[nodiscard]] bool IsSceneLoaded(std::string_view name) const { return scenes_.Find(name) != nullptr; }
    [[nodiscard]] Scene* ActiveScene() const { return scenes_.Active(); }
    [[nodiscard]] std::string ActiveSceneName() const;
    [[nodiscard]] Scene* FindScene(std::string_view name) const { return scenes_.Find(name); }
    [[nodiscard]] std::vector<Scene*> LoadedScenes() const { return scenes_.Loaded(); }
    /// The scene of objects kept across loads (made on first use).
    Scene& PersistentScene() { return scenes_.Persistent(); }
    /// A scene made at once from no builder (tests, tools). It becomes active if none is.
    Scene& CreateEmptyScene(std::string name) { return scenes_.CreateEmpty(std::move(name)); }

    /// Ends the program's loop at the end of the current frame (desktop window closed).
    void RequestQuit() { quitRequested_ = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }

private:
    friend class GameObject;
    friend class Component;
    friend class ObjectBuilder;
    friend class SceneSet;

    struct PendingDestroy {
        std::weak_ptr<const void> life;
        GameObject* object;
        Component* component;
        double due;
    };
    struct ModuleEntry {
        std::type_index type;
        std::unique_ptr<WorldModule> module;
    };

    // The components of one exact type, and which of those lists answer a query type.
    struct TypeMatch {
        std::vector<ComponentList*> lists;
        std::vector<ComponentList*> untested;  // empty when last looked at: no one to test
        size_t listsSeen = 0;
    };
    template <class T>
    static bool IsA(Component& c) {
        return dynamic_cast<T*>(&c) != nullptr;
    }
    // The lists whose type is (or implements) the query type; `isA` tests one of their members.
    const std::vector<ComponentList*>& ListsOf(std::type_index query, bool (*isA)(Component&)) const;
    static void SortByCreation(std::vector<Component*>& components);
    // A live component that passes the active filter.
    static bool Findable(const Component* c, bool includeInactive) {
        if (c == nullptr || c->destroyPending_ || !c->Alive())
            return false;
        return includeInactive || c->owner_->ActiveInHierarchy();
    }

    void AttachModule(std::type_index type, std::unique_ptr<WorldModule> module);
    void RunModules(FramePhase phase);

    // component bookkeeping
    void Register(Component& component);
    void Unregister(Component& component);
    ComponentList* TypeListOf(const std::type_info& type);
    void CompactComponents();
    void Awaken(GameObject& object);
    void NotifyActivation(GameObject& object, bool active);
    void EnableChanged(Component& component);
    void DestroyNow(GameObject& object);
    // Callbacks and lives of a tree end; its memory stays with its owner.
    void EndTree(GameObject& object);
    void DestroyRoots(Scene& scene);
    void Retag(GameObject& object, std::string tag);
    void Untag(GameObject& object);
    [[nodiscard]] bool PrecedesInHierarchy(const GameObject& a, const GameObject& b) const;
    [[nodiscard]] GameObject* FindWithTagByWalking(std::string_view tag) const;
    // Active objects depth first in hierarchy order until `visit` answers true.
    template <class Visit>
    void WalkActive(Visit&& visit) const;
    void DestroyNow(Component& component);
    void NotifyDestroy(GameObject& object);

    template <class F>
    void Guarded(Component& component, const char* callback, F&& call);
    template <class F>
    void RunCallbacks(const ComponentList& list, const char* callback, F&& call);
    void CallAwake(Component& c);
    void CallEnable(Component& c);
    void CallDisable(Component& c);

    // phases
    void RunStarts();
    void RunFixedSteps();
    void RunStartAndUpdate();
    void RunTimers();
    void RunLateUpdate();
    void RunDestruction();
    void RunSceneChange();
    void TickScopes(bool late);

    // A scene closes: modules let go of it, its objects end.
    void SceneClosing(Scene& scene);

    WorldSettings settings_;
    Clock clock_;
    TaskScheduler tasks_{clock_};
    std::unique_ptr<Container> appScope_;
    std::unique_ptr<ComponentRegistry> registry_;
    LayerNames layers_;
    std::vector<ModuleEntry> modules_;
    std::array<std::vector<PhaseSlots::Callback>, kFramePhaseCount> phases_;

    // Every live component is in the list of its exact type; those whose type has the
    // callback also in the phase's list, and until they start in the start queue.
    std::vector<std::unique_ptr<ComponentList>> typeLists_;  // in order of first use
    std::unordered_map<std::type_index, ComponentList*> typeListOf_;
    std::unordered_map<const std::type_info*, ComponentList*> typeListByAddress_;
    mutable std::unordered_map<std::type_index, TypeMatch> typeMatches_;
    ComponentList fixedUpdates_{Component::kFixedSlot};
    ComponentList updates_{Component::kUpdateSlot};
    ComponentList lateUpdates_{Component::kLateSlot};
    ComponentList startQueue_{Component::kStartSlot};
    size_t componentCount_ = 0;
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Live objects by tag, "Untagged" left out (those are found by walking).
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
    std::uint64_t nextSerial_ = 1;
    TimerQueue timers_;
    std::vector<PendingDestroy> pendingDestroy_;
    // Buffers of the frame's phases, kept so that a steady frame allocates nothing. A phase takes
    // its buffer for the length of the call, so a nested call works on a new one.
    std::vector<Component*> startingBuffer_;
    std::vector<PendingDestroy> dueBuffer_;
    std::vector<GameObject*> endingBuffer_;
    int batchDepth_ = 0;  // > 0 while a tree is being built: callbacks wait for the whole tree

    SceneSet scenes_{*this};
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
};

}  // namespace engine
