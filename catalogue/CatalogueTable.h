#pragma once
// The catalogue's configuration classes by name, each a factory that builds one configuration
// from the application scope. The areas fill the table; the registration list binds it in order.

#include "core/config/IPrefabConfiguration.h"
#include "engine/di/Container.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace tarnwell::catalogue {

using ConfigurationFactory = std::function<std::shared_ptr<core::IPrefabConfiguration>(engine::Container&)>;
using CatalogueTable = std::map<std::string_view, ConfigurationFactory>;

/// Adds one class per row of a table: `row.className` built by `make(row)`. The rows must outlive
/// the table (the areas' tables are constants).
template <class Row, std::size_t N, class Make>
void AddRows(CatalogueTable& table, const std::array<Row, N>& rows, Make make) {
    for (const Row& row : rows)
        table.emplace(row.className, [&row, make](engine::Container&) { return make(row); });
}

/// Every class of every area, registered or not.
[[nodiscard]] CatalogueTable BuildCatalogueTable();

// One function per area; each adds its classes, the registered and the unregistered ones.
void AddGameSettings(CatalogueTable& table);
void AddInterfaceOverrides(CatalogueTable& table);
void AddCamerasTerrainEnvironment(CatalogueTable& table);
void AddObjectives(CatalogueTable& table);
void AddPlayerCharacter(CatalogueTable& table);
void AddCharacterDefaults(CatalogueTable& table);
void AddCharacters(CatalogueTable& table);
void AddFirearms(CatalogueTable& table);
void AddMeleeWeapons(CatalogueTable& table);
void AddAmmunition(CatalogueTable& table);
void AddResourcesCratesPickups(CatalogueTable& table);
void AddChestsMoneyGems(CatalogueTable& table);
/// The campaign's enemies and the registered waves' enemies; registered after the fixed order.
void AddEnemies(CatalogueTable& table);

}  // namespace tarnwell::catalogue
