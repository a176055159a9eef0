/*
 * Checks how a clip's name becomes a sound object in a world: made silent, started with Play, then
 * removed or parked. The fixture renders through a loopback device, so a test steps the world and
 * reads the loudest sample to learn whether anything was heard. AudioClipRepository answers at
 * once and its sounds remove themselves, while AddressedAudioClipRepository answers some steps
 * later and keeps a played sound for the next request of its clip. The last test writes its own
 * files to cover a clip that cannot be read.
 */
#include "core/assets/AudioRepositories.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavReader.h"
#include "engine/log/Log.h"
#include "tests/core/prefabs/PrefabWorld.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tarnwell::core {
namespace {

// Gives each test a world with one listener and an audio module whose output can be read back. The
// world owns the module, so the audio pointer is good only as long as the fixture. Names are
// looked up in the fixture's packaged assets.
class AudioLookupTest : public ::testing::Test {
protected:
    testing::PrefabWorld fixture;
    engine::AudioSystem* audio = nullptr;
    engine::LogCapture capture;

    void SetUp() override {
        // Several tests look for messages in the capture, so logging is switched on before
        // anything else.
        engine::Log::SetEnabled(true);
        auto loopback = engine::AudioSystem::OpenLoopback(22050);
        ASSERT_NE(loopback, nullptr);
        audio = &fixture.world.AddModule(std::move(loopback));
        fixture.world.CreateGameObject("Ears").AddComponent<engine::AudioListener>();
    }
    engine::World& World() { return fixture.world; }
    // Peak magnitude of the block rendered last, or 0 if it is empty. Each sample is widened to
    // int before abs, so that the lowest value of a narrower type still has a positive
    // counterpart.
    int LoudestSample() const {
        int peak = 0;
        for (auto s : audio->LastRendered()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
};

TEST_F(AudioLookupTest, ASoundObjectPlaysItsClipAndRemovesItselfAClipLengthAfterItEnds) {
    AudioClipRepository clips(*fixture.assets, World());
    SoundClip* sound = clips.GetSoundClip("Coin");
    ASSERT_NE(sound, nullptr);
    // The sound removes itself further down. The handle then turns false, where the raw pointer
    // would dangle.
    const engine::Handle<SoundClip> handle(sound);
    EXPECT_EQ(sound->Owner().Name(), "SoundClip:Coin");
    const float length = clips.GetAudioClip("Coin")->Length();
    EXPECT_NEAR(length, 0.25f, 1e-3);

    World().Step(0.02f);
    EXPECT_LT(LoudestSample(), 8);  // silent: it waits for Play
    sound->Play(1.0f);
    World().Step(0.02f);
    EXPECT_GT(LoudestSample(), 4000);
    // A negative value means the end has not been seen yet, so only the first time the source is
    // found stopped is kept.
    double ended = -1.0;
    // The time limit ends the loop even if the sound never goes away; the handle check below then
    // fails instead of the test hanging.
    while (handle && World().GetClock().Time() < 2.0) {
        if (ended < 0 && !handle->Owner().GetComponent<engine::AudioSource>()->IsPlaying())
            ended = World().GetClock().Time();
        World().Step(0.02f);
    }
    EXPECT_FALSE(handle);
    // Play was called at 0.02 and first rendered by the step to 0.04. With 0.25 s of clip the end
    // falls near 0.29, and the tolerance is a little more than one step because the state is read
    // once per step.
    EXPECT_NEAR(ended, 0.04 + length, 0.025);
    // The object outlives its sound by one more clip length: 0.29 + 0.25 puts its removal near
    // 0.54. Both times are rounded to steps, hence a tolerance of just over two of them.
    EXPECT_NEAR(World().GetClock().Time(), ended + length, 0.045);
}

TEST_F(AudioLookupTest, PlacementAndPitchFollowWhereAndHowTheSoundIsMade) {
    AudioClipRepository clips(*fixture.assets, World());
    engine::AudioSource* centred =
        clips.GetSoundClip("ButtonClick")->Owner().GetComponent<engine::AudioSource>();
    EXPECT_EQ(centred->SpatialBlend(), 0.0f);
    // Asking with a position is what makes the sound spatial: the blend is 1 here, against 0 for
    // the request without one.
    SoundClip* placed = clips.GetSoundClip("Explosion", glm::vec3(3, 0, 0));
    engine::AudioSource* source = placed->Owner().GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->SpatialBlend(), 1.0f);
    EXPECT_EQ(source->MaxDistance(), 10.0f);
    EXPECT_EQ(source->RolloffMode(), engine::AudioRolloffMode::Linear);
    EXPECT_EQ(source->DopplerLevel(), 0.0f);
    EXPECT_EQ(placed->Owner().GetTransform().Position(), glm::vec3(3, 0, 0));

    // At half speed a pitch of 1.0 comes out as 0.5, but 1.2 stays 1.2 and does not become 0.6. So
    // the plain pitch follows the time scale, while this other one is used as given.
    World().GetClock().SetTimeScale(0.5f);
    placed->Play(1.0f);
    EXPECT_EQ(source->Pitch(), 0.5f);
    placed->Play(1.2f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.2f);

    EXPECT_EQ(clips.GetSoundClip("coin"), nullptr);  // names are exact
    EXPECT_TRUE(capture.Contains("Could not find audio clip: coin"));
}

TEST_F(AudioLookupTest, ALoopingSoundStaysUntilStopped) {
    AudioClipRepository clips(*fixture.assets, World());
    SoundClip* sound = clips.GetSoundClip("ButtonClick");
    const engine::Handle<SoundClip> handle(sound);
    sound->SetLoop(true);
    sound->Play(1.0f);
    // Fifty steps of 0.02 run for one second; the sound must still exist and be audible after
    // them.
    for (int i = 0; i < 50; ++i) World().Step(0.02f);
    ASSERT_TRUE(handle);
    EXPECT_GT(LoudestSample(), 4000);
    handle->Stop();
    World().Step(0.02f);
    EXPECT_FALSE(handle);
}

TEST_F(AudioLookupTest, AddressedLookupsDeliverOnALaterFrame) {
    AddressedAudioClipRepository clips(*fixture.assets, World());
    auto none = clips.GetSoundClip("");
    EXPECT_TRUE(none.IsDone());
    EXPECT_FALSE(none.Result());

    auto coin = clips.GetSoundClip("Coin", glm::vec3(0, 0, 2));
    auto missing = clips.GetSoundClip("Nope");
    auto empty = clips.GetAudioClip("");
    EXPECT_FALSE(coin.IsDone());
    // Requests are answered while the world steps, and three steps must be enough for all that are
    // open here.
    for (int i = 0; i < 3; ++i) World().Step(0.02f);
    ASSERT_TRUE(coin.IsDone());
    ASSERT_TRUE(coin.Result());
    EXPECT_EQ(coin.Result()->Owner().Name(), "SoundClip:Coin");
    EXPECT_EQ(coin.Result()->Owner().GetComponent<engine::AudioSource>()->SpatialBlend(), 1.0f);
    ASSERT_TRUE(missing.IsDone());
    // A name that is not found finishes with an empty result and a log line, and reading the
    // result does not throw. An unreadable file behaves differently, as the last test shows.
    EXPECT_FALSE(missing.Result());
    EXPECT_TRUE(capture.Contains("Could not find audio clip: Nope"));
    EXPECT_TRUE(empty.IsDone());  // an empty key is looked up like any other
    EXPECT_TRUE(capture.Contains("Could not find audio clip: "));
}

// Footsteps and shots ask for the same few sounds many times a second: a sound that has played
// comes back for the next request of its clip, placed anew, and plays again; one still in use
// does not.
TEST_F(AudioLookupTest, AnAddressedSoundThatHasPlayedIsUsedAgainForItsClip) {
    AddressedAudioClipRepository clips(*fixture.assets, World());
    auto first = clips.GetSoundClip("Coin", glm::vec3(0, 0, 2));
    for (int i = 0; i < 3; ++i) World().Step(0.02f);
    ASSERT_TRUE(first.IsDone() && first.Result());
    const engine::Handle<SoundClip> played = first.Result();
    // The first sound was never played, so it still counts as in use and this request has to get
    // another object.
    auto busy = clips.GetSoundClip("Coin");
    for (int i = 0; i < 3; ++i) World().Step(0.02f);
    ASSERT_TRUE(busy.IsDone() && busy.Result());
    EXPECT_FALSE(busy.Result() == played);

    // Only playing to the end parks a sound: its object is switched off but not destroyed. The
    // loop therefore watches ActiveSelf as well as the handle.
    played->Play(1.0f);
    while (played && played->Owner().ActiveSelf() && World().GetClock().Time() < 2.0) World().Step(0.02f);
    ASSERT_TRUE(played) << "parked, not removed";
    EXPECT_FALSE(played->Owner().ActiveSelf());

    auto again = clips.GetSoundClip("Coin");
    for (int i = 0; i < 3; ++i) World().Step(0.02f);
    ASSERT_TRUE(again.IsDone());
    // Equal handles show that the parked object itself came back, not a new one of the same name.
    EXPECT_TRUE(again.Result() == played);
    EXPECT_TRUE(played->Owner().ActiveSelf());
    EXPECT_EQ(played->Owner().Name(), "SoundClip:Coin");
    // The object was first placed at (0, 0, 2), which made it spatial. Reuse without a position
    // has to undo that, or the old placement would stick.
    EXPECT_EQ(played->Owner().GetComponent<engine::AudioSource>()->SpatialBlend(),
              0.0f);  // at the origin now
    World().Step(0.02f);
    EXPECT_LT(LoudestSample(), 8);  // waits for Play again
    played->Play(1.0f);
    World().Step(0.02f);
    EXPECT_GT(LoudestSample(), 4000);
}

// The synchronous side of the addressed lookup serves only what it has read: before that it
// answers none at once, loading and logging nothing; after it, a sound object at the asked place,
// a parked one when a sound of the clip has played.
TEST_F(AudioLookupTest, ALoadedSoundClipIsServedAtOnceOnlyOnceItsClipHasBeenRead) {
    AddressedAudioClipRepository clips(*fixture.assets, World());
    // Taken before the calls, so that an unchanged count afterwards shows that a miss started no
    // background load.
    const std::size_t idle = World().Tasks().Count();
    EXPECT_EQ(clips.LoadedSoundClip("Coin", glm::vec3(0, 0, 2)), nullptr);
    EXPECT_EQ(clips.LoadedSoundClip("", glm::vec3(0.0f)), nullptr);
    EXPECT_EQ(World().Tasks().Count(), idle);
    EXPECT_FALSE(capture.ContainsPart("Could not find audio clip"));

    // The clip is read by this request; LoadedSoundClip can serve it only from then on.
    auto read = clips.GetSoundClip("Coin");
    for (int i = 0; i < 3; ++i) World().Step(0.02f);
    ASSERT_TRUE(read.IsDone() && read.Result());
    const engine::Handle<SoundClip> played = read.Result();
    SoundClip* now = clips.LoadedSoundClip("Coin", glm::vec3(0, 0, 2));
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now == played.Get()) << "the first is still in use";
    EXPECT_EQ(now->Owner().Name(), "SoundClip:Coin");
    EXPECT_EQ(now->Owner().GetTransform().Position(), glm::vec3(0, 0, 2));
    EXPECT_EQ(now->Owner().GetComponent<engine::AudioSource>()->SpatialBlend(), 1.0f);
    EXPECT_EQ(clips.LoadedSoundClip("coin", glm::vec3(0.0f)), nullptr);  // names are exact

    played->Play(1.0f);
    while (played && played->Owner().ActiveSelf() && World().GetClock().Time() < 2.0) World().Step(0.02f);
    ASSERT_TRUE(played) << "parked, not removed";
    // The second object has not played, so the parked one is the only one free. It is switched on
    // and moved to the new place within the call, without a step.
    EXPECT_EQ(clips.LoadedSoundClip("Coin", glm::vec3(1, 0, 0)), played.Get());
    EXPECT_TRUE(played->Owner().ActiveSelf());
    EXPECT_EQ(played->Owner().GetTransform().Position(), glm::vec3(1, 0, 0));
}

// A packaged file that is not a WAV is named with its reason: the folder lookup logs it and keeps
// the rest, and an addressed request for it fails instead of answering "not found".
TEST(AudioLookupFileTest, AClipThatIsNotAWavIsLoggedWithItsReasonAndFailsItsRequest) {
    // Declared first and so destroyed last, after the world and the store that read from it.
    testing_io::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "AudioClips");
    // Binary mode matters: on platforms that translate line endings, text mode could alter the
    // bytes of the WAV.
    std::ofstream(folder.Path() / "AudioClips/Good.wav", std::ios::binary)
        << engine::WriteWav(engine::AudioClip::Tone("Good", 440.0f, 0.05f, 8000));
    std::ofstream(folder.Path() / "AudioClips/Broken.wav", std::ios::binary) << "not a sound";
    testing::PrefabWorld fixture(folder.Path());
    // The capture and the logging have to be in place before the repository is made, because its
    // constructor already reports the broken file.
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);

    AudioClipRepository clips(*fixture.assets, fixture.world);
    EXPECT_TRUE(capture.Contains("AudioClips/Broken.wav: not a RIFF/WAVE file"));
    EXPECT_NE(clips.GetAudioClip("Good"), nullptr);

    const auto direct = LoadAudioClip(*fixture.assets, "Broken");
    ASSERT_FALSE(direct);
    // The error code separates a file that is there but cannot be read from one that does not
    // exist.
    EXPECT_EQ(direct.Error().code, engine::ErrorCode::Unreadable);
    EXPECT_EQ(LoadAudioClip(*fixture.assets, "Absent").Error().code, engine::ErrorCode::NotFound);

    AddressedAudioClipRepository addressed(*fixture.assets, fixture.world);
    auto broken = addressed.GetAudioClip("Broken");
    for (int i = 0; i < 3; ++i) fixture.world.Step(0.02f);
    ASSERT_TRUE(broken.IsDone());
    // The request is done but failed, so reading its result throws. A caller that only checks
    // IsDone would not notice.
    EXPECT_THROW((void)broken.Result(), std::runtime_error);
    EXPECT_FALSE(capture.Contains("Could not find audio clip: Broken"));

    // A clip is read once: the next request is served without its file.
    auto good = addressed.GetAudioClip("Good");
    for (int i = 0; i < 3; ++i) fixture.world.Step(0.02f);
    ASSERT_TRUE(good.IsDone() && good.Result() != nullptr);
    // With the file gone, only a clip kept in memory can answer. It was fetched as a bare clip and
    // is asked for as a sound next, so both kinds of request must share what has been read.
    std::filesystem::remove(folder.Path() / "AudioClips/Good.wav");
    auto cached = addressed.GetSoundClip("Good");
    for (int i = 0; i < 3; ++i) fixture.world.Step(0.02f);
    ASSERT_TRUE(cached.IsDone());
    EXPECT_TRUE(cached.Result());
}

}  // namespace
}  // namespace tarnwell::core
