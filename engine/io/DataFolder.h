#pragma once
// The application's private data folder: every save, level file and preference lives below it.

#include <filesystem>

namespace engine {

class DataFolder {
public:
    /// A data folder at a path the caller chose (tests use a temporary folder). Not created here.
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

    /// The desktop's per-user folder: $XDG_DATA_HOME/tarnwell, else ~/.local/share/tarnwell, else
    /// "tarnwell-data" in the working folder when neither variable is set.
    [[nodiscard]] static DataFolder ForCurrentUser();

    [[nodiscard]] const std::filesystem::path& Path() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace engine
