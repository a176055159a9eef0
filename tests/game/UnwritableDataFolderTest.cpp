// A disk that fills while the game saves (a small file-size limit) and a data folder that became
// read-only: every save of the run fails with a message, the saves of the run before stay byte for
// byte, the game goes on, and once the disk has room again the changes the run kept are saved.
//
// Each runs in a child process: the limit and the lowered user are the child's alone. As root
// a read-only folder is still writable, so the child then runs as the unprivileged user 65534.

#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "engine/log/Log.h"
#include "tests/game/ChildProcess.h"
#include "tests/game/SaveKinds.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace tarnwell::game::testing {
namespace {

// Writes every kind anew while `block` keeps any file from being written: each write the game
// tries fails and says why, the files stay those of the run before, and the run goes on. Then
// `unblock`: the next save writes what the run kept in memory.
std::string SavesFailAndTheGameGoesOn(const fs::path& data, const std::function<void()>& block,
                                      const std::function<void()>& unblock, const std::string& reason) {
    // The kinds whose save answers with its failure; the others throw it, log it, or (an award or
    // reward already saved) have nothing to write.
    const std::set<std::string> answering = {"chest", "preferences", "level file"};
    Faults faults;
    const auto before = FilesUnder(data);
    {
        GameRun run(data);
        engine::LogCapture log;
        block();
        std::string thrown;
        for (const SaveKind& kind : kKinds) {
            try {
                const bool saved = kind.write(run);
                faults.Check(!saved || !answering.contains(kind.name),
                             std::string(kind.name) + ": reported as saved");
            } catch (const std::exception& e) {
                thrown += std::string(kind.name) + ": " + e.what() + "\n";
            }
        }
        run.Seconds(4);  // the periodic writes are tried, fail and say so
        faults.Check(
            thrown.find("player save: ") != std::string::npos && thrown.find(reason) != std::string::npos,
            "the player save's failure did not reach its caller with the reason: " + thrown);
        std::size_t reported = 0;
        for (const auto& line : log.Lines()) reported += line.text.find(reason) != std::string::npos ? 1 : 0;
        faults.Check(reported >= 3, "the failures were not logged with their reason");
        faults.Check(FilesUnder(data) == before, "a file of the run before changed");
        // The game goes on with the change in memory.
        faults.Check(run.Get<core::IPlayerInventoryRepository>()->GetPlayerInventoryData()->Money == 100,
                     "the run lost its change in memory");
        unblock();
        run.Get<core::IPlayerInventoryRepository>()->UpdateCoins(1);
    }
    GameRun next(data);
    faults.Check(next.Get<core::IPlayerInventoryRepository>()->GetPlayerInventoryData()->Money == 101,
                 "the change kept in memory was not saved once the disk had room");
    for (const SaveKind& kind : kKinds) {
        if (std::string(kind.name) != "player save")
            faults.Check(kind.intact(next), std::string(kind.name) + ": not as the run before left it");
    }
    return faults.Text();
}

class UnwritableDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameRun first(data.Path());
        for (const SaveKind& kind : kKinds) ASSERT_TRUE(kind.write(first)) << kind.name;
    }
    testing_io::TempFolder data;
};

TEST_F(UnwritableDataFolderTest, AFullDiskFailsEverySaveWithAMessageKeepsThePreviousSavesAndTheGameGoesOn) {
    InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);  // as the program does: a failed write, not a killed game
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        const auto setLimit = [&](rlim_t bytes) {
            limit.rlim_cur = bytes;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
        return SavesFailAndTheGameGoesOn(
            data.Path(), [&] { setLimit(8); } /* no save is that small */, [&] { setLimit(unlimited); },
            "File too large");
    });
}

TEST_F(UnwritableDataFolderTest,
       AReadOnlyDataFolderFailsEverySaveWithAMessageKeepsThePreviousSavesAndTheGameGoesOn) {
    // The folder becomes the unprivileged user's, so that the lowered child may close and open it.
    const bool root = ::geteuid() == 0;
    for (const auto& entry : fs::recursive_directory_iterator(data.Path())) {
        if (root)
            ASSERT_EQ(::lchown(entry.path().c_str(), kUnprivileged, kUnprivileged), 0);
    }
    if (root)
        ASSERT_EQ(::chown(data.Path().c_str(), kUnprivileged, kUnprivileged), 0);
    const auto setWritable = [&](bool writable) {
        const fs::perms mode = writable ? fs::perms(0755) : fs::perms(0555);
        fs::permissions(data.Path(), mode);
        for (const auto& entry : fs::recursive_directory_iterator(data.Path())) {
            if (entry.is_directory())
                fs::permissions(entry.path(), mode);
        }
    };
    InChild([&] {
        if (!BecomeUnprivileged())
            return std::string("could not become the unprivileged user");
        return SavesFailAndTheGameGoesOn(
            data.Path(), [&] { setWritable(false); }, [&] { setWritable(true); }, "Permission denied");
    });
}

}  // namespace
}  // namespace tarnwell::game::testing
