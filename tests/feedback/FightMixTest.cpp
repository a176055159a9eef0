// What a player hears: the mixed output of the loopback device, for the music alone against the
// same clip at full volume, and for a short fight of real characters with the level music
// under it, written to "fight-mix.wav" in the build folder for anyone who wants to listen.

#include "SoundWorld.h"

#include "engine/audio/WavReader.h"
#include "tests/support/FightArena.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarnwell::feedback {
namespace {

// Root mean square of interleaved stereo samples, 0 to 1.
double Rms(const std::vector<std::int16_t>& mix) {
    double sum = 0.0;
    for (auto s : mix) sum += static_cast<double>(s) * s;
    return mix.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(mix.size())) / 32768.0;
}

// The mix of `frames` frames from the first one that is not silent.
std::vector<std::int16_t> Record(tarnwell_testing::SoundWorld& sound, int frames) {
    std::vector<std::int16_t> mix;
    for (int guard = 0; guard < 20 && Rms(sound.audio->LastRendered()) < 1e-4; ++guard) sound.Frames(1);
    for (int i = 0; i < frames; ++i) {
        mix.insert(mix.end(), sound.audio->LastRendered().begin(), sound.audio->LastRendered().end());
        sound.Frames(1);
    }
    return mix;
}

TEST(FightMixTest, MusicPlaysAtAFifthOfTheClipsOwnLevelAndLoopsPastItsEnd) {
    tarnwell_testing::SoundWorld sound;
    sound.driver->PlayAudioClip("LevelLoopA.AudioClip", true);
    const double music = Rms(Record(sound, 75));
    auto* source = sound.driver->MusicObject("LevelLoopA.AudioClip")->GetComponent<engine::AudioSource>();
    const auto clip = source->Clip();
    sound.driver->StopAudioClip("LevelLoopA.AudioClip");
    sound.Frames(2);

    auto& full = sound.world.CreateGameObject("Full").AddComponent<engine::AudioSource>();
    full.SetPlayOnAwake(false);
    full.SetClip(clip);
    full.SetLoop(true);
    full.Play();
    const double reference = Rms(Record(sound, 75));
    ASSERT_GT(reference, 0.05);
    EXPECT_NEAR(music / reference, SoundDriver::kMusicVolume, 0.01);

    // Past the clip's end the stream goes on from its start.
    while (sound.world.GetClock().Time() < clip->Length() + 3.0) sound.Frames(25);
    EXPECT_TRUE(full.IsPlaying());
    EXPECT_GT(sound.LastRms(), 0.05);
}

TEST(FightMixTest, AShortFightWithMusicStaysBelowClipping) {
    testing_io::TempFolder temp;
    tarnwell_testing::FightSettings settings;
    settings.enemies = 4;
    settings.enemyDistance = 8.0f;
    tarnwell_testing::FightArena arena(temp.Path(), settings);
    auto& audio =
        arena.world.AddModule(engine::AudioSystem::OpenLoopback(tarnwell_testing::SoundWorld::kFrequency));
    // The ears go with the player: placed sounds fade out ten metres from where they happen.
    arena.Player()->AddComponent<engine::AudioListener>();
    auto driver = arena.world.AppScope().Resolve<core::ISoundDriver>();
    driver->PlayAudioClip("LevelLoopA.AudioClip", true);

    std::vector<std::int16_t> mix;
    int soundObjects = 0;
    for (int frame = 0; frame < 200; ++frame) {  // four seconds
        arena.Step();
        mix.insert(mix.end(), audio.LastRendered().begin(), audio.LastRendered().end());
        soundObjects = std::max<int>(
            soundObjects, static_cast<int>(arena.world.FindObjectsOfType<core::SoundClip>().size()));
    }
    std::ofstream(std::string(TARNWELL_TEST_OUTPUT_DIR) + "/fight-mix.wav", std::ios::binary)
        << engine::WriteWav(engine::AudioClip("fight", 2, tarnwell_testing::SoundWorld::kFrequency, mix));

    EXPECT_GT(soundObjects, 3) << "shots, hits and steps sound";
    int peak = 0;
    std::size_t clipped = 0;
    for (auto s : mix) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        clipped += (s == 32767 || s == -32768) ? 1 : 0;
    }
    EXPECT_EQ(clipped, 0u);
    EXPECT_LT(peak, 32767);
    EXPECT_GT(Rms(mix), 0.01);
}

}  // namespace
}  // namespace tarnwell::feedback
