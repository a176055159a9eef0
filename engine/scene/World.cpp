/*
 * Runs the life of a scene's objects and components, from registration through their callbacks to
 * their end, and drives each frame through a fixed order of phases. Register files a component
 * under its exact type and under the update phases it asks for; activation gives it Awake and
 * OnEnable and queues it for Start, and the phase walks then call whatever is runnable. Destroy
 * only queues: lives end in RunDestruction, near the end of Step, and the component lists are
 * compacted where no phase is walking them. Component callbacks pass through Guarded, so a
 * standard exception costs one call and not the frame.
 */
#include "engine/scene/World.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectDesc.h"
#include "engine/scene/ObjectPlan.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
// Slack for times summed from frame deltas: an accumulator of 0.0199999 still counts as a full
// step of 0.02.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

World::World(WorldSettings settings)
    : settings_(settings),
      appScope_(std::make_unique<Container>(nullptr, "application")),
      registry_(std::make_unique<ComponentRegistry>()) {}

World::~World() {
    // Done in the body, while the members are still alive: ending objects reaches the timers,
    // tasks, tag index and component lists.
    scenes_.CloseAll();
}

// ----- callbacks -----

template <class F>
void World::Guarded(Component& component, const char* callback, F&& call) {
    // A standard exception is logged and the caller goes on with its next component. Anything
    // thrown that does not derive from std::exception passes through.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{0}.{1} on \"{2}\": {3}", TypeName(typeid(component)), callback, component.Owner().Name(),
                   e.what());
    }
}

// Over the entries there were when the walk began: components made meanwhile wait for the next
// one. Components live apart in memory, so the walk asks for a few ahead before it needs them.
template <class F>
void World::RunCallbacks(const ComponentList& list, const char* callback, F&& call) {
    constexpr size_t kAhead = 8;
    const size_t count = list.Size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            // The base's flags, and the first line of the type's own members.
            const char* ahead = reinterpret_cast<const char*>(list.At(i + kAhead));
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        Component* c = list.At(i);
        // A slot can be empty, and runnable_ is read when the turn comes, so a component torn down
        // by an earlier callback of the same walk is skipped.
        if (c == nullptr || !c->runnable_)
            continue;
        Guarded(*c, callback, [&] { call(*c); });
    }
}

void World::CallAwake(Component& c) {
    if (c.awoken_)
        return;
    // Set before the call, so Awake runs once even if it leads back here or throws. A component
    // whose Awake threw counts as awoken and still gets OnDestroy.
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
}

void World::CallEnable(Component& c) {
    if (c.enableNotified_ || !c.IsActiveAndEnabled())
        return;
    // Pairs each OnEnable with one OnDisable. It is set before the callback, so a component that
    // disables itself inside OnEnable is still seen as enabled by CallDisable and gets its
    // OnDisable.
    c.enableNotified_ = true;
    // Switched on, off and on again before its first Start, a component is still queued once.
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

// Needs a fully constructed component: typeid inside a base constructor would name the base, and
// the component would be filed under the wrong type. The serial rises with each call and is what
// creation order means elsewhere.
void World::Register(Component& component) {
    component.serial_ = nextSerial_++;
    ++componentCount_;
    component.typeList_ = TypeListOf(typeid(component));
    component.typeList_->Add(component);
    const std::uint8_t calls = component.callbacks_;
    if ((calls & kCallsFixedUpdate) != 0)
        fixedUpdates_.Add(component);
    if ((calls & kCallsUpdate) != 0)
        updates_.Add(component);
    if ((calls & kCallsLateUpdate) != 0)
        lateUpdates_.Add(component);
}

// By the type's address first: hashing a type index hashes its name, a cost on every new component.
ComponentList* World::TypeListOf(const std::type_info& type) {
    // One type can have several type_info objects, for instance across shared libraries. An
    // address not met before falls through to the lookup by type, which finds the same list, and
    // is then remembered.
    if (auto fast = typeListByAddress_.find(&type); fast != typeListByAddress_.end())
        return fast->second;
    auto found = typeListOf_.find(type);
    if (found == typeListOf_.end()) {
        // Held by unique_ptr, so the list pointers kept in components and in both maps stay valid
        // when typeLists_ grows.
        typeLists_.push_back(std::make_unique<ComponentList>(Component::kTypeSlot));
        found = typeListOf_.emplace(type, typeLists_.back().get()).first;
    }
    typeListByAddress_.emplace(&type, found->second);
    return found->second;
}

void World::Unregister(Component& component) {
    --componentCount_;
    component.typeList_->Remove(component);
    // Called without looking at callbacks_, so also for lists the component never joined.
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

// Finds the type lists whose members satisfy isA and keeps the answer per query, testing only what
// is new. With three lists, one of them empty, the first call tests two and leaves one in
// untested; after two more types appear, listsSeen moves from 3 to 5 and only those two and the
// leftover are looked at. One member speaks for its list because all members share the same exact
// type.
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
    // Serials are unique, so there are no ties and an unstable sort gives one definite order.
    std::sort(components.begin(), components.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
}

void World::NotifyActivation(GameObject& object, bool active) {
    // Nothing is called or remembered while a batch is open; Awaken gives the callbacks once the
    // depth is back to zero.
    if (batchDepth_ > 0)
        return;
    // Indexed: Awake may add components to the same object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // The component is held by pointer, so this reference survives components_ growing during
        // a callback.
        Component& c = *object.components_[i];
        if (!c.Alive() || c.destroyPending_)
            continue;
        if (active) {
            // Awake and OnEnable run together per component, so the first has had both before the
            // second has its Awake. A disabled component gets Awake alone, since CallEnable checks
            // again, which also covers an Awake that switches itself off.
            CallAwake(c);
            CallEnable(c);
        } else {
            CallDisable(c);
        }
    }
}

void World::EnableChanged(Component& component) {
    // On an inactive object the flag has no effect yet; NotifyActivation looks at it when the
    // object becomes active.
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
    Scene* target = scene != nullptr ? scene : ActiveScene();
    if (target == nullptr)
        target = &CreateEmptyScene("Untitled");
    return target->CreateGameObject(std::move(name));
}

GameObject& World::Instantiate(const ObjectDesc& desc, const InstantiateOptions& options) {
    // Compiles the description on each call; a caller that spawns the same object often can keep
    // the plan and use the overload below.
    return Instantiate(ObjectPlan::Compile(desc, *registry_), options);
}

GameObject& World::Instantiate(const ObjectPlan& plan, const InstantiateOptions& options) {
    return ObjectBuilder(*this).Build(plan, options);
}

GameObject& World::Instantiate(const GameObject& original, const InstantiateOptions& options) {
    return ObjectBuilder(*this).Copy(original, options);
}

void World::Destroy(GameObject& object, float delay) {
    if (!object.Alive())
        return;
    // Even with no delay the object lives on until RunDestruction. The life token lets that pass
    // recognise an entry whose object has ended meanwhile, so asking twice is harmless.
    pendingDestroy_.push_back({object.LifeToken(), &object, nullptr, clock_.Time() + delay});
}

void World::Destroy(Component& component, float delay) {
    if (!component.Alive())
        return;
    pendingDestroy_.push_back({component.LifeToken(), nullptr, &component, clock_.Time() + delay});
}

// Tells a whole tree, parents before children, that it is ending, while every object in it is
// still alive and in memory, so callbacks can still read one another. Walked by index because
// callbacks may add components or children.
void World::NotifyDestroy(GameObject& object) {
    object.destroyPending_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.Alive() || c.destroyPending_)
            continue;
        CallDisable(c);
        // Set between the two callbacks: OnDisable still runs as for a live component, while a
        // destruction asked for from OnDestroy gives no second OnDestroy. A component that never
        // had Awake gets none at all.
        c.destroyPending_ = true;
        c.runnable_ = false;
        if (c.awoken_)
            Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    for (size_t i = 0; i < object.children_.size(); ++i) NotifyDestroy(*object.children_[i]);
}

void World::DestroyNow(GameObject& object) {
    if (!object.Alive())
        return;
    EndTree(object);
    // Ownership ends with this scope, which frees the object and its children; the reference
    // passed in is dead once this returns.
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
}

void World::EndTree(GameObject& object) {
    NotifyDestroy(object);
    // End every life in the tree before memory goes, so handles read none from here on.
    std::vector<GameObject*> stack = std::move(endingBuffer_);
    // The buffer is moved out and handed back at the end, so its capacity is reused from one
    // destruction to the next.
    stack.clear();
    stack.push_back(&object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            if (c->Alive()) {
                // All of this comes before EndLife, because the tasks are looked up by the
                // component's life.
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
    endingBuffer_ = std::move(stack);
}

// Linear in the number of objects: the roots leave the scene all at once, not one by one.
void World::DestroyRoots(Scene& scene) {
    // OnDestroy may make new roots in the scene; they go in the next round.
    for (int round = 0; round < 8 && !scene.roots_.empty(); ++round) {
        // The moved-out roots stay in memory until the round ends, so a later root's OnDestroy can
        // still hold a pointer to an earlier one. The round limit stops an OnDestroy that keeps
        // making roots from looping forever.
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
    // Already set when NotifyDestroy has been here, in which case the callbacks were given and
    // only the removal is left.
    if (!component.destroyPending_) {
        CallDisable(component);
        component.destroyPending_ = true;
        component.runnable_ = false;
        if (component.awoken_)
            Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    Unregister(component);
    tasks_.StopOwnedBy(component.Life());
    timers_.CancelAll(component);
    component.EndLife();
    auto& list = component.owner_->components_;
    // Frees the component, so nothing may touch it after this; the others keep their order.
    std::erase_if(list, [&](const auto& p) { return p.get() == &component; });
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Only roots sit in a scene's own list, so the whole tree moves with the object.
    GameObject* root = &object;
    while (root->Parent() != nullptr) root = root->Parent();
    MoveGameObjectToScene(*root, PersistentScene());
}

void World::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    if (object.Parent() != nullptr)
        object.SetParent(nullptr, true);
    // Unparenting above has already made it a root, so within the same scene nothing is left to
    // move.
    if (&object.GetScene() == &scene)
        return;
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    GameObject::Append(scene.roots_, std::move(owned));
    object.SetSceneRecursively(scene);
}

constexpr std::string_view kUntagged = "Untagged";

void World::Retag(GameObject& object, std::string tag) {
    // Must come first: it finds the old entry through the old tag_. Untagged objects are not
    // indexed, and searches for them walk the scenes instead.
    Untag(object);
    object.tag_ = std::move(tag);
    if (object.tag_ == kUntagged || !object.Alive())
        return;
    auto& list = tagged_[object.tag_];
    object.tagSlot_ = static_cast<std::uint32_t>(list.size());
    list.push_back(&object);
}

void World::Untag(GameObject& object) {
    if (object.tag_ == kUntagged)
        return;
    auto found = tagged_.find(object.tag_);
    if (found == tagged_.end())
        return;
    auto& list = found->second;
    const size_t at = object.tagSlot_;
    if (at >= list.size() || list[at] != &object)
        return;  // a dead object's tag is taken out once
    // The last entry fills the gap: taking A out of [A, B, C] leaves [C, B], with C's tagSlot_ now
    // 0. The lists are therefore in no useful order, and the searches restore it with
    // PrecedesInHierarchy.
    list[at] = list.back();
    list[at]->tagSlot_ = static_cast<std::uint32_t>(at);
    list.pop_back();
}

namespace {
size_t Depth(const GameObject& o) {
    size_t depth = 0;
    for (const GameObject* p = o.Parent(); p != nullptr; p = p->Parent()) ++depth;
    return depth;
}
}  // namespace

// Scene order (load order, the persistent scene last), then depth-first order within a scene: an
// object comes before its children, and siblings in their order.
bool World::PrecedesInHierarchy(const GameObject& a, const GameObject& b) const {
    if (a.scene_ != b.scene_)
        return scenes_.OrderOf(*a.scene_) < scenes_.OrderOf(*b.scene_);
    const GameObject* x = &a;
    const GameObject* y = &b;
    size_t dx = Depth(a);
    size_t dy = Depth(b);
    // Lifts the deeper object until both are level, then both climb until they share a parent,
    // where sibling order decides. For Root/1/0 against Root/2 the first lifts to Root/1, and
    // index 1 comes before 2.
    for (; dx > dy; --dx) x = x->Parent();
    for (; dy > dx; --dy) y = y->Parent();
    // An ancestor comes before what it holds. An object compared with itself gives false, as
    // std::sort requires.
    if (x == y)
        return Depth(a) < Depth(b);  // one holds the other
    // Two roots of the same scene both have a null parent, so the climb ends there at the latest.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

GameObject* World::FindWithTag(std::string_view tag) const {
    if (tag == kUntagged)
        return FindWithTagByWalking(tag);
    auto found = tagged_.find(tag);
    if (found == tagged_.end())
        return nullptr;
    GameObject* first = nullptr;
    for (GameObject* o : found->second) {
        if (!o->Alive() || !o->ActiveInHierarchy())
            continue;
        // The tag list is unordered, so the whole of it is scanned for the earliest object; that
        // is cheaper than sorting for one result.
        if (first == nullptr || PrecedesInHierarchy(*o, *first))
            first = o;
    }
    return first;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    if (tag == kUntagged) {
        WalkActive([&](GameObject& o) {
            if (o.Tag() == tag)
                found.push_back(&o);
            return false;
        });
        // The walk already goes in hierarchy order, so no sort is needed here.
        return found;
    }
    if (auto list = tagged_.find(tag); list != tagged_.end()) {
        for (GameObject* o : list->second) {
            if (o->Alive() && o->ActiveInHierarchy())
                found.push_back(o);
        }
    }
    std::sort(found.begin(), found.end(),
              [this](const GameObject* a, const GameObject* b) { return PrecedesInHierarchy(*a, *b); });
    return found;
}

GameObject* World::FindWithTagByWalking(std::string_view tag) const {
    GameObject* first = nullptr;
    WalkActive([&](GameObject& o) {
        if (o.Tag() != tag)
            return false;
        first = &o;
        return true;
    });
    return first;
}

template <class Visit>
void World::WalkActive(Visit&& visit) const {
    // A stack popped from the back: scenes pushed last to first, roots last to first.
    std::vector<const GameObject*> stack;
    auto pushScene = [&](const Scene& s) {
        for (size_t i = s.RootCount(); i > 0; --i) stack.push_back(&s.Root(i - 1));
    };
    // Pushed first and so visited last, which matches the order PrecedesInHierarchy gives.
    if (const Scene* persistent = scenes_.PersistentIfMade())
        pushScene(*persistent);
    for (size_t i = scenes_.Count(); i > 0; --i) pushScene(scenes_.At(i - 1));
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        // Children are pushed only further down, so skipping an inactive object skips everything
        // below it.
        if (!o->Alive() || !o->ActiveInHierarchy())
            continue;
        if (visit(const_cast<GameObject&>(*o)))  // NOLINT(cppcoreguidelines-pro-type-const-cast)
            return;
        for (size_t i = o->ChildCount(); i > 0; --i) stack.push_back(&o->Child(i - 1));
    }
}

// ----- scenes -----

std::string World::ActiveSceneName() const {
    return ActiveScene() != nullptr ? ActiveScene()->Name() : std::string();
}

void World::SceneClosing(Scene& scene) {
    // Modules are told while the scene's objects still exist.
    for (auto& m : modules_) m.module->SceneUnloading(scene);
    DestroyRoots(scene);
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
    // The order of the calls below is what components can rely on: fixed steps come before Update,
    // and LateUpdate comes after navigation and animation, so it sees the poses of this frame.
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
    // Destruction and then scene change come last, so rendering and end-of-frame tasks still see
    // what was destroyed during the frame.
    RunDestruction();
    RunSceneChange();
}

void World::RunFixedSteps() {
    const double step = clock_.FixedDeltaTime();
    fixedAccumulator_ += clock_.DeltaTime();
    int steps = 0;
    // Frame time is paid out in whole steps and the rest carries over: with a step of 0.02, a
    // frame of 0.05 runs two steps and leaves 0.01.
    while (fixedAccumulator_ + kTimeEpsilon >= step && steps < settings_.maxFixedStepsPerFrame) {
        clock_.BeginFixedStep();
        // Before each step, so that a component enabled during the previous one gets Start ahead
        // of its first FixedUpdate.
        RunStarts();
        RunCallbacks(fixedUpdates_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        RunModules(FramePhase::FixedUpdate);
        RunModules(FramePhase::PhysicsStep);
        RunModules(FramePhase::ContactDelivery);
        tasks_.RunPhase(TaskPhase::FixedStep);
        clock_.EndFixedStep();
        fixedAccumulator_ -= step;
        ++steps;
    }
    // True only when the step limit ended the loop. The whole steps still owed are dropped and the
    // fraction kept, 0.07 becoming 0.01 at a step of 0.02, so a slow frame does not load the next
    // one with ever more steps.
    if (fixedAccumulator_ >= step)
        fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
}

void World::TickScopes(bool late) {
    if (late) {
        appScope_->LateTick();
    } else {
        appScope_->Tick();
    }
    // Indexed: a hook may load a scene additively.
    for (size_t i = 0; i < scenes_.Count(); ++i) {
        Container* scope = scenes_.At(i).Scope();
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
    std::vector<Component*> due = std::move(startingBuffer_);
    startQueue_.TakeAll(due);
    SortByCreation(due);
    for (Component* c : due) {
        // Checked again at its turn, because an earlier Start in this pass may have disabled or
        // destroyed it.
        if (!c->Alive() || c->started_ || !c->IsActiveAndEnabled())
            continue;  // one enabled again later queues again
        // Set before the call, so a Start that throws is not tried again. runnable_ is what the
        // phase walks test, so it is refreshed even for a component with no Start of its own.
        c->started_ = true;
        c->RefreshRunnable();
        if ((c->callbacks_ & kCallsStart) != 0)
            Guarded(*c, "Start", [&] { c->Start(); });
    }
    due.clear();
    startingBuffer_ = std::move(due);
}

void World::RunStartAndUpdate() {
    RunStarts();
    RunCallbacks(updates_, "Update", [](Component& c) { c.Update(); });
}

void World::RunTimers() {
    timers_.Run(clock_.Time(), [this](Component& component, const std::function<void()>& call) {
        // Each timed call is guarded by itself, so one that throws does not keep the others due
        // this frame from firing.
        Guarded(component, "Invoke", call);
    });
}

void World::RunLateUpdate() {
    RunCallbacks(lateUpdates_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void World::RunDestruction() {
    const double now = clock_.Time();
    // OnDestroy may ask for more destruction; what is due goes in the same pass, a few rounds deep.
    for (int round = 0; round < 8 && !pendingDestroy_.empty(); ++round) {
        // What is due moves out in order; the rest closes up in order.
        std::vector<PendingDestroy> due = std::move(dueBuffer_);
        due.clear();
        // Counts the entries that stay and is also the next slot to fill. From [A due, B later, C
        // due, D later], A and C move to due, B goes to slot 0 and D to slot 1, and the erase cuts
        // the list to two.
        size_t kept = 0;
        for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
            PendingDestroy& p = pendingDestroy_[i];
            if (p.due <= now + kTimeEpsilon)
                due.push_back(std::move(p));
            else if (kept++ != i)
                pendingDestroy_[kept - 1] = std::move(p);
        }
        pendingDestroy_.erase(pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(kept),
                              pendingDestroy_.end());
        // Nothing due means that only later entries are left, and another round would find the
        // same.
        const bool none = due.empty();
        for (const auto& p : due) {
            // Something earlier in this pass, such as its parent's destruction, may have ended it
            // already; the raw pointers may be read only while the life holds.
            if (p.life.expired())
                continue;
            if (p.object != nullptr) {
                DestroyNow(*p.object);
            } else {
                DestroyNow(*p.component);
            }
        }
        due.clear();
        dueBuffer_ = std::move(due);
        if (none)
            break;
    }
    CompactComponents();
}

void World::RunSceneChange() {
    scenes_.RunSceneChange();
    // Closing a scene ends components too, so their list slots are closed up again here.
    CompactComponents();
}

}  // namespace engine
