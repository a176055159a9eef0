#pragma once
// Fonts by name from a folder of font files (the game's "Fonts" folder): "DejaVuSans" reads
// "DejaVuSans.ttf" (or .otf), and "DejaVuSans-Bold.ttf" beside it as its bold face. Each font
// is read once and shared.

#include "engine/ui/Font.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class FontLibrary {
public:
    static constexpr std::string_view kDefaultFont = "DejaVuSans";
    /// Larger font files are refused unread. Fonts are read whole and kept for the run: a face
    /// with every glyph of the widest scripts (CJK) is about 20 MB, our own under 1 MB.
    static constexpr std::size_t kMaxFontFileBytes = 32u << 20;

    explicit FontLibrary(std::filesystem::path folder);

    /// The font of that name. A name with no file logs a warning (once) and gives the default
    /// font, and so does one whose file cannot be read (too large, not a regular file: logged as
    /// an error); null only when not even the default can be read (logged as an error).
    std::shared_ptr<Font> Get(std::string_view name);
    /// "DejaVuSans", or null when it cannot be read.
    std::shared_ptr<Font> Default() { return Get(kDefaultFont); }
    [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }

private:
    std::shared_ptr<Font> Read(std::string_view name);

    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts_;
};

}  // namespace engine
