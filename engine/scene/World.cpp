#include "engine/scene/World.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;

// The names from `root` down to `object`, for messages ("" for the root itself).
std::string PathInTree(const GameObject& root, const GameObject& object) {
    std::string path;
    for (const GameObject* o = &object; o != &root && o != nullptr; o = o->Parent())
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}
}  // namespace

World::World(WorldSettings settings) : settings_(settings) {}

World::~World() {
    while (!scenes_.empty()) CloseScene(*scenes_.back());
    if (persistent_) {
        DestroyRoots(*persistent_);
        persistent_.reset();
    }
}

// ----- callbacks -----

template <class F>
void World::Guarded(Component& component, const char* callback, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{0}.{1} on \"{2}\": {3}", TypeName(typeid(component)), callback, component.Owner().Name(),
                   e.what());
    }
}

void World::CallAwake(Component& c) {
    if (c.awoken_)
        return;
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
}

void World::CallEnable(Component& c) {
    if (c.enableNotified_ || !c.IsActiveAndEnabled())
        return;
    c.enableNotified_ = true;
    if (!c.started_ && !startQueue_.Holds(c))
        startQueue_.Add(c);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::CallDisable(Component& c) {
    if (!c.enableNotified_)
        return;
    c.enableNotified_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::Register(Component& component) {
    component.serial_ = nextSerial_++;
    ++componentCount_;
    const std::type_index type = typeid(component);
    auto found = typeListOf_.find(type);
    if (found == typeListOf_.end()) {
        typeLists_.push_back(std::make_unique<ComponentList>(Component::kTypeSlot));
        found = typeListOf_.emplace(type, typeLists_.back().get()).first;
    }
    component.typeList_ = found->second;
    component.typeList_->Add(component);
    const std::uint8_t calls = component.callbacks_;
    if ((calls & kCallsFixedUpdate) != 0)
        fixedUpdates_.Add(component);
    if ((calls & kCallsUpdate) != 0)
        updates_.Add(component);
    if ((calls & kCallsLateUpdate) != 0)
        lateUpdates_.Add(component);
}

void World::Unregister(Component& component) {
    --componentCount_;
    component.typeList_->Remove(component);
    fixedUpdates_.Remove(component);
    updates_.Remove(component);
    lateUpdates_.Remove(component);
    startQueue_.Remove(component);
}

// Only at points where no phase walks the lists: destruction, scene change, a failed build.
void World::CompactComponents() {
    for (auto& list : typeLists_) list->Sweep();
    fixedUpdates_.Sweep();
    updates_.Sweep();
    lateUpdates_.Sweep();
    startQueue_.Sweep();
}

const std::vector<ComponentList*>& World::ListsOf(std::type_index query, bool (*isA)(Component&)) const {
    TypeMatch& match = typeMatches_[query];
    for (; match.listsSeen < typeLists_.size(); ++match.listsSeen)
        match.untested.push_back(typeLists_[match.listsSeen].get());
    // A list is tested once, through any member; an empty one waits for its next member.
    std::erase_if(match.untested, [&](ComponentList* list) {
        for (size_t i = 0; i < list->Size(); ++i) {
            if (Component* c = list->At(i)) {
                if (isA(*c))
                    match.lists.push_back(list);
                return true;
            }
        }
        return false;
    });
    return match.lists;
}

void World::SortByCreation(std::vector<Component*>& components) {
    std::sort(components.begin(), components.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
}

void World::NotifyActivation(GameObject& object, bool active) {
    if (batchDepth_ > 0)
        return;
    // Indexed: Awake may add components to the same object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.Alive() || c.destroyPending_)
            continue;
        if (active) {
            CallAwake(c);
            CallEnable(c);
        } else {
            CallDisable(c);
        }
    }
}

void World::EnableChanged(Component& component) {
    if (batchDepth_ > 0 || !component.owner_->ActiveInHierarchy())
        return;
    if (component.enabled_) {
        CallAwake(component);
        CallEnable(component);
    } else {
        CallDisable(component);
    }
}

void World::Awaken(GameObject& object) {
    if (object.Alive() && object.ActiveInHierarchy())
        NotifyActivation(object, true);
}

// ----- objects -----

GameObject& World::CreateGameObject(std::string name, Scene* scene) {
    Scene* target = scene != nullptr ? scene : active_;
    if (target == nullptr)
        target = &CreateEmptyScene("Untitled");
    return target->CreateGameObject(std::move(name));
}

GameObject& World::Build(const ObjectDesc& desc, Scene& scene, GameObject* parent, Container* scope,
                         std::vector<GameObject*>& made, std::vector<PendingReference>& references) {
    GameObject& o = parent != nullptr ? parent->CreateChild(desc.name) : scene.CreateGameObject(desc.name);
    made.push_back(&o);
    o.SetTag(desc.tag);
    o.layer_ = desc.layer;
    o.transform_.SetLocalPosition(desc.position);
    o.transform_.SetLocalRotation(desc.rotation);
    o.transform_.SetLocalScale(desc.scale);
    if (!desc.active)
        o.SetActive(false);
    for (const ComponentDesc& cd : desc.components) {
        std::unique_ptr<Component> made_component = cd.type->create(scope);
        made_component->enabled_ = cd.enabled;
        Component& c = o.AddComponent(std::move(made_component));
        for (const auto& [key, value] : cd.fields.items()) {
            const auto* field = cd.type->FindField(key);
            if (field == nullptr)
                continue;  // checked when the data was read
            if (field->reference) {
                if (!value.is_null())
                    references.push_back({&c, field, &value, {}});
            } else {
                field->set(c, value);
            }
        }
        for (const OutsideReference& r : cd.outside) {
            const auto* field = cd.type->FindField(r.field);
            assert(field != nullptr && field->reference);
            references.push_back({&c, field, nullptr, r.target});
        }
    }
    for (const ObjectDesc& child : desc.children) Build(child, scene, &o, scope, made, references);
    return o;
}

void World::ResolveReferences(const ObjectDesc& desc, GameObject& root,
                              const std::vector<PendingReference>& references) {
    for (const PendingReference& r : references) {
        const auto& access = *r.field->reference;
        if (r.path == nullptr) {
            // A target destroyed since the copy was described leaves the field unset, like a
            // destroyed target reads in the original.
            if (Object* target = r.outside.Get())
                access.set(*r.component, target);
            continue;
        }
        const std::string path = r.path->at("ref").get<std::string>();
        std::string why;
        Object* target = root.Find(path);
        if (target == nullptr) {
            why = "no object at \"" + path + "\"";
        } else if (access.toComponent) {
            const std::string typeName = r.path->at("component").get<std::string>();
            const auto* type = registry_.Find(typeName);
            auto& object = static_cast<GameObject&>(*target);
            target = nullptr;
            for (size_t i = 0; type != nullptr && i < object.ComponentCount(); ++i) {
                Component& c = object.ComponentAt(i);
                if (c.Alive() && typeid(c) == type->type) {
                    target = &c;
                    break;
                }
            }
            if (target == nullptr)
                why = "\"" + path + "\" has no " + typeName;
        }
        if (target != nullptr && !access.set(*r.component, target))
            why = "\"" + path + "\" is not of the field's type";
        if (why.empty())
            continue;
        const std::string from = desc.source.empty() ? std::string() : " (" + desc.source + ")";
        Log::Error("Instantiate \"{0}\"{1}: reference {2}.{3} on \"{4}\": {5}; left unset", desc.name, from,
                   registry_.Find(*r.component)->name, r.field->name, PathInTree(root, r.component->Owner()),
                   why);
    }
}

GameObject& World::Instantiate(const ObjectDesc& desc, const InstantiateOptions& options) {
    Scene* scene = options.scene;
    if (scene == nullptr && options.parent != nullptr)
        scene = &options.parent->GetScene();
    if (scene == nullptr)
        scene = active_;
    if (scene == nullptr)
        scene = &CreateEmptyScene("Untitled");
    Container* scope = options.scope;
    if (scope == nullptr)
        scope = scene->Scope() != nullptr ? scene->Scope() : &appScope_;

    std::vector<GameObject*> made;
    made.reserve(desc.Count());
    std::vector<PendingReference> references;
    ++batchDepth_;
    GameObject* root = nullptr;
    try {
        root = &Build(desc, *scene, options.parent, scope, made, references);
        ResolveReferences(desc, *root, references);
    } catch (...) {
        --batchDepth_;
        // Nothing of a half-built tree was awoken, so it goes without callbacks.
        if (!made.empty())
            DestroyNow(*made.front());
        if (batchDepth_ == 0)
            CompactComponents();
        throw;
    }
    --batchDepth_;
    if (options.cloneName)
        root->name_ += "(Clone)";
    if (options.position)
        root->transform_.SetPosition(*options.position);
    if (options.rotation)
        root->transform_.SetRotation(*options.rotation);
    if (batchDepth_ == 0) {
        for (GameObject* o : made) Awaken(*o);
    }
    return *root;
}

GameObject& World::Instantiate(const GameObject& original, const InstantiateOptions& options) {
    std::vector<std::string> skipped;
    ObjectDesc desc = DescribeObject(original, registry_, &skipped);
    for (const auto& type : skipped) {
        Log::Error("Instantiate: component {0} of \"{1}\" is not registered and was not copied", type,
                   original.Name());
    }
    InstantiateOptions o = options;
    if (o.scene == nullptr && o.parent == nullptr)
        o.scene = &original.GetScene();
    return Instantiate(desc, o);
}

void World::Destroy(GameObject& object, float delay) {
    if (!object.Alive())
        return;
    pendingDestroy_.push_back({object.LifeToken(), &object, nullptr, clock_.Time() + delay});
}

void World::Destroy(Component& component, float delay) {
    if (!component.Alive())
        return;
    pendingDestroy_.push_back({component.LifeToken(), nullptr, &component, clock_.Time() + delay});
}

void World::NotifyDestroy(GameObject& object) {
    object.destroyPending_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.Alive() || c.destroyPending_)
            continue;
        CallDisable(c);
        c.destroyPending_ = true;
        if (c.awoken_)
            Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    for (size_t i = 0; i < object.children_.size(); ++i) NotifyDestroy(*object.children_[i]);
}

void World::DestroyNow(GameObject& object) {
    if (!object.Alive())
        return;
    EndTree(object);
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
}

void World::EndTree(GameObject& object) {
    NotifyDestroy(object);
    // End every life in the tree before memory goes, so handles read none from here on.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            if (c->Alive()) {
                Unregister(*c);
                tasks_.StopOwnedBy(c->Life());  // at once: a sleeping task would wait for its due time
                timers_.CancelAll(*c);
                c->EndLife();
            }
        }
        Untag(*o);
        o->EndLife();
        for (auto& child : o->children_) stack.push_back(child.get());
    }
}

// Linear in the number of objects: the roots leave the scene all at once, not one by one.
void World::DestroyRoots(Scene& scene) {
    // OnDestroy may make new roots in the scene; they go in the next round.
    for (int round = 0; round < 8 && !scene.roots_.empty(); ++round) {
        std::vector<std::unique_ptr<GameObject>> roots = std::move(scene.roots_);
        scene.roots_.clear();
        for (auto& root : roots) {
            if (root->Alive())
                EndTree(*root);
        }
    }
}

void World::DestroyNow(Component& component) {
    if (!component.Alive())
        return;
    if (!component.destroyPending_) {
        CallDisable(component);
        component.destroyPending_ = true;
        if (component.awoken_)
            Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    Unregister(component);
    tasks_.StopOwnedBy(component.Life());
    timers_.CancelAll(component);
    component.EndLife();
    auto& list = component.owner_->components_;
    std::erase_if(list, [&](const auto& p) { return p.get() == &component; });
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent() != nullptr) root = root->Parent();
    Scene& persistent = PersistentScene();
    if (&root->GetScene() == &persistent)
        return;
    std::unique_ptr<GameObject> owned = root->DetachFromOwner();
    persistent.roots_.push_back(std::move(owned));
    root->SetSceneRecursively(persistent);
}

constexpr std::string_view kUntagged = "Untagged";

void World::Retag(GameObject& object, std::string tag) {
    Untag(object);
    object.tag_ = std::move(tag);
    if (object.tag_ != kUntagged && object.Alive())
        tagged_[object.tag_].push_back(&object);
}

void World::Untag(GameObject& object) {
    if (object.tag_ == kUntagged)
        return;
    auto found = tagged_.find(object.tag_);
    if (found == tagged_.end())
        return;
    auto& list = found->second;
    auto it = std::find(list.begin(), list.end(), &object);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

// Scene order (load order, the persistent scene last), then the sibling index at each level.
std::vector<size_t> World::HierarchyPlace(const GameObject& object) const {
    std::vector<size_t> place;
    const GameObject* o = &object;
    for (; o->Parent() != nullptr; o = o->Parent()) {
        const auto& siblings = o->Parent()->children_;
        place.push_back(static_cast<size_t>(
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == o; }) -
            siblings.begin()));
    }
    const auto& roots = o->scene_->roots_;
    place.push_back(static_cast<size_t>(
        std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == o; }) -
        roots.begin()));
    size_t sceneOrder = scenes_.size();
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].get() == o->scene_)
            sceneOrder = i;
    }
    place.push_back(sceneOrder);
    std::reverse(place.begin(), place.end());
    return place;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    if (tag == kUntagged)
        return FindWithTagByWalking(tag);
    auto found = tagged_.find(tag);
    if (found == tagged_.end())
        return nullptr;
    GameObject* first = nullptr;
    std::vector<size_t> firstPlace;
    for (GameObject* o : found->second) {
        if (!o->Alive() || !o->ActiveInHierarchy())
            continue;
        if (first == nullptr) {
            first = o;
            continue;
        }
        if (firstPlace.empty())
            firstPlace = HierarchyPlace(*first);
        std::vector<size_t> place = HierarchyPlace(*o);
        if (place < firstPlace) {
            first = o;
            firstPlace = std::move(place);
        }
    }
    return first;
}

GameObject* World::FindWithTagByWalking(std::string_view tag) const {
    // A stack popped from the back: scenes pushed last to first, roots last to first.
    std::vector<const GameObject*> stack;
    auto pushScene = [&](const Scene& s) {
        for (size_t i = s.RootCount(); i > 0; --i) stack.push_back(&s.Root(i - 1));
    };
    if (persistent_)
        pushScene(*persistent_);
    for (size_t i = scenes_.size(); i > 0; --i) pushScene(*scenes_[i - 1]);
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->Alive() || !o->ActiveInHierarchy())
            continue;
        if (o->Tag() == tag)
            return const_cast<GameObject*>(o);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
        for (size_t i = o->ChildCount(); i > 0; --i) stack.push_back(&o->Child(i - 1));
    }
    return nullptr;
}

// ----- scenes -----

void World::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : builders_) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    builders_.emplace_back(std::move(name), std::move(builder));
}

bool World::HasScene(std::string_view name) const {
    return std::any_of(builders_.begin(), builders_.end(), [&](const auto& b) { return b.first == name; });
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not known", name);
        return;
    }
    if (mode == LoadSceneMode::Additive) {
        OpenScene(name);
    } else {
        pendingSingle_ = name;
    }
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>(name);
    if (!HasScene(name)) {
        Log::Error("Scene '{0}' couldn't be loaded because it is not known", name);
        op->progress_ = 1.0f;
        op->done_ = true;
        return op;
    }
    asyncQueue_.push_back(op);
    return op;
}

bool World::IsSceneLoaded(std::string_view name) const {
    return FindScene(name) != nullptr;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->Name() == name)
            return s.get();
    }
    return nullptr;
}

std::string World::ActiveSceneName() const {
    return active_ != nullptr ? active_->Name() : std::string();
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

Scene& World::PersistentScene() {
    if (!persistent_)
        persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    return *persistent_;
}

Scene& World::CreateEmptyScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    Scene& scene = *scenes_.back();
    if (active_ == nullptr)
        active_ = &scene;
    return scene;
}

Scene& World::OpenScene(const std::string& name) {
    Scene& scene = CreateEmptyScene(name);
    for (auto& [n, builder] : builders_) {
        if (n != name)
            continue;
        try {
            builder(scene);
        } catch (const std::exception& e) {
            Log::Error("Scene '{0}' failed to open: {1}", name, e.what());
        }
        break;
    }
    return scene;
}

void World::CloseScene(Scene& scene) {
    for (auto& m : modules_) m.module->SceneUnloading(scene);
    DestroyRoots(scene);
    scene.scope_.reset();
    if (active_ == &scene)
        active_ = nullptr;
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
    if (active_ == nullptr && !scenes_.empty())
        active_ = scenes_.front().get();
}

void World::OpenSingle(const std::string& name) {
    while (!scenes_.empty()) CloseScene(*scenes_.back());
    Scene& scene = OpenScene(name);
    active_ = &scene;
}

// ----- modules -----

void World::AttachModule(std::type_index type, std::unique_ptr<WorldModule> module) {
    WorldModule& ref = *module;
    modules_.push_back({type, std::move(module)});
    PhaseSlots slots;
    slots.slots_ = &phases_;
    ref.RegisterPhases(slots);
}

void World::RunModules(FramePhase phase) {
    auto& callbacks = phases_[static_cast<size_t>(phase)];
    // Indexed, over the callbacks there were: a callback may add a module.
    const size_t count = callbacks.size();
    for (size_t i = 0; i < count; ++i) callbacks[i](*this);
}

// ----- the frame -----

void World::Step(float deltaSeconds) {
    clock_.BeginFrame(deltaSeconds);
    RunModules(FramePhase::Input);
    RunModules(FramePhase::FrameStart);
    RunFixedSteps();
    TickScopes(false);
    RunStartAndUpdate();
    RunTimers();
    tasks_.RunPhase(TaskPhase::Frame);
    RunModules(FramePhase::Navigation);
    RunModules(FramePhase::Animation);
    RunModules(FramePhase::PostAnimation);
    TickScopes(true);
    RunLateUpdate();
    RunModules(FramePhase::Audio);
    RunModules(FramePhase::Render);
    RunModules(FramePhase::Overlay);
    tasks_.RunPhase(TaskPhase::EndOfFrame);
    RunDestruction();
    RunSceneChange();
}

void World::RunFixedSteps() {
    const double step = clock_.FixedDeltaTime();
    fixedAccumulator_ += clock_.DeltaTime();
    int steps = 0;
    while (fixedAccumulator_ + kTimeEpsilon >= step && steps < settings_.maxFixedStepsPerFrame) {
        clock_.BeginFixedStep();
        RunStarts();
        const size_t count = fixedUpdates_.Size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = fixedUpdates_.At(i);
            if (c == nullptr || !c->started_ || !c->IsActiveAndEnabled())
                continue;
            Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
        }
        RunModules(FramePhase::FixedUpdate);
        RunModules(FramePhase::PhysicsStep);
        RunModules(FramePhase::ContactDelivery);
        tasks_.RunPhase(TaskPhase::FixedStep);
        clock_.EndFixedStep();
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (fixedAccumulator_ >= step)
        fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
}

void World::TickScopes(bool late) {
    if (late) {
        appScope_.LateTick();
    } else {
        appScope_.Tick();
    }
    // Indexed: a hook may load a scene additively.
    for (size_t i = 0; i < scenes_.size(); ++i) {
        Container* scope = scenes_[i]->Scope();
        if (scope == nullptr)
            continue;
        if (late) {
            scope->LateTick();
        } else {
            scope->Tick();
        }
    }
}

// Those enabled before this point start, in creation order; those enabled by a Start wait for
// the next pass. No component is freed while this runs (only a failed build frees, and what it
// frees was never enabled).
void World::RunStarts() {
    if (startQueue_.Live() == 0)
        return;
    std::vector<Component*> due = startQueue_.TakeAll();
    SortByCreation(due);
    for (Component* c : due) {
        if (!c->Alive() || c->started_ || !c->IsActiveAndEnabled())
            continue;  // one enabled again later queues again
        c->started_ = true;
        if ((c->callbacks_ & kCallsStart) != 0)
            Guarded(*c, "Start", [&] { c->Start(); });
    }
}

void World::RunStartAndUpdate() {
    RunStarts();
    const size_t count = updates_.Size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updates_.At(i);
        if (c == nullptr || !c->started_ || !c->IsActiveAndEnabled())
            continue;
        Guarded(*c, "Update", [&] { c->Update(); });
    }
}

void World::RunTimers() {
    timers_.Run(clock_.Time(), [this](Component& component, const std::function<void()>& call) {
        Guarded(component, "Invoke", call);
    });
}

void World::RunLateUpdate() {
    const size_t count = lateUpdates_.Size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdates_.At(i);
        if (c == nullptr || !c->started_ || !c->IsActiveAndEnabled())
            continue;
        Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

void World::RunDestruction() {
    const double now = clock_.Time();
    // OnDestroy may ask for more destruction; what is due goes in the same pass, a few rounds deep.
    for (int round = 0; round < 8; ++round) {
        std::vector<PendingDestroy> due;
        auto split =
            std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                                  [&](const PendingDestroy& p) { return p.due > now + kTimeEpsilon; });
        due.assign(split, pendingDestroy_.end());
        pendingDestroy_.erase(split, pendingDestroy_.end());
        if (due.empty())
            break;
        for (const auto& p : due) {
            if (p.life.expired())
                continue;
            if (p.object != nullptr) {
                DestroyNow(*p.object);
            } else {
                DestroyNow(*p.component);
            }
        }
    }
    CompactComponents();
}

void World::RunSceneChange() {
    if (pendingSingle_) {
        const std::string name = *pendingSingle_;
        pendingSingle_.reset();
        OpenSingle(name);
    }
    if (!asyncQueue_.empty()) {
        auto op = asyncQueue_.front();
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
    CompactComponents();
}

}  // namespace engine
