// Writes the readers' seed corpora: NrbfSeedWriter <folder> [<records folder> [<payouts folder>]].
// The first holds NrbfReaderFuzz's seeds, the second SaveRecordsFuzz's, the third ChestPayoutFuzz's.

#include "engine/io/Files.h"
#include "fuzz/ChestPayoutSeeds.h"
#include "fuzz/NrbfSeeds.h"
#include "fuzz/SaveRecordSeeds.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Seeds = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// Each pair's name becomes a file name inside the folder. The first write that fails ends the
// loop, and the files written before it stay in place.
bool WriteSeeds(const std::filesystem::path& folder, const Seeds& seeds) {
    if (!engine::Files::CreateFolder(folder))
        return false;
    for (const auto& [name, bytes] : seeds) {
        if (auto written = engine::Files::WriteAllBytes(folder / name, bytes); !written) {
            std::fprintf(stderr, "%s\n", written.Error().message.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program's own name, so 2 to 4 means one to three folders.
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: NrbfSeedWriter <folder> [<records folder> [<payouts folder>]]\n");
        return 2;
    }
    if (!WriteSeeds(argv[1], fuzz::NrbfSeeds()))
        return 1;
    // Folders are told apart by position alone: with argc 3 the record seeds are written and the
    // payout seeds skipped. Exit code 1 means a failed write, 2 a wrong call.
    if (argc >= 3 && !WriteSeeds(argv[2], fuzz::SaveRecordSeeds()))
        return 1;
    if (argc == 4 && !WriteSeeds(argv[3], fuzz::ChestPayoutSeeds()))
        return 1;
    return 0;
}
