#pragma once
// The levels of the run: the built-in texts under "Zones" and the "<LevelName>.level" files of the
// data folder, loaded when the application scope initialises and again after every save. A
// built-in text or a saved file that does not parse is logged with its name and skipped, so the
// other levels still load. Saved files larger than SaveStorage::kMaxFileBytes (a 29 by 29 map
// takes about 150 KB) are neither written nor read.

#include "core/contracts/progress/ILevelRepository.h"
#include "core/levels/Level.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/io/SaveStorage.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
}

namespace tarnwell::progress {

class DirectoryLevelRepository final : public core::ILevelRepository, public engine::IInitializable {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::AssetStore>, engine::SaveStorage>;

    /// The packaged folder of the built-in levels.
    static constexpr std::string_view kBuiltInFolder = "Zones";

    DirectoryLevelRepository(engine::AssetStore& assets, std::shared_ptr<engine::SaveStorage> storage);

    /// Loads every level.
    void Initialize() override;

    [[nodiscard]] std::vector<std::string> GetZones() const override;
    [[nodiscard]] std::vector<std::shared_ptr<core::ILevel>> GetLevels() const override;
    [[nodiscard]] std::vector<std::shared_ptr<core::ILevel>> GetLevels(
        std::string_view zoneName) const override;
    [[nodiscard]] engine::Result<std::shared_ptr<core::ILevel>> GetLevel(
        std::string_view levelName, std::string_view zoneName) const override;
    engine::Result<void> SaveLevel(core::ILevel& level) override;

private:
    void LoadLevels();
    void LoadBuiltInLevels(std::vector<std::shared_ptr<core::Level>>& levels) const;
    void LoadSavedLevels(std::vector<std::shared_ptr<core::Level>>& levels) const;
    [[nodiscard]] std::int32_t HighestOrderIndex() const;

    engine::AssetStore& assets_;
    std::shared_ptr<engine::SaveStorage> storage_;
    std::vector<std::shared_ptr<core::Level>> levels_;  // load order
};

}  // namespace tarnwell::progress
