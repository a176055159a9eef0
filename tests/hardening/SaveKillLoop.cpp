// Kills the game with SIGKILL at random moments of play, again and again, and checks after every
// kill that each save on disk is a whole file: the one before the kill, or a newer one, never a
// torn one. Run by hand from the source tree (not part of the test command):
//
//     build/dev/tests/hardening/SaveKillLoop [rounds (200)] [seed]
//
// Each round a child process plays the campaign level "Checkpoint" headless over one data folder
// kept across rounds, while the player picks up a coin every few frames (a forced write of the
// player save) and the statistics, the badges, the preferences, a chest and the level's progress
// are written as often as play would write them, or more. The parent kills it after a random
// delay, then reads every file with the game's own readers. The figures go to stdout.

#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IChestRepository.h"
#include "core/contracts/progress/IGameEventsRepository.h"
#include "core/contracts/progress/IPlayerStatisticsRepository.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "engine/io/Files.h"
#include "engine/io/PreferenceStore.h"
#include "engine/log/Log.h"
#include "progress/GameEventsRecord.h"
#include "progress/LevelProgressRecord.h"
#include "progress/PlayerAchievementRecord.h"
#include "progress/PlayerInventoryDataRecord.h"
#include "progress/PlayerStatisticsRecord.h"
#include "progress/SavedRecords.h"
#include "tests/hardening/PlayedLevel.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace tarnwell;

const engine::Guid kChest = engine::Guid::Parse("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b").value();
constexpr const char* kReadyFile = "kill-loop-ready";

// The child: plays until it is killed. Writes the ready file (outside the data folder) once the
// level has loaded, so that the parent knows how long a start takes.
[[noreturn]] void Play(const fs::path& data, const fs::path& ready) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    engine::Log::SetEnabled(false);
    hardening::PlayedLevel level(data, "Checkpoint", "Outskirts");
    if (!level.Open())
        std::_Exit(3);
    std::ofstream(ready) << "ready";
    auto preferences = level.World().AppScope().Resolve<engine::PreferenceStore>();
    for (long frame = 0;; ++frame) {
        level.Step();
        engine::Container* scope = level.Scope();
        if (scope == nullptr)
            continue;
        try {
            if (frame % 3 == 0)
                scope->Resolve<core::IPlayerInventoryRepository>()->UpdateCoins(1);
            if (frame % 7 == 0) {
                auto repository = scope->Resolve<core::IPlayerStatisticsRepository>();
                auto statistics = std::make_shared<core::PlayerStatistics>(*repository->GetStatistics());
                statistics->Points += 1;
                repository->SaveStatistics(statistics);
            }
            if (frame % 11 == 0) {
                preferences->SetInt("Rounds", preferences->GetInt("Rounds") + 1);
                (void)preferences->Save();
            }
            if (frame % 13 == 0)
                (void)scope->Resolve<core::IChestRepository>()->SaveChest(
                    core::Chest(kChest, "RandomMoneyLow.chest", core::DateTime::UtcNow(), 60));
            if (frame % 17 == 0)
                scope->Resolve<core::IGameEventsRepository>()->AddUIElementEffect(
                    "Store" + std::to_string(frame % 5), 1);
            if (frame % 19 == 0) {
                auto progress = std::make_shared<core::LevelProgress>();
                progress->Name = "Checkpoint";
                progress->lastCompletedOn = core::LevelProgress::DateText(core::DateTime::UtcNow());
                progress->starsAwarded = static_cast<std::int32_t>(frame % 3) + 1;
                scope->Resolve<core::IEventManager>()->TriggerEvent(
                    core::EventType::SaveLevelProgress,
                    std::make_shared<core::LevelProgressPayload>(progress));
            }
        } catch (const std::exception&) {
            // A write the game could not make; the kill loop looks at what is on disk.
        }
    }
}

// What the files say after a kill; `problems` lists every file that is not whole.
struct Reading {
    float money = -1;
    std::int32_t points = -1;
    std::int32_t rounds = -1;
    int files = 0;
    int leftovers = 0;
    std::vector<std::string> problems;
};

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    auto read = engine::Files::ReadAllBytes(file, engine::SaveStorage::kMaxFileBytes);
    return read ? read.Value() : std::vector<std::uint8_t>{};
}

Reading Inspect(const fs::path& data) {
    Reading reading;
    const auto fail = [&](const fs::path& file, const std::string& why) {
        reading.problems.push_back(file.string() + ": " + why);
    };
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path& file = entry.path();
        const std::string name = file.filename().string();
        const std::string relative = fs::relative(file, data).string();
        ++reading.files;
        if (name.starts_with('.') && name.ends_with(".partial")) {
            ++reading.leftovers;  // an unfinished write's own file, never read as a save
            continue;
        }
        const auto bytes = Bytes(file);
        if (relative.starts_with("damaged/")) {
            fail(file, "a save was set aside as damaged");
        } else if (name == "player.inventoryData") {
            auto save = progress::PlayerInventoryDataRecord().Read(bytes);
            if (!save)
                fail(file, save.Error().message);
            else
                reading.money = save.Value().Money;
        } else if (relative == "statistics/player.statistics") {
            auto statistics = progress::PlayerStatisticsRecord().Read(bytes);
            if (!statistics)
                fail(file, statistics.Error().message);
            else
                reading.points = statistics.Value().Points;
        } else if (name == "preferences.json") {
            const auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
            if (json.is_discarded() || !json.is_object())
                fail(file, "not a whole JSON object");
            else
                reading.rounds = json.value("Rounds", 0);
        } else if (name == "game.events") {
            if (auto read = progress::GameEventsRecord().Read(bytes); !read)
                fail(file, read.Error().message);
        } else if (relative.starts_with("chests/")) {
            if (auto read = progress::ChestRecord().Read(bytes); !read)
                fail(file, read.Error().message);
        } else if (relative.starts_with("rewards/")) {
            if (auto read = progress::RewardRecord().Read(bytes); !read)
                fail(file, read.Error().message);
        } else if (relative.starts_with("achievements/")) {
            if (auto read = progress::PlayerAchievementRecord().Read(bytes); !read)
                fail(file, read.Error().message);
        } else if (name.ends_with(".levelprogress")) {
            if (auto read = progress::DecodeLevelProgress(bytes); !read)
                fail(file, read.Error().message);
        } else if (!relative.starts_with("spritecache/")) {
            fail(file, "a file no save of the game writes");
        }
    }
    return reading;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::random_device{}();
    const fs::path root = fs::temp_directory_path() / ("tarnwell-kill-loop-" + std::to_string(::getpid()));
    const fs::path data = root / "data";
    const fs::path ready = root / kReadyFile;
    fs::create_directories(data);
    std::mt19937 random(seed);
    std::printf("kill loop: %d rounds, seed %u, data folder %s\n", rounds, seed, data.c_str());

    using Clock = std::chrono::steady_clock;
    double startSeconds = 0;  // how long the last start took, to place the kills around it
    Reading last;
    int failures = 0;
    int killedBeforeReady = 0;
    int grew = 0;
    int leftovers = 0;
    const auto began = Clock::now();
    for (int round = 0; round < rounds; ++round) {
        fs::remove(ready);
        const auto started = Clock::now();
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0)
            Play(data, ready);
        // Until the first start is measured, wait for it; after that, kills fall anywhere from
        // the start-up (saves are read and the first ones written) to 3 s into play.
        double delay = 0;
        if (startSeconds == 0) {
            while (!fs::exists(ready)) {
                int status = 0;
                if (::waitpid(child, &status, WNOHANG) == child) {
                    std::printf("the game ended before it played (status %d)\n", status);
                    return 1;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            startSeconds = std::chrono::duration<double>(Clock::now() - started).count();
            delay = std::uniform_real_distribution<double>(0.0, 3.0)(random);
        } else {
            delay = std::uniform_real_distribution<double>(0.0, startSeconds + 3.0)(random);
            delay -= std::chrono::duration<double>(Clock::now() - started).count();
        }
        if (delay > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        if (!fs::exists(ready))
            ++killedBeforeReady;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            std::printf("round %d: the game ended by itself (status %d)\n", round, status);
            return 1;
        }

        const Reading now = Inspect(data);
        leftovers += now.leftovers;
        bool ok = now.problems.empty();
        // Old or new: the balance, the points and the counter never go back.
        if (now.money < last.money || now.points < last.points || now.rounds < last.rounds ||
            now.money != std::floor(now.money))
            ok = false;
        if (now.money > last.money)
            ++grew;
        if (!ok) {
            ++failures;
            std::printf("round %d: FAILED (money %.0f -> %.0f, points %d -> %d)\n", round, last.money,
                        now.money, last.points, now.points);
            for (const auto& problem : now.problems) std::printf("  %s\n", problem.c_str());
        }
        last = now;
        if ((round + 1) % 20 == 0)
            std::printf("round %d: %d files, money %.0f, points %d, %d unfinished writes seen so far\n",
                        round + 1, now.files, now.money, now.points, leftovers);
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf(
        "kill loop: %d kills in %.0f s (a start takes %.1f s; %d kills fell during start-up), %d found a "
        "torn or lost save, the balance grew in %d rounds to %.0f, %d unfinished writes (temporary files) "
        "were left and swept by the next start\n",
        rounds, seconds, startSeconds, killedBeforeReady, failures, grew, last.money, leftovers);
    fs::remove_all(root);
    return failures == 0 ? 0 : 1;
}
