// Feeds arbitrary bytes to the preference store as its file. A file it cannot read leaves it empty
// and is kept aside by the next save; what it writes must read back without a warning. Anything
// else (a crash, a sanitizer report, a hang, a huge allocation) is a finding.

#include "engine/io/PreferenceStore.h"
#include "engine/log/Log.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One folder for the whole run, emptied before each input.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarnwell-preference-fuzz-" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    const std::filesystem::path file = Folder() / "preferences.json";
    // Written plainly: the store's own write flushes to the disk, which would halve the runs.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::PreferenceStore store(file);
    store.SetInt("Fuzz", 1);
    if (!store.Save())
        std::abort();
    engine::LogCapture log;
    const engine::PreferenceStore again(file);
    if (log.ContainsPart("unreadable") || again.GetInt("Fuzz") != 1)
        std::abort();
    return 0;
}
