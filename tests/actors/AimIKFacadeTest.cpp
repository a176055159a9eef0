// The aim rig facade on the packaged humanoid robot, against a twin that only plays its animation.

#include "actors/ActorComponents.h"
#include "actors/AimIKFacade.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/ObjectDesc.h"
#include "tests/support/RigWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace actors_test {
namespace {

using namespace tarnwell;

// Drives the aim facade on one robot and compares its pose with a twin that has the same solvers
// but no facade. The fixture hands the facade four solver references and steps once, so each test
// begins with the facade already started. Most tests then set an aim point, weight, target or aim
// transform through the facade, step the world where a solved pose is needed, and read the outcome
// from the solvers and bones. The last three bring other characters: one given its aim transform
// early, some lacking solvers, and one built from a template.
constexpr float kFrame = 1.0f / 30.0f;
constexpr const char* kHead = "Root/Hips/Spine_01/Spine_02/Spine_03/Neck/Head";

class AimIKFacadeTest : public ::testing::Test {
protected:
    // The references are filled in before the first step, because the facade starts within that
    // step and takes over the solvers it then knows. The aim solver is not among them: the facade
    // finds it on its own object.
    void SetUp() override {
        robot = &rig.Robot({0, 0, 0}, 0);
        // The twin differs from the robot only by 5 along x, an offset that world positions must
        // have removed before they are compared.
        twin = &rig.Robot({5, 0, 0}, 0);
        facade = &robot->AddComponent<actors::AimIKFacade>();
        facade->ik = robot->GetComponent<engine::LimbIK>();
        facade->look = robot->GetComponent<engine::LookIK>();
        facade->recoil = robot->GetComponent<engine::RecoilIK>();
        facade->hitReaction = robot->GetComponent<engine::HitReactionIK>();
        rig.world.Step(kFrame);
    }

    /// The left hand's place and turn in the right hand's space.
    struct Grip {
        glm::vec3 position;
        glm::quat rotation;
    };
    // Expressing the left hand in the right hand's space removes the character's own place and
    // turn, so the grips of robot and twin compare directly. The character needs a limb solver
    // with both hand bones, since all three are dereferenced here.
    static Grip GripOf(engine::GameObject& character) {
        auto* limbs = character.GetComponent<engine::LimbIK>();
        const engine::Transform& left = *limbs->LeftHandBone();
        const engine::Transform& right = *limbs->RightHandBone();
        return {glm::vec3(right.WorldToLocalMatrix() * glm::vec4(left.Position(), 1.0f)),
                glm::inverse(right.Rotation()) * left.Rotation()};
    }
    // The product is the turn that leads from a to b. Normalizing it keeps rounding in its length
    // out of the angle.
    static float Degrees(const glm::quat& a, const glm::quat& b) {
        return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
    }

    engine::testing::RigWorld rig;
    engine::GameObject* robot = nullptr;
    engine::GameObject* twin = nullptr;
    actors::AimIKFacade* facade = nullptr;
};

// Automatic updating is off because the facade runs the solvers itself. Weight zero with neither
// target nor linked recoil is the resting state that later tests change.
TEST_F(AimIKFacadeTest, StartTakesTheSolversOverAndDoesNotAim) {
    auto* aim = robot->GetComponent<engine::AimIK>();
    ASSERT_EQ(facade->Aim(), aim);
    EXPECT_FALSE(aim->AutoUpdate());
    EXPECT_FALSE(robot->GetComponent<engine::LimbIK>()->AutoUpdate());
    EXPECT_FALSE(robot->GetComponent<engine::LookIK>()->AutoUpdate());
    EXPECT_FLOAT_EQ(aim->IKPositionWeight(), 0.0f);
    EXPECT_EQ(aim->Target(), nullptr);
    EXPECT_EQ(aim->LinkedRecoil(), nullptr);
}

TEST_F(AimIKFacadeTest, AimingTurnsTheArmsWhileTheLeftHandKeepsItsAnimatedGrip) {
    // The point is given in the robot's own space, 1.4 up and 5 in front, so it stays ahead
    // wherever the robot stands.
    const glm::vec3 ahead = robot->GetTransform().TransformPoint({0.0f, 1.4f, 5.0f});
    facade->SetIKPosition(ahead);
    facade->SetIKPositionWeight(1);
    rig.world.Step(kFrame);

    auto* aim = robot->GetComponent<engine::AimIK>();
    engine::Transform& aimed = aim->AimTransform()->GetTransform();
    // The solver's axis is local to the aim transform, so it has to be rotated into world space
    // before it can be compared with a direction.
    const glm::vec3 pointing = aimed.Rotation() * aim->axis;
    // The look turns the spine last, which moves the aimed arm a little off the point.
    EXPECT_GT(glm::dot(glm::normalize(pointing), glm::normalize(ahead - aimed.Position())), 0.95f);
    const engine::Transform& head = robot->Find(kHead)->GetTransform();
    // The head is held to a tighter limit than the arm: a dot product of 0.99 allows about 8
    // degrees, 0.95 about 18.
    EXPECT_GT(glm::dot(head.Forward(), glm::normalize(ahead - head.Position())), 0.99f);
    EXPECT_EQ(robot->GetComponent<engine::LookIK>()->IKPosition(), ahead) << "the look shares the aim point";

    const Grip held = GripOf(*robot);
    const Grip animated = GripOf(*twin);
    // Robot and twin were made together and stepped together, so their animations are at the same
    // moment and a difference in grip comes from the solving.
    EXPECT_LT(glm::length(held.position - animated.position), 0.01f);
    EXPECT_LT(Degrees(held.rotation, animated.rotation), 1.0f);
    // The facade's stored relative rotation has to match the solved pose itself, hence a limit a
    // hundred times narrower than the one against the twin.
    EXPECT_LT(Degrees(held.rotation, facade->LeftHandRotationRelative()), 0.01f);
    // The right hand really moved: the grip was kept, not left alone.
    const glm::vec3 rightHere = robot->GetComponent<engine::LimbIK>()->RightHandBone()->Position();
    const glm::vec3 rightThere =
        twin->GetComponent<engine::LimbIK>()->RightHandBone()->Position() - glm::vec3(5, 0, 0);
    EXPECT_GT(glm::length(rightHere - rightThere), 0.05f);
}

TEST_F(AimIKFacadeTest, AtWeightZeroTheSolversStillRunEveryFrameAndHoldTheGrip) {
    int fullBodyPasses = 0;
    // The callback is added to the list rather than replacing it, so callbacks already there keep
    // running. It counts into a local, so the world may only be stepped while this test is
    // running.
    robot->GetComponent<engine::LimbIK>()->onPostUpdate.push_back([&] { ++fullBodyPasses; });
    facade->SetIKPosition(robot->GetTransform().TransformPoint({0, 1.4f, 5.0f}));
    facade->SetIKPositionWeight(0);
    for (int i = 0; i < 5; ++i) rig.world.Step(kFrame);
    // One pass for each of the five steps: weight zero removes the aim's influence but must not
    // skip the solve.
    EXPECT_EQ(fullBodyPasses, 5);
    const Grip held = GripOf(*robot);
    const Grip animated = GripOf(*twin);
    EXPECT_LT(glm::length(held.position - animated.position), 0.01f);
    EXPECT_LT(Degrees(held.rotation, animated.rotation), 1.0f);
}

TEST_F(AimIKFacadeTest, ATargetLinksTheRecoilNoneUnlinksItAndShotsStillKick) {
    auto* aim = robot->GetComponent<engine::AimIK>();
    auto* recoil = robot->GetComponent<engine::RecoilIK>();
    auto* look = robot->GetComponent<engine::LookIK>();
    engine::GameObject& target = rig.world.CreateGameObject("Target");
    // One call sets the target on both the aim and the look solver and links the recoil to the
    // aim.
    facade->SetTarget(&target);
    EXPECT_EQ(aim->Target(), &target);
    EXPECT_EQ(look->Target(), &target);
    EXPECT_EQ(aim->LinkedRecoil(), recoil);
    EXPECT_TRUE(recoil->Linked());
    facade->SetTarget(nullptr);
    EXPECT_EQ(aim->LinkedRecoil(), nullptr);
    EXPECT_FALSE(recoil->Linked());
    // The recoil was unlinked just before, so this shows that a kick does not depend on the link.
    facade->DoRecoil(2.0f);
    EXPECT_GT(recoil->CurrentDegrees(), 0.0f);

    engine::GameObject& muzzle = rig.world.CreateGameObject("Aim");
    // Kept for comparison, because setting an aim transform replaces the solver's axis and
    // clearing it has to bring this one back.
    const glm::vec3 boneAxis = aim->axis;
    facade->SetTransform(&muzzle);
    EXPECT_EQ(aim->AimTransform(), &muzzle);
    EXPECT_EQ(look->Target(), &muzzle);
    EXPECT_EQ(aim->axis, glm::vec3(0, 0, 1)) << "an aim point aims along its barrel";
    facade->SetTransform(nullptr);
    EXPECT_EQ(aim->axis, boneAxis);
    facade->SetTransform(&muzzle);

    auto* reaction = robot->GetComponent<engine::HitReactionIK>();
    EXPECT_FALSE(reaction->Active());
    // With a null first argument, the second and third are enough to start the reaction.
    facade->Hit(nullptr, {0, 0, -6}, robot->Find(kHead)->GetTransform().Position());
    EXPECT_TRUE(reaction->Active());

    facade->Disable();
    EXPECT_FALSE(aim->Enabled());
}

TEST_F(AimIKFacadeTest, AnItemsAimPointAimsAlongItsForwardAndNoneGoesBackToTheHand) {
    auto* aim = robot->GetComponent<engine::AimIK>();
    engine::GameObject* hand = aim->AimTransform();
    ASSERT_NE(hand, nullptr);
    const glm::vec3 handAxis = aim->axis;
    // A held item's aiming point: its forward is the barrel, across the hand's own aiming axis.
    engine::GameObject& muzzle = hand->CreateChild("Aim");
    // As a child of the hand the muzzle follows the arm, so turning the arm is what brings the
    // barrel onto the point.
    muzzle.GetTransform().SetLocalPosition({0.0f, -0.1f, 0.25f});
    // A precondition for the check below: a dot product under 0.1 puts the two axes at least 84
    // degrees apart. If the facade went on aiming with the hand's axis, the barrel would miss by
    // about that much and fail the 0.95 limit.
    ASSERT_LT(std::abs(glm::dot(muzzle.GetTransform().Forward(), hand->GetTransform().Rotation() * handAxis)),
              0.1f);
    // At 1.5 aside and 5 ahead the point lies about 17 degrees off centre, so an arm that merely
    // points forward does not meet it exactly.
    const glm::vec3 ahead = robot->GetTransform().TransformPoint({1.5f, 1.4f, 5.0f});
    facade->SetIKPosition(ahead);
    facade->SetIKPositionWeight(1);

    auto pointsAhead = [&](const engine::Transform& aimed, const glm::vec3& axis) {
        return glm::dot(glm::normalize(aimed.Rotation() * axis), glm::normalize(ahead - aimed.Position()));
    };
    facade->SetTransform(&muzzle);
    EXPECT_EQ(aim->axis, actors::AimIKFacade::kAimPointAxis);
    for (int i = 0; i < 3; ++i) rig.world.Step(kFrame);
    EXPECT_GT(pointsAhead(muzzle.GetTransform(), {0, 0, 1}), 0.95f) << "the barrel points at the aim point";

    // Null restores both the hand and its axis. Restoring one without the other would aim the hand
    // along the barrel's direction.
    facade->SetTransform(nullptr);
    EXPECT_EQ(aim->AimTransform(), hand);
    EXPECT_EQ(aim->axis, handAxis);
    for (int i = 0; i < 3; ++i) rig.world.Step(kFrame);
    EXPECT_GT(pointsAhead(hand->GetTransform(), handAxis), 0.95f) << "the bare hand aims with its own axis";
}

TEST_F(AimIKFacadeTest, AWeaponWieldedBeforeTheRigStartsIsAimedThroughAllTheSame) {
    engine::GameObject& fresh = rig.Robot({-5, 0, 0}, 0);
    auto& early = fresh.AddComponent<actors::AimIKFacade>();
    engine::GameObject& muzzle = fresh.CreateChild("Aim");
    // The aim transform is set before the aim solver has been taken over, so the facade must hold
    // on to it and apply it, with its axis, when it starts.
    early.SetTransform(&muzzle);  // in the frame the character was made, before its Start
    rig.world.Step(kFrame);
    auto* aim = fresh.GetComponent<engine::AimIK>();
    EXPECT_EQ(aim->AimTransform(), &muzzle);
    EXPECT_EQ(aim->axis, actors::AimIKFacade::kAimPointAxis);
    EXPECT_FALSE(aim->AutoUpdate()) << "started as usual";
}

TEST_F(AimIKFacadeTest, ACharacterWithoutSolversIgnoresEveryOperation) {
    engine::GameObject& plain = rig.world.CreateGameObject("Bystander");
    auto& bare = plain.AddComponent<actors::AimIKFacade>();
    // This step starts the facade with nothing to find. The calls after it must all be harmless,
    // as must the further step once it is disabled.
    rig.world.Step(kFrame);
    engine::GameObject& target = rig.world.CreateGameObject("Target");
    bare.SetTransform(&target);
    bare.SetTarget(&target);
    bare.SetIKPosition({1, 2, 3});
    bare.SetIKPositionWeight(1);
    bare.DoRecoil(3.0f);
    bare.Hit(nullptr, {1, 0, 0}, {0, 1, 0});
    bare.UpdateIk();
    bare.Disable();
    rig.world.Step(kFrame);
    EXPECT_EQ(bare.Aim(), nullptr);

    // Solvers set in the template but no aim solver on the object: still nothing at all, the
    // kick and the flinch included.
    auto* limbs = twin->GetComponent<engine::LimbIK>();
    auto* recoil = twin->GetComponent<engine::RecoilIK>();
    auto* reaction = twin->GetComponent<engine::HitReactionIK>();
    // The aim solver is removed a step before the facade is added, so the facade finds none when
    // it starts.
    twin->RemoveComponent(*twin->GetComponent<engine::AimIK>());
    rig.world.Step(kFrame);
    auto& partial = twin->AddComponent<actors::AimIKFacade>();
    partial.ik = limbs;
    partial.recoil = recoil;
    partial.hitReaction = reaction;
    rig.world.Step(kFrame);
    // Without an aim solver the facade must not take over the limbs: they go on updating
    // themselves and receive no callback from it.
    EXPECT_TRUE(limbs->AutoUpdate());
    EXPECT_TRUE(limbs->onPostUpdate.empty());
    partial.DoRecoil(3.0f);
    partial.Hit(nullptr, {0, 0, -6}, twin->Find(kHead)->GetTransform().Position());
    EXPECT_FLOAT_EQ(recoil->CurrentDegrees(), 0.0f);
    EXPECT_FALSE(reaction->Active());
}

TEST_F(AimIKFacadeTest, ATemplateSetsTheSolversByReference) {
    // Registration comes before parsing, which is given this registry and has to recognise the
    // added component type.
    actors::RegisterActorComponents(rig.world.Registry());
    std::ifstream file(engine::AssetStore::DefaultRoot() /
                       "Prefabs/Characters/HumanoidRobot.gameObject.prefab.json");
    nlohmann::json json = nlohmann::json::parse(file);
    json["components"].push_back({{"type", "AimIKFacade"},
                                  {"fields",
                                   {{"ik", {{"ref", ""}, {"component", "LimbIK"}}},
                                    {"look", {{"ref", ""}, {"component", "LookIK"}}},
                                    {"recoil", {{"ref", ""}, {"component", "RecoilIK"}}},
                                    {"hitReaction", {{"ref", ""}, {"component", "HitReactionIK"}}}}}});
    engine::ObjectDesc desc;
    engine::DescError error;
    ASSERT_TRUE(engine::ParseObjectDesc(json, rig.world.Registry(), "ArmedRobot.json", desc, error))
        << error.message;
    engine::GameObject& armed = rig.world.Instantiate(desc);
    auto* made = armed.GetComponent<actors::AimIKFacade>();
    ASSERT_NE(made, nullptr);
    // Comparing addresses with the new object's own components shows that the references lead to
    // this instance and not to another robot's solvers.
    EXPECT_EQ(made->ik.Get(), armed.GetComponent<engine::LimbIK>());
    EXPECT_EQ(made->look.Get(), armed.GetComponent<engine::LookIK>());
    EXPECT_EQ(made->recoil.Get(), armed.GetComponent<engine::RecoilIK>());
    EXPECT_EQ(made->hitReaction.Get(), armed.GetComponent<engine::HitReactionIK>());
    // The aim solver is not a template field. It is found when the facade starts, so a step is
    // needed before it can be checked.
    rig.world.Step(kFrame);
    EXPECT_EQ(made->Aim(), armed.GetComponent<engine::AimIK>());
}

}  // namespace
}  // namespace actors_test
