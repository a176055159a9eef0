/*
 * Checks the easing curves as plain functions, then tweens as they run inside a stepped world. The
 * fixture's tests start a tween on a transform or on the plain float `value`, let game time pass
 * with Advance, and compare what the tween wrote with numbers worked out by hand. Values expected
 * part of the way through use linear easing, so each is a simple share of the distance. The tween
 * handles are kept to see whether a tween is still playing, has ended or was killed.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
    // Read as the overshoot by the Back curves and as the amplitude by the Elastic ones. Rows that
    // leave it out pass the default overshoot.
    float parameter = kDefaultOvershoot;
};

TEST(EaseTest, CurvesGiveKnownValuesAndMeetTheirEnds) {
    // InOutQuad at 0.25 is 2 * 0.25² = 0.125, and at 0.75 it mirrors that to 1 - 0.125 = 0.875.
    // The elastic pair mirror each other too: InElastic at 0.5 is 1 - 1.015625 = -0.015625.
    const std::vector<EaseCase> cases = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutElastic, 0.5f, 1.015625f, 1.0f},
        {Ease::InElastic, 0.5f, -0.015625f, 1.0f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t, c.parameter), c.expected, 1e-4f);
    }
    // Walks the curves by number, so one declared after InOutBounce is not covered until this
    // bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
    }
}

TEST(EaseTest, OvershootAndAmplitudeParametersShapeTheCurves) {
    // A small overshoot swings less far past the end than the default one.
    float peakSmall = 0.0f, peakDefault = 0.0f;
    // Samples 101 points instead of solving for the peak, which is close enough to tell the two
    // overshoots apart.
    for (int i = 0; i <= 100; ++i) {
        peakSmall = std::max(peakSmall, Evaluate(Ease::OutBack, i / 100.0f, 0.1f));
        peakDefault = std::max(peakDefault, Evaluate(Ease::OutBack, i / 100.0f));
    }
    EXPECT_GT(peakSmall, 1.0f);
    EXPECT_LT(peakSmall, peakDefault);
    // Elastic amplitudes under 1 behave as 1.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, 0.3f, 0.1f), Evaluate(Ease::OutElastic, 0.3f, 1.0f));
}

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        tweens = &world.AddModule(std::make_unique<TweenSystem>());
        world.CreateEmptyScene("Main");
        object = &world.CreateGameObject("Target");
    }
    /// Steps the world until `seconds` of game time have passed since the last call.
    void Advance(float seconds) {
        // Rounds because 1/40 has no exact float form, and cutting off could lose a step. 0.125 s
        // gives 5 steps; times that are not multiples of 1/40 s go to the nearest step.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) world.Step(kStep);
    }
    static constexpr float kStep = 1.0f / 40.0f;

    World world;
    TweenSystem* tweens = nullptr;
    GameObject* object = nullptr;
    float value = 0.0f;

    // Reads and writes `value` through the fixture, so a tween can be watched without a component.
    // The tween is still tied to `object`.
    Tween ValueTween(float to, float duration) {
        return tweens->To<float>(
            object, [this] { return value; }, [this](const float& v) { value = v; }, to, duration);
    }
};

TEST_F(TweenTest, AScaleTweenReachesItsValuesOnTheFrameClockAndEnds) {
    Tween t = TweenScale(*tweens, object->GetTransform(), 3.0f, 1.0f);
    t.SetEase(Ease::Linear);
    Advance(0.25f);
    // The scale starts at 1 and has 2 to go: a quarter of the second gives 1 + 0.5 = 1.5, and
    // three quarters give 2.5.
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.5f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    Advance(0.5f);
    EXPECT_NEAR(object->GetTransform().LocalScale().y, 2.5f, 1e-4f);
    Advance(0.5f);
    // At 1.25 s the tween is past its end and must have landed on the target itself, hence the
    // exact comparison.
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(3.0f));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        float at;
        float expected;
    };
    // Each loop lasts 1 s. Yoyo at 1.25 s is a quarter of the way back, so 0.75. By 2.5 s both
    // loops are over: Yoyo rests at its start, Restart at its target.
    const std::vector<Case> cases = {
        {LoopType::Yoyo, 0.5f, 0.5f}, {LoopType::Yoyo, 1.25f, 0.75f},    {LoopType::Yoyo, 1.75f, 0.25f},
        {LoopType::Yoyo, 2.5f, 0.0f}, {LoopType::Restart, 1.25f, 0.25f}, {LoopType::Restart, 2.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The case before leaves `value` where it stopped, so it is put back to the start.
        value = 0.0f;
        Tween t = ValueTween(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, c.type);
        Advance(c.at);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        // Some cases stop before the second loop ends. Left alive, such a tween would go on
        // writing `value` during the next case.
        t.Kill();
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsPlaying) {
    Tween t = TweenScale(*tweens, object->GetTransform(), 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    t.SetEase(Ease::Linear);
    // 10.25 s is 20.5 loops of 0.5 s. Half-way through a loop the scale is 1.5 in either
    // direction; the tolerance is wider after 410 steps.
    Advance(10.25f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.5f, 1e-3f);
}

TEST_F(TweenTest, SequencesAppendJoinAndInsertOnOneTimeline) {
    Transform& tr = object->GetTransform();
    Tween seq = tweens->CreateSequence();
    // The timeline becomes: first move 0 to 1 s, scale 0 to 0.5 s (Join starts with the last
    // appended tween), relative move 1 to 2 s, `value` 0.5 to 1.5 s. The insert ends inside the
    // moves, so the whole lasts 2 s.
    seq.Append(TweenLocalMove(*tweens, tr, {1, 0, 0}, 1.0f).SetEase(Ease::Linear));
    seq.Join(TweenScale(*tweens, tr, 2.0f, 0.5f).SetEase(Ease::Linear));
    seq.Append(TweenLocalMove(*tweens, tr, {1, 0, 0}, 1.0f).SetRelative().SetEase(Ease::Linear));
    seq.Insert(0.5f, ValueTween(4.0f, 1.0f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    Advance(0.25f);
    EXPECT_NEAR(tr.LocalPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(tr.LocalScale().x, 1.5f, 1e-4f);
    // The inserted tween has not begun at 0.25 s. At 0.75 s it has run a quarter of its way to 4,
    // which gives 1.
    EXPECT_EQ(value, 0.0f);
    Advance(0.5f);
    EXPECT_NEAR(tr.LocalPosition().x, 0.75f, 1e-4f);
    EXPECT_NEAR(tr.LocalScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    Advance(0.75f);  // 1.5 s: the relative move starts from where the first one ended
    EXPECT_NEAR(tr.LocalPosition().x, 1.5f, 1e-4f);
    Advance(1.0f);
    EXPECT_NEAR(tr.LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(TweenTest, AYoyoSequenceRewindsItsChildren) {
    Transform& tr = object->GetTransform();
    Tween seq = tweens->CreateSequence();
    seq.Append(TweenLocalMove(*tweens, tr, {1, 0, 0}, 1.0f).SetEase(Ease::Linear));
    seq.Append(TweenLocalMove(*tweens, tr, {1, 2, 0}, 1.0f).SetEase(Ease::Linear));
    seq.SetLoops(2, LoopType::Yoyo);
    Advance(1.5f);
    EXPECT_NEAR(tr.LocalPosition().y, 1.0f, 1e-4f);
    Advance(2.0f);  // 3.5 s: half-way back through the first tween
    // Two seconds forward and 1.5 s back leave the timeline at 0.5 s. A y of 0 shows that the
    // second move was fully undone.
    EXPECT_NEAR(tr.LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(tr.LocalPosition().y, 0.0f, 1e-4f);
}

TEST_F(TweenTest, RelativeRotationKeepsWholeTurns) {
    Transform& tr = object->GetTransform();
    // 720 degrees is the same orientation as none, so blending between two end rotations would not
    // move at all. The angle itself must be tweened: 0.125 s of it is 90 degrees.
    TweenLocalRotate(*tweens, tr, {0, 0, 720}, 1.0f).SetRelative().SetEase(Ease::Linear);
    const std::vector<std::pair<float, float>> expected = {
        {0.125f, 90.0f}, {0.125f, 180.0f}, {0.125f, 270.0f}};
    for (const auto& [step, z] : expected) {
        Advance(step);
        const glm::vec3 up = tr.LocalRotation() * glm::vec3(1, 0, 0);
        // atan2 gives -180 to 180, so 270 arrives as -90; adding 360 and taking the remainder
        // brings it into 0 to 360.
        const float angle = std::fmod(glm::degrees(std::atan2(up.y, up.x)) + 360.0f, 360.0f);
        EXPECT_NEAR(angle, z, 0.01f);
    }
}

TEST_F(TweenTest, KillStopsInPlaceOrCompletes) {
    int completed = 0;
    Tween a = ValueTween(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Advance(0.5f);
    a.Kill();
    // A tween that was still running would reach 1.0 in this time.
    Advance(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(completed, 0);
    Tween b = ValueTween(2.0f, 1.0f).OnComplete([&] { ++completed; });
    Advance(0.25f);
    b.Kill(true);
    // Kill(true) jumps to the target from a quarter of the way and fires OnComplete once.
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completed, 1);
    b.Kill(true);  // an ended tween's handle does nothing
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ATweenDiesWithItsObject) {
    GameObject& doomed = world.CreateGameObject("Doomed");
    Tween t = TweenScale(*tweens, doomed.GetTransform(), 2.0f, 1.0f);
    int completed = 0;
    t.OnComplete([&] { ++completed; });
    Advance(0.25f);
    world.Destroy(doomed);
    // Long enough for the tween to have completed, had its object lived.
    Advance(1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(TweenTest, JumpsArcAndShakesSettleBack) {
    Transform& tr = object->GetTransform();
    TweenLocalJump(*tweens, tr, {2, 0, 0}, 1.0f, 1, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    // Half-way along, the single hop is at its full height of 1; at the end it is back on the
    // ground.
    EXPECT_NEAR(tr.LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(tr.LocalPosition().y, 1.0f, 1e-4f);
    Advance(0.5f);
    EXPECT_NEAR(tr.LocalPosition().y, 0.0f, 1e-4f);

    ShakeSettings shake;
    shake.strength = glm::vec3(0.5f);
    Tween s = ShakeScale(*tweens, tr, 0.5f, shake);
    float largest = 0.0f;
    // Steps by hand to catch the largest swing. 20 steps of 1/40 s are the shake's whole 0.5 s,
    // after which the scale must be back at 1.
    for (int i = 0; i < 20; ++i) {
        world.Step(kStep);
        largest = std::max(largest, glm::length(tr.LocalScale() - glm::vec3(1.0f)));
    }
    EXPECT_GT(largest, 0.1f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_NEAR(glm::length(tr.LocalScale() - glm::vec3(1.0f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
