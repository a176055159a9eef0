#pragma once
// The ways a disk or a crash damages a save file, inflicted on a file of a test's data folder.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tarnwell::game::testing {

enum class Damage { Garbage, CutShort, Folder, NoPermission };
inline const char* const kDamageNames[] = {"Garbage", "CutShort", "Folder", "NoPermission"};

/// Where a folder put in a file's place holds its `mark`.
inline constexpr const char* kFolderMark = "inside/mark";

/// Damages `file`: bytes that are no record, followed by `mark`; the first half of it; a folder
/// in its place, holding `mark` in kFolderMark when there is one; or no permission to read it.
inline void Inflict(Damage damage, const std::filesystem::path& file, std::string_view mark = {}) {
    namespace fs = std::filesystem;
    using namespace std::string_literals;
    switch (damage) {
        case Damage::Garbage:
            std::ofstream(file, std::ios::binary | std::ios::trunc) << "\0\1\2 no record here"s << mark;
            break;
        case Damage::CutShort:
            fs::resize_file(file, fs::file_size(file) / 2);
            break;
        case Damage::Folder:
            fs::remove(file);
            fs::create_directories(file / "inside");
            if (!mark.empty())
                std::ofstream(file / kFolderMark) << mark;
            break;
        case Damage::NoPermission:
            fs::permissions(file, fs::perms::none);
            break;
    }
}

}  // namespace tarnwell::game::testing
