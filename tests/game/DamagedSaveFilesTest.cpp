// Every file the game keeps in its data folder, damaged in each way a disk or a crash can damage
// it: bytes that are no record, a file cut short, a folder in its place, a file it may not read.
// The next run starts over the game's own wiring, reads it, says which file and why, keeps it for
// a look instead of deleting it and goes on; every other file reads back whole, and the damaged
// kind is written anew and read back by the run after.

#include "engine/log/Log.h"
#include "tests/game/ChildProcess.h"
#include "tests/game/FileDamage.h"
#include "tests/game/SaveKinds.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace tarnwell::game::testing {
namespace {

bool Logged(const engine::LogCapture& log, const std::string& text) {
    for (const auto& line : log.Lines()) {
        if (line.level != engine::LogLevel::Info && line.text.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// The runs after the damage: the one that meets it and the one after the rewrite. Answers what
// went wrong, so that it may run in a child as well.
std::string TheNextRunsGoOn(const SaveKind& kind, Damage damage, const fs::path& data, const fs::path& file,
                            const fs::path& keptAs) {
    Faults faults;
    engine::LogCapture log;
    {
        GameRun second(data);
        for (const SaveKind& each : kKinds) {
            bool intact = false;
            try {
                intact = each.intact(second);
            } catch (const std::exception& e) {
                faults.Check(false, std::string(each.name) + " failed the run: " + e.what());
            }
            faults.Check(intact == (&each != &kind),
                         std::string(each.name) + (intact ? ": read" : ": not read"));
        }
        if (kind.scanned && damage == Damage::Folder) {
            faults.Check(fs::is_directory(file), "a folder is no file of the scan, and is left alone");
            return faults.Text();
        }
        faults.Check(Logged(log, file.string()), "the log does not name " + file.string());
        faults.Check(kind.write(second), std::string(kind.name) + ": not written anew");
        // Kept by the read, or by the first write after it (the preferences), never written over.
        faults.Check(fs::exists(keptAs), "not kept as " + keptAs.string());
    }
    GameRun third(data);
    for (const SaveKind& each : kKinds)
        faults.Check(each.intact(third), std::string(each.name) + ": not read after the rewrite");
    faults.Check(fs::exists(keptAs), "the damaged copy went");
    return faults.Text();
}

class DamagedSaveFilesTest : public ::testing::TestWithParam<std::tuple<int, Damage>> {};

TEST_P(DamagedSaveFilesTest, TheNextRunSaysWhichFileAndWhyKeepsItAndGoesOnWithNothingElseLost) {
    const auto [index, damage] = GetParam();
    const SaveKind& kind = kKinds[index];
    testing_io::TempFolder data;
    fs::path file;
    fs::path keptAs;
    {
        GameRun first(data.Path());
        for (const SaveKind& each : kKinds) ASSERT_TRUE(each.write(first)) << each.name;
        file = data.Path() / kind.path(first);
        keptAs = data.Path() / kind.keptAs(first);
    }
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    if (damage != Damage::NoPermission) {
        Inflict(damage, file);
        EXPECT_EQ(TheNextRunsGoOn(kind, damage, data.Path(), file, keptAs), "");
        return;
    }
    // Root reads any file: the runs then go to an unprivileged child, which owns the folder but
    // may not read the file.
    if (::geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(data.Path()))
            ASSERT_EQ(::lchown(entry.path().c_str(), kUnprivileged, kUnprivileged), 0);
        ASSERT_EQ(::chown(data.Path().c_str(), kUnprivileged, kUnprivileged), 0);
    }
    Inflict(damage, file);
    InChild([&] {
        if (!BecomeUnprivileged())
            return std::string("could not become the unprivileged user");
        return TheNextRunsGoOn(kind, damage, data.Path(), file, keptAs);
    });
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, Damage>>& info) {
    std::string name = std::string(kDamageNames[static_cast<int>(std::get<1>(info.param))]) + "_" +
                       kKinds[std::get<0>(info.param)].name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSaveFilesTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kKinds))),
                                            ::testing::Values(Damage::Garbage, Damage::CutShort,
                                                              Damage::Folder, Damage::NoPermission)),
                         CaseName);

}  // namespace
}  // namespace tarnwell::game::testing
