// A level's name is its file's name, so every name passes LevelFileName before a file is touched.
// A level handed in that is not a Level (the contract has no caption or description) is written
// through a copy with those two left empty.

#include "progress/DirectoryLevelRepository.h"

#include "core/levels/LevelFileName.h"
#include "core/levels/LevelJson.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "progress/DamagedSaveFile.h"

#include <algorithm>
#include <span>

namespace tarnwell::progress {
namespace {

// Includes the dot for matching names; SaveLevel drops it with substr(1) and hands over "level".
constexpr std::string_view kLevelExtension = ".level";

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size check comes first because a text shorter than the suffix would make the unsigned
    // subtraction wrap round and substr throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The text "null" is a file that holds no level: skipped without a word.
bool HoldsNull(std::string_view text) {
    // Trims blanks at both ends before comparing: in " null\n" first is 1 and last is 4, so
    // substr(1, 4) gives "null". Empty or blank text gives npos and false, and so goes on to the
    // parser.
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first != std::string_view::npos && text.substr(first, last - first + 1) == "null";
}

// The constructor takes eight parts and the setters carry over the rest. A property added to
// ILevel needs a line here too, or it is lost when a level that is not a Level is saved.
core::Level CopyOf(const core::ILevel& level) {
    core::Level copy(level.Map(), level.GameObjects(), level.Enemies(), level.Objectives(),
                     level.Enviroment(), level.SkyBox(), level.Camera(), level.PlayerController());
    copy.SetOrderIndex(level.OrderIndex());
    copy.SetZone(level.Zone());
    copy.SetExpectedCompletionTime(level.ExpectedCompletionTime());
    copy.SetMusic(level.Music());
    copy.SetIsMultiplayer(level.IsMultiplayer());
    copy.SetLevelName(level.LevelName());
    copy.SetTerrainOffset(level.TerrainOffset());
    copy.SetObjectOffset(level.ObjectOffset());
    copy.SetUnitActorScale(level.UnitActorScale());
    copy.SetGridCellSize(level.GridCellSize());
    copy.SetUnitActorOffset(level.UnitActorOffset());
    return copy;
}

std::string TextOf(const core::ILevel& level) {
    // The pointer form of dynamic_cast gives null for another type instead of throwing, which
    // selects the copy below.
    if (const auto* full = dynamic_cast<const core::Level*>(&level))
        return core::LevelToJsonText(*full);
    return core::LevelToJsonText(CopyOf(level));
}

}  // namespace

DirectoryLevelRepository::DirectoryLevelRepository(engine::AssetStore& assets,
                                                   std::shared_ptr<engine::SaveStorage> storage)
    : assets_(assets), storage_(std::move(storage)) {}

void DirectoryLevelRepository::Initialize() {
    LoadLevels();
}

// Collects into a local list and replaces levels_ only at the end, so the old list stays if
// loading throws. Built-in levels come before saved ones, and that order decides ties in GetLevels
// and the match in GetLevel. Level objects handed out earlier live on with their holders but are
// no longer the ones in the list.
void DirectoryLevelRepository::LoadLevels() {
    std::vector<std::shared_ptr<core::Level>> levels;
    LoadBuiltInLevels(levels);
    LoadSavedLevels(levels);
    levels_ = std::move(levels);
}

void DirectoryLevelRepository::LoadBuiltInLevels(std::vector<std::shared_ptr<core::Level>>& levels) const {
    for (const std::string& path : assets_.ListRaw(kBuiltInFolder)) {
        if (!EndsWith(path, kLevelExtension))
            continue;
        // A built-in text that fails is only logged; unlike a saved file it is not moved aside.
        auto text = assets_.LoadText(path);
        if (!text) {
            engine::Log::Error("Failed to load built-in level: {0}: {1}", path, text.Error().message);
            continue;
        }
        if (HoldsNull(text.Value()))
            continue;
        auto level = core::LevelFromJsonText(text.Value());
        if (!level) {
            engine::Log::Error("Failed to load built-in level: {0}", path);
            continue;
        }
        levels.push_back(std::make_shared<core::Level>(std::move(*level)));
    }
}

void DirectoryLevelRepository::LoadSavedLevels(std::vector<std::shared_ptr<core::Level>>& levels) const {
    auto files = storage_->List("");
    if (!files)
        return;  // no folder to list: no saved levels
    for (const engine::SaveFile& file : files.Value()) {
        if (!EndsWith(file.name, kLevelExtension) || file.name.find("meta") != std::string::npos)
            continue;
        const std::string path = storage_->PathOf(file).string();
        // Reading and parsing are separate steps, because a file can be read without trouble and
        // still hold no level. Each kind of failure moves the file aside with its own reason.
        auto bytes = storage_->ReadBytes(file);
        if (!bytes) {
            engine::Log::Warning("Failed to load level: {0}", path);
            // NotFound means the file went away after the listing, so there is nothing to move.
            // The result of the move is dropped because the loop goes on to the next file either
            // way.
            if (bytes.Error().code != engine::ErrorCode::NotFound)
                (void)SetAsideDamaged(*storage_, file, bytes.Error(), "DirectoryLevelRepository");
            continue;
        }
        // A view into the buffer that bytes owns, without a copy; it must not be used beyond this
        // pass of the loop.
        const std::string_view text(reinterpret_cast<const char*>(bytes.Value().data()),
                                    bytes.Value().size());
        if (HoldsNull(text))
            continue;
        auto level = core::LevelFromJsonText(text);
        if (!level) {
            // Kept aside, so that it is not read, and warned about, at every start again.
            engine::Log::Warning("Failed to load level: {0}", path);
            (void)SetAsideDamaged(*storage_, file, {engine::ErrorCode::Unreadable, "no level in the file"},
                                  "DirectoryLevelRepository");
            continue;
        }
        levels.push_back(std::make_shared<core::Level>(std::move(*level)));
    }
}

// Returns the single-player levels by rising order index. The pointers share the objects in
// levels_, so a change made through one shows in later calls until the next load.
std::vector<std::shared_ptr<core::ILevel>> DirectoryLevelRepository::GetLevels() const {
    std::vector<std::shared_ptr<core::ILevel>> levels;
    for (const auto& level : levels_) {
        if (!level->IsMultiplayer())
            levels.push_back(level);
    }
    // Stable, so levels with equal order indexes keep their load order, built-in before saved.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto& a, const auto& b) { return a->OrderIndex() < b->OrderIndex(); });
    return levels;
}

std::vector<std::shared_ptr<core::ILevel>> DirectoryLevelRepository::GetLevels(
    std::string_view zoneName) const {
    // Filters the sorted list, so the order index still decides the order within the zone.
    auto levels = GetLevels();
    std::erase_if(levels, [&](const auto& level) { return level->Zone() != zoneName; });
    return levels;
}

// Zones appear in the order of their first level in GetLevels: levels 1, 2 and 3 in zones A, B and
// A give A, B. A zone that has only multiplayer levels is left out.
std::vector<std::string> DirectoryLevelRepository::GetZones() const {
    std::vector<std::string> zones;
    for (const auto& level : GetLevels()) {
        if (std::find(zones.begin(), zones.end(), level->Zone()) == zones.end())
            zones.push_back(level->Zone());
    }
    return zones;
}

engine::Result<std::shared_ptr<core::ILevel>> DirectoryLevelRepository::GetLevel(
    std::string_view levelName, std::string_view zoneName) const {
    // Searches levels_ itself, so multiplayer levels are found here although GetLevels omits them.
    // Both name and zone must match, and the first match in load order is returned.
    const auto found = std::find_if(levels_.begin(), levels_.end(), [&](const auto& level) {
        return level->LevelName() == levelName && level->Zone() == zoneName;
    });
    if (found == levels_.end()) {
        return engine::Error{engine::ErrorCode::NotFound,
                             "No level " + std::string(levelName) + " in zone " + std::string(zoneName)};
    }
    return std::shared_ptr<core::ILevel>(*found);
}

// Counts multiplayer levels too. Starting from 0 means that an empty list gives 0, and the first
// level saved gets index 1.
std::int32_t DirectoryLevelRepository::HighestOrderIndex() const {
    std::int32_t highest = 0;
    for (const auto& level : levels_) highest = std::max(highest, level->OrderIndex());
    return highest;
}

engine::Result<void> DirectoryLevelRepository::SaveLevel(core::ILevel& level) {
    // The name is checked before anything changes: a rejected one returns with the level, the
    // folder and the list untouched.
    auto name = core::LevelFileName(level.LevelName(), kLevelExtension.substr(1));
    if (!name) {
        engine::Log::Error("{0}", name.Error().message);
        return name.Error();
    }
    // Placed before it is written, so that the file and the object agree.
    if (level.OrderIndex() == 0)
        level.SetOrderIndex(HighestOrderIndex() + 1);
    const std::string text = TextOf(level) + "\n";
    // The empty folder name is the same one LoadSavedLevels lists, which is how the reload finds
    // this file.
    const engine::SaveFile file{"", name.Value()};
    const auto written = storage_->WriteBytes(
        file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (written) {
        engine::Log::Info("Save file : {0}, {1}", storage_->PathOf(file).string(), text);
    } else {
        engine::Log::Error("{0}", written.Error().message);
    }
    // Reading everything again brings the saved level into the list as a new object parsed from
    // its file; the caller's own object is not added.
    LoadLevels();
    return written;
}

}  // namespace tarnwell::progress
