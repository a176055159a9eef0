// Plays a campaign level headless for a long time (30 minutes unless told) and reports the
// process's memory once a minute. Built in the sanitizer build, any memory error ends it with the
// sanitizer's report and a leak at the end fails it; memory must stay flat once the level has been
// played through a few times (the sanitizer's quarantine of freed memory fills during the first
// minutes). Run by hand from the source tree (not part of the test command):
//
//     ASAN_OPTIONS=log_path=asan build/dev/tests/hardening/LongPlay [minutes (30)] [level (Siege)]
//         [zone (Citadel)] 2> /dev/null
//
// The figures go to stdout; the game's warnings to stderr, a sanitizer's report to its log_path.

#include "engine/log/Log.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/hardening/PlayedLevel.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Resident memory in MiB, from the kernel's own figures.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 30.0;
    const std::string level = argc > 2 ? argv[2] : "Siege";
    const std::string zone = argc > 3 ? argv[3] : "Citadel";
    engine::Log::SetEnabled(false);
    testing_io::TempFolder data;
    std::vector<double> samples;
    long frames = 0;
    double gameSeconds = 0;
    int opened = 0, won = 0, lost = 0;
    {
        tarnwell::hardening::PlayedLevel play(data.Path(), level, zone);
        if (!play.Open()) {
            std::fprintf(stderr, "LongPlay: %s in %s did not load\n", level.c_str(), zone.c_str());
            return 1;
        }
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto nextSample = start;
        const auto end =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(minutes * 60));
        while (Clock::now() < end) {
            play.Step();
            ++frames;
            if (Clock::now() >= nextSample) {
                samples.push_back(ResidentMiB());
                std::printf("minute %zu: %.1f MiB resident, %ld frames, levels opened %d (won %d, lost %d)\n",
                            samples.size() - 1, samples.back(), frames, play.Opened(), play.Won(),
                            play.Lost());
                std::fflush(stdout);
                nextSample += std::chrono::minutes(1);
            }
        }
        gameSeconds = play.World().GetClock().Time();
        opened = play.Opened();
        won = play.Won();
        lost = play.Lost();
    }
    samples.push_back(ResidentMiB());
    // Flat: the last sample of play against the one a third of the way in.
    const std::size_t played = samples.size() - 1;
    const double early = samples[played / 3];
    const double late = samples[played - 1];
    std::printf(
        "LongPlay: %.1f minutes, %ld frames, %.0f s of game time, %s opened %d times (won %d, lost %d); "
        "resident %.1f MiB at minute %zu, %.1f MiB at the end of play (%+.1f%%), %.1f MiB after the world "
        "ended\n",
        minutes, frames, gameSeconds, level.c_str(), opened, won, lost, early, played / 3, late,
        100.0 * (late - early) / early, samples.back());
    return 0;
}
