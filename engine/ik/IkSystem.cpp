/*
 * Keeps one list per solver type and walks the lists in a fixed order after animation, so each
 * later solver works on the pose the earlier ones left. Solvers enter and leave through Add and
 * Remove as they are enabled and disabled.
 */
#include "engine/ik/IkSystem.h"

#include "engine/ik/IkSolvers.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
void AddTo(std::vector<T*>& list, IkSolver& solver) {
    // Only the list of the solver's own type accepts it, once. A new solver type needs its own
    // list in Add, Remove and Solve, or it is silently never run.
    if (auto* typed = dynamic_cast<T*>(&solver); typed != nullptr) {
        if (std::find(list.begin(), list.end(), typed) == list.end())
            list.push_back(typed);
    }
}

template <class T>
void RemoveFrom(std::vector<T*>& list, IkSolver& solver) {
    // Compares base addresses without a dynamic_cast, which would fail when called from ~IkSolver.
    std::erase_if(list, [&](T* s) { return static_cast<IkSolver*>(s) == &solver; });
}

template <class T>
void RunAuto(const std::vector<T*>& list) {
    for (T* s : list) {
        if (s->autoUpdate)
            s->UpdateSolver();
    }
}

}  // namespace

void IkSystem::RegisterPhases(PhaseSlots& slots) {
    slots.Add(FramePhase::PostAnimation, [this](World& world) { Solve(world.GetClock().DeltaTime()); });
}

void IkSystem::Add(IkSolver& solver) {
    AddTo(aims_, solver);
    AddTo(limbs_, solver);
    AddTo(looks_, solver);
    AddTo(recoils_, solver);
    AddTo(hits_, solver);
}

void IkSystem::Remove(IkSolver& solver) {
    RemoveFrom(aims_, solver);
    RemoveFrom(limbs_, solver);
    RemoveFrom(looks_, solver);
    RemoveFrom(recoils_, solver);
    RemoveFrom(hits_, solver);
}

void IkSystem::Solve(float deltaSeconds) {
    // Solvers run no game code, so the lists cannot change under these walks.
    for (RecoilIK* r : recoils_) r->Tick(deltaSeconds);
    for (HitReactionIK* h : hits_) h->Tick(deltaSeconds);
    RunAuto(aims_);
    RunAuto(limbs_);
    RunAuto(looks_);
    for (RecoilIK* r : recoils_) {
        // A linked recoil was already applied by its aim solver; applying it here too would double
        // the kick.
        if (r->autoUpdate && !r->Linked())
            r->Apply();
    }
    RunAuto(hits_);
}

}  // namespace engine
