#pragma once
// Runs the solvers whose `autoUpdate` is on once per frame in the PostAnimation phase, in a fixed
// order: aim, limbs, look, then recoil (when not linked to an aim) and hit reactions. Recoil and
// hit reactions age with the frame even when something else applies them.

#include "engine/scene/WorldModule.h"

#include <vector>

namespace engine {

class IkSolver;
class AimIK;
class LimbIK;
class LookIK;
class RecoilIK;
class HitReactionIK;

class IkSystem final : public WorldModule {
public:
    void RegisterPhases(PhaseSlots& slots) override;
    /// The frame's pass with `deltaSeconds` (tests and benchmarks call it directly).
    void Solve(float deltaSeconds);

    // Called by the solvers.
    void Add(IkSolver& solver);
    void Remove(IkSolver& solver);

private:
    std::vector<AimIK*> aims_;
    std::vector<LimbIK*> limbs_;
    std::vector<LookIK*> looks_;
    std::vector<RecoilIK*> recoils_;
    std::vector<HitReactionIK*> hits_;
};

}  // namespace engine
