// Every file the game keeps in its data folder, damaged in each way a disk or a crash can damage
// it: bytes that are no record, a file cut short, a folder in its place, a file it may not read.
// The next run starts over the game's own wiring, reads it, says which file and why, keeps it for
// a look instead of deleting it and goes on; every other file reads back whole, and the damaged
// kind is written anew and read back by the run after.

#include "engine/log/Log.h"
#include "tests/game/SaveKinds.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace tarnwell::game::testing {
namespace {

enum class Damage { Garbage, CutShort, Folder, NoPermission };
const char* const kDamageNames[] = {"Garbage", "CutShort", "Folder", "NoPermission"};

void Inflict(Damage damage, const fs::path& file) {
    switch (damage) {
        case Damage::Garbage:
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                << std::string("\0\1\2 no record here", 19);
            break;
        case Damage::CutShort:
            fs::resize_file(file, fs::file_size(file) / 2);
            break;
        case Damage::Folder:
            fs::remove(file);
            fs::create_directories(file / "inside");
            break;
        case Damage::NoPermission:
            fs::permissions(file, fs::perms::none);
            break;
    }
}

bool Logged(const engine::LogCapture& log, const std::string& text) {
    for (const auto& line : log.Lines()) {
        if (line.level != engine::LogLevel::Info && line.text.find(text) != std::string::npos)
            return true;
    }
    return false;
}

class DamagedSaveFilesTest : public ::testing::TestWithParam<std::tuple<int, Damage>> {};

TEST_P(DamagedSaveFilesTest, TheNextRunSaysWhichFileAndWhyKeepsItAndGoesOnWithNothingElseLost) {
    const auto [index, damage] = GetParam();
    const SaveKind& kind = kKinds[index];
    if (damage == Damage::NoPermission && ::geteuid() == 0)
        GTEST_SKIP() << "as root every file is readable; a folder in its place stands for it";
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
    Inflict(damage, file);
    const bool passedOver = kind.scanned && damage == Damage::Folder;

    engine::LogCapture log;
    {
        GameRun second(data.Path());
        for (const SaveKind& each : kKinds) {
            bool intact = false;
            try {
                intact = each.intact(second);
            } catch (const std::exception& e) {
                ADD_FAILURE() << each.name << " failed the run: " << e.what();
            }
            EXPECT_EQ(intact, &each != &kind) << each.name;
        }
        if (passedOver) {
            EXPECT_TRUE(fs::is_directory(file)) << "a folder is no file of the scan; left alone";
            return;
        }
        EXPECT_TRUE(Logged(log, file.string())) << "the log does not name " << file;
        EXPECT_TRUE(kind.write(second)) << kind.name;
        // Kept by the read, or by the first write after it (the preferences), never written over.
        EXPECT_TRUE(fs::exists(keptAs)) << "not kept as " << keptAs;
    }
    GameRun third(data.Path());
    for (const SaveKind& each : kKinds) EXPECT_TRUE(each.intact(third)) << each.name << " after the rewrite";
    EXPECT_TRUE(fs::exists(keptAs)) << "the damaged copy went";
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
