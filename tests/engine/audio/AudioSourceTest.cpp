/*
 * Steps a world frame by frame and judges audio sources by the peak level of the block that the
 * loopback system rendered for that step. The fixture sets up the system, a scene and one
 * listener, then MakeSource supplies a source with known clip and distance settings. Each test
 * changes the source, calls Step, and only then reads LastRendered or IsPlaying, because a step is
 * what moves sound and time on. The last test runs the same clock without a device, so it can
 * check timing alone.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Peak of one channel (0 left, 1 right) of interleaved stereo.
int Peak(const std::vector<std::int16_t>& stereo, int channel) {
    int peak = 0;
    // Starting at the channel's index and stepping by two stays on one side of the left/right
    // pairs. Each sample is widened to int before abs, so -32768 gives 32768 without overflow. An
    // empty block gives 0.
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2)
        peak = std::max(peak, std::abs(stereo[i]));
    return peak;
}

class AudioSourceTest : public ::testing::Test {
protected:
    engine::World world;
    // Borrowed: the module is moved into the world in SetUp, and this pointer is valid only as
    // long as the world lives.
    engine::AudioSystem* audio = nullptr;
    std::shared_ptr<const engine::AudioClip> clip =
        std::make_shared<engine::AudioClip>(engine::AudioClip::Tone("Tone", 440.0f, 0.5f, 22050, 0.5f));

    void SetUp() override {
        auto loopback = engine::AudioSystem::OpenLoopback(22050);
        // A fatal failure in SetUp keeps gtest from running the test body, so tests may use audio
        // without a null check.
        ASSERT_NE(loopback, nullptr);
        audio = &world.AddModule(std::move(loopback));
        world.CreateEmptyScene("Test");
        // The listener is never moved, so a speaker's x in the panning test is also its distance
        // from the ears.
        world.CreateGameObject("Ears").AddComponent<engine::AudioListener>();
    }

    engine::AudioSource& MakeSource(glm::vec3 position, float blend) {
        auto& object = world.CreateGameObject("Speaker");
        object.GetTransform().SetPosition(position);
        auto& source = object.AddComponent<engine::AudioSource>();
        // With play-on-awake off, a source sounds only from the test's own Play call, which keeps
        // the timings below exact.
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        source.SetSpatialBlend(blend);
        source.SetMaxDistance(10.0f);
        source.SetRolloffMode(engine::AudioRolloffMode::Linear);
        return source;
    }
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOfRenderedFramesThenStops) {
    engine::AudioSource& source = MakeSource({0, 0, 0}, 0.0f);
    source.Play();
    world.Step(0.1f);
    EXPECT_TRUE(source.IsPlaying());
    // 0.1 s at 22050 Hz is 2205 frames, each holding a left and a right sample, 4410 in all.
    EXPECT_EQ(audio->LastRendered().size(), 2u * 2205u);
    EXPECT_GT(Peak(audio->LastRendered(), 0), 8000);
    EXPECT_EQ(Peak(audio->LastRendered(), 0), Peak(audio->LastRendered(), 1));  // unplaced: centred
    // These four steps bring the total to 0.5 s, exactly the clip's length; the extra 0.02 s
    // carries it clearly past the end.
    for (int i = 0; i < 4; ++i) world.Step(0.1f);
    world.Step(0.02f);
    EXPECT_FALSE(source.IsPlaying());
    world.Step(0.1f);
    EXPECT_LT(Peak(audio->LastRendered(), 0), 8);  // silence, give or take the mixer's rounding
}

TEST_F(AudioSourceTest, APlacedSoundIsPannedAndFadesLinearlyToSilenceAtItsMaximumDistance) {
    // Linear roll-off between the minimum distance 1 and the maximum 10.
    const struct {
        // The gain is (10 - x) / (10 - 1), so x = 3 gives 7/9 and x = 8 gives 2/9. At x = 12 the
        // formula would go negative, and silence is expected instead.
        float x;
        float gain;
    } cases[] = {{1, 1.0f}, {3, 7.0f / 9}, {5, 5.0f / 9}, {8, 2.0f / 9}, {12, 0.0f}};
    for (const auto& c : cases) {
        engine::AudioSource& source = MakeSource({c.x, 0, 0}, 1.0f);
        source.Play();
        world.Step(0.05f);  // the device applies a new voice's settings from its second block on
        world.Step(0.05f);
        // The tone has amplitude 0.5, which is 16383 of 32767 at full gain; at x = 3 about 12742
        // is expected. The source lies on the positive x side, so the right channel carries it all
        // and the left stays near zero.
        EXPECT_NEAR(Peak(audio->LastRendered(), 1), 16383 * c.gain, 40) << "at x = " << c.x;
        EXPECT_LT(Peak(audio->LastRendered(), 0), 8) << "at x = " << c.x;
        // Each case adds another speaker to the same world, so the former one must stop or it
        // would be mixed into the next measurement.
        source.Stop();
    }
}

TEST_F(AudioSourceTest, APausedSoundIsSilentAndGoesOnFromWhereItWasHeld) {
    engine::AudioSource& source = MakeSource({0, 0, 0}, 0.0f);
    source.UnPause();  // nothing held: nothing changes
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    world.Step(0.2f);
    source.Pause();
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FALSE(source.IsPlaying());
    // One second in all, twice the clip's length: had the pause let time run, nothing would be
    // left to hear after UnPause.
    for (int i = 0; i < 5; ++i) world.Step(0.2f);  // longer than the clip
    EXPECT_LT(Peak(audio->LastRendered(), 0), 8);
    source.UnPause();
    world.Step(0.1f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(Peak(audio->LastRendered(), 0), 8000);
    world.Step(0.25f);  // the 0.3 s it had left are done
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AOneShotSoundsOverTheSourcesOwnClipAndEndsOnItsOwn) {
    engine::AudioSource& source = MakeSource({0, 0, 0}, 0.0f);
    // Looping keeps the 0.5 s clip sounding to the end of the test. Half volume leaves headroom:
    // about 8191 plus at most 16383 for the ping stays below the 16-bit limit, so the sum is not
    // clipped.
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.Play();
    world.Step(0.1f);
    const int alone = Peak(audio->LastRendered(), 0);
    source.PlayOneShot(
        std::make_shared<engine::AudioClip>(engine::AudioClip::Tone("Ping", 660.0f, 0.2f, 22050, 0.5f)));
    world.Step(0.1f);
    EXPECT_EQ(source.OneShotCount(), 1u);
    // Multiplying before dividing keeps the integer threshold accurate: 8191 * 13 / 10 is 10648.
    EXPECT_GT(Peak(audio->LastRendered(), 0), alone * 13 / 10);  // two tones add
    // The 0.2 s ping has already had 0.1 s, so three more steps take it well past its end.
    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_EQ(source.OneShotCount(), 0u);
    EXPECT_TRUE(source.IsPlaying());  // its own clip went on throughout
    EXPECT_NEAR(Peak(audio->LastRendered(), 0), alone, alone / 10);
}

TEST(AudioSourceSilentTest, WithoutADeviceASourceKeepsTimeAtItsPitch) {
    engine::World world;
    world.AddModule(engine::AudioSystem::Silent());
    world.CreateEmptyScene("Test");
    auto& source = world.CreateGameObject("Speaker").AddComponent<engine::AudioSource>();
    source.SetClip(std::make_shared<engine::AudioClip>(engine::AudioClip::Tone("Tone", 440.0f, 0.5f)));
    source.SetPitch(2.0f);
    source.Play();
    world.Step(0.2f);
    EXPECT_TRUE(source.IsPlaying());
    world.Step(0.1f);
    EXPECT_FALSE(source.IsPlaying());  // 0.3 s at pitch 2 covers the 0.5 s clip

    // Time held by a pause does not count towards the clip's length.
    source.SetPitch(1.0f);
    source.Play();
    // At pitch 1 the clip has 0.3 s behind it here and 0.4 s after the step that follows UnPause,
    // still short of 0.5 s. The last step makes 0.6 s. Counting the paused second would have ended
    // it too early.
    world.Step(0.3f);
    source.Pause();
    world.Step(1.0f);
    source.UnPause();
    world.Step(0.1f);
    EXPECT_TRUE(source.IsPlaying());
    world.Step(0.2f);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
