// The desktop program itself over a data folder in which every file is damaged: bytes that are no
// record, files cut short, a folder in each file's place. It reaches the main menu and ends
// cleanly, names each damaged file it meets and why, keeps each for a look instead of deleting
// it, and the run after starts clean, with nothing further moved.

#include "progress/ChestPayoutRecord.h"
#include "tests/game/FileDamage.h"
#include "tests/game/SaveKinds.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tarnwell::game::testing {
namespace {

// Enough for the sign-in, the intro's thumbnails of a cold cache and the menu's loading, at the
// off-screen driver's 60 frames a second.
constexpr int kFramesToTheMenu = 900;
constexpr int kFramesOfTheZones = 300;

struct ProgramRun {
    int exitCode = -1;
    std::string log;
};

// The program run as a player would start it, with `home` as its XDG_DATA_HOME and `options`
// after its own; its output goes to `home`/../<name>.log and comes back whole.
ProgramRun RunProgram(const fs::path& home, const std::string& name, std::vector<std::string> options) {
    std::vector<std::string> variables;
    for (char** each = environ; *each != nullptr; ++each) {
        const std::string_view variable = *each;
        if (!variable.starts_with("XDG_DATA_HOME=") && !variable.starts_with("SDL_VIDEODRIVER="))
            variables.emplace_back(variable);
    }
    variables.push_back("XDG_DATA_HOME=" + home.string());
    variables.push_back("SDL_VIDEODRIVER=offscreen");
    variables.push_back("MESA_SHADER_CACHE_DISABLE=true");
    variables.push_back("ALSOFT_DRIVERS=null");
    std::vector<char*> envp;
    for (std::string& each : variables) envp.push_back(each.data());
    envp.push_back(nullptr);
    std::string program = TARNWELL_PROGRAM;
    std::vector<char*> argv{program.data()};
    for (std::string& each : options) argv.push_back(each.data());
    argv.push_back(nullptr);

    const fs::path logFile = home.parent_path() / (name + ".log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    ProgramRun run;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.log = "could not start " + program;
        return run;
    }
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    std::ifstream in(logFile);
    run.log.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

// The start to the main menu, which reads the saves, the levels and the thumbnails. It must end
// cleanly on the menu; the answer is its log.
std::string ToTheMenu(const fs::path& home, const std::string& name) {
    const ProgramRun menu = RunProgram(home, name + "-menu", {"--frames", std::to_string(kFramesToTheMenu)});
    EXPECT_EQ(menu.exitCode, 0) << menu.log;
    EXPECT_NE(menu.log.find("Showing the scene MainMenu"), std::string::npos) << menu.log;
    return menu.log;
}

// What a player meets of the data folder: the start to the main menu, and the zones screen,
// which reads each campaign level's progress. The answer is both logs.
std::string Visit(const fs::path& home, const std::string& name) {
    const std::string menu = ToTheMenu(home, name);
    const ProgramRun zones = RunProgram(home, name + "-zones",
                                        {"--frames", std::to_string(kFramesOfTheZones), "--scene", "Zones"});
    EXPECT_EQ(zones.exitCode, 0) << zones.log;
    EXPECT_NE(zones.log.find("Showing the scene Zones"), std::string::npos) << zones.log;
    return menu + zones.log;
}

// The warnings and errors of a run, line by line.
std::vector<std::string> Complaints(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find("[warning]") != std::string::npos || line.find("[error]") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

// What a damaged entry holds, so that it is recognised wherever it was moved: a file its bytes,
// a folder the mark inside it.
using Fingerprint = std::string;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Damages `file`, marked with its name, and answers its fingerprint.
Fingerprint Damaged(Damage damage, const fs::path& file, const std::string& name) {
    Inflict(damage, file, ": " + name);
    return damage == Damage::Folder ? "folder : " + name : Bytes(file);
}

// Every damaged entry under `data` by its path relative to it, with what it holds.
std::map<std::string, Fingerprint> Entries(const fs::path& data) {
    std::map<std::string, Fingerprint> entries;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const std::string name = fs::relative(entry.path(), data).string();
        if (entry.is_regular_file() && !name.ends_with(kFolderMark))
            entries[name] = Bytes(entry.path());
        else if (entry.is_directory() && fs::is_regular_file(entry.path() / kFolderMark))
            entries[name] = "folder " + Bytes(entry.path() / kFolderMark);
    }
    return entries;
}

// Where each damaged entry's fingerprint is found.
std::map<Fingerprint, std::set<std::string>> Holders(const std::map<std::string, Fingerprint>& entries,
                                                     const std::map<std::string, Fingerprint>& damaged) {
    std::set<Fingerprint> fingerprints;
    for (const auto& [name, fingerprint] : damaged) fingerprints.insert(fingerprint);
    std::map<Fingerprint, std::set<std::string>> holders;
    for (const auto& [path, held] : entries) {
        if (fingerprints.contains(held))
            holders[held].insert(path);
    }
    return holders;
}

// The game's files, where they lie in the data folder, that the program passes over as they
// are: a folder among the files of a folder the game scans, which is no file of its own.
bool LeftAsItIs(const std::string& name, Damage damage) {
    if (damage != Damage::Folder)
        return false;
    for (const char* scanned : {"achievements/", "rewards/", "chests/", "chestpayouts/"}) {
        if (name.starts_with(scanned))
            return true;
    }
    return name.ends_with(".level");
}

class DamagedDataFolderTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDataFolderTest, TheProgramReachesTheMenuNamesAndKeepsEachFileAndTheNextRunIsClean) {
    const Damage damage = GetParam();
    testing_io::TempFolder temp;
    const fs::path home = temp.Path() / "home";
    const fs::path data = home / "tarnwell";

    // A folder as the game leaves it: a first run of the program, then one of each other file.
    ToTheMenu(home, "fresh");
    ASSERT_FALSE(HasFailure());
    {
        GameRun game(data);
        for (const SaveKind& each : kKinds) ASSERT_TRUE(each.write(game)) << each.name;
        const progress::StoredPayout payout{kChest, 10, 0, 160, 0, {}};
        ASSERT_TRUE(game.Get<engine::SaveStorage>()->Write(progress::ChestPayoutFile(kChest),
                                                           progress::ChestPayoutRecord(), payout));
    }
    // The progress of a level of the campaign, which the zones screen reads.
    fs::rename(data / "Docks.levelprogress", data / "Checkpoint.levelprogress");
    std::map<std::string, Fingerprint> damaged;
    for (const auto& [name, bytes] : Entries(data)) damaged[name] = Damaged(damage, data / name, name);
    for (const char* kind :
         {"player.inventoryData", "Checkpoint.levelprogress", "statistics/player.statistics",
          "achievements/First.achievement", "game.events", "preferences.json", "Mine.level"})
        ASSERT_TRUE(damaged.contains(kind)) << kind;
    ASSERT_GT(damaged.size(), 15u);

    const std::vector<std::string> complaints = Complaints(Visit(home, "first"));
    const auto after = Entries(data);
    for (const auto& [name, fingerprint] : damaged) {
        // Kept under a name that holds its own: files cut short may hold the same bytes.
        const std::string own = fs::path(name).filename().string();
        std::vector<std::string> at;
        for (const auto& [path, held] : after) {
            if (held == fingerprint && fs::path(path).filename().string().find(own) != std::string::npos)
                at.push_back(path);
        }
        if (LeftAsItIs(name, damage)) {
            EXPECT_EQ(at, std::vector<std::string>{name}) << name << " was touched";
            continue;
        }
        EXPECT_EQ(at.size(), 1u) << name << " is not kept, or kept twice";
        if (at.size() != 1)
            continue;
        EXPECT_NE(at[0], name) << name << " was not moved aside";
        const std::string path = (data / name).string();
        bool named = false;
        for (const std::string& line : complaints) {
            // The file, and after it why.
            const auto where = line.find(path);
            named = named ||
                    (where != std::string::npos && line.find(": ", where + path.size()) != std::string::npos);
        }
        EXPECT_TRUE(named) << "the log does not name " << path << " and why";
    }

    const std::vector<std::string> again = Complaints(Visit(home, "second"));
    EXPECT_EQ(Holders(Entries(data), damaged), Holders(after, damaged)) << "the second run moved a file";
    for (const std::string& line : again) {
        for (const auto& [name, fingerprint] : damaged)
            EXPECT_EQ(line.find((data / name).string()), std::string::npos) << "the second run: " << line;
    }
}

std::string DamageName(const ::testing::TestParamInfo<Damage>& info) {
    return kDamageNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedDataFolderTest,
                         ::testing::Values(Damage::Garbage, Damage::CutShort, Damage::Folder), DamageName);

}  // namespace
}  // namespace tarnwell::game::testing
