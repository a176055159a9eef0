// Writes the reader's seed corpus into the folder given.

#include "engine/io/Files.h"
#include "fuzz/NrbfSeeds.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: NrbfSeedWriter <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    if (!engine::Files::CreateFolder(folder))
        return 1;
    for (const auto& [name, bytes] : fuzz::NrbfSeeds()) {
        if (auto written = engine::Files::WriteAllBytes(folder / name, bytes); !written) {
            std::fprintf(stderr, "%s\n", written.Error().message.c_str());
            return 1;
        }
    }
    return 0;
}
