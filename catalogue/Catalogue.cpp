/*
 * Joins what can be built with the order in which it is bound. The areas fill a map from class
 * name to factory; RegisterCatalogue then walks a list of names, the fixed order followed by the
 * enemy classes, and binds the factory found for each. The map sorts by name, so the sequence has
 * to come from the list. A class that is in the table but in neither list is never bound.
 */
#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueTable.h"

#include <array>
#include <cassert>

namespace tarnwell::catalogue {
namespace {

// The entries are class names, which must match the table's keys letter for letter, not prefab
// keys such as "RDX.explosive". The size must follow the list: an array larger than its entries
// ends in empty names, which the lookup below would search for too. A name listed twice would be
// bound twice.
constexpr std::array<std::string_view, 122> kOrder = {
    "MetalResourceConfig",
    "TimberResourceConfig",
    "NitrogenResourceConfig",
    "SmallHealthPackResourceConfig",
    "BigHealthPackResourceConfig",
    "CoinMoneyConfig",
    "PaperMoneyConfig",
    "MetalCrateConfig",
    "WoodenCrateConfig",
    "AmmoCrateConfig",
    "CinderblockWallConfig",
    "PalletStackConfig",
    "BarricadeConfig",
    "AmmoCrateSniperConfig",
    "AmmoCrateRPGConfig",
    "AmmoCrateGrenadeLauncherConfig",
    "AmmoCrateShotgunConfig",
    "AmmoCrateEnergyConfig",
    "PowerupHealthConfig",
    "PowerupShieldConfig",
    "TutorialCrateConfig",
    "NitrogenCrateConfig",
    "WoodenChestConfig",
    "HealthCrateConfig",
    "RDXExplosiveConfig",
    "PistolConfig",
    "RifleConfig",
    "ProtonCannonConfig",
    "SlowRifleConfig",
    "SniperConfig",
    "RPGConfig",
    "GrenadeLauncherConfig",
    "ShotgunConfig",
    "EnergyConfig",
    "EnergyWeaponTwoConfig",
    "PistolAmmoBoxConfig",
    "SniperAmmoBoxConfig",
    "RPGAmmoBoxConfig",
    "RifleAmmoBoxConfig",
    "ProtonShellBoxConfig",
    "GrenadeLauncherAmmoBoxConfig",
    "ShotgunAmmoBoxConfig",
    "EnergyAmmoBoxConfig",
    "DefaultProjectileSettings",
    "ProtonProjectileSettings",
    "SniperProjectileSettings",
    "RPGProjectileSettings",
    "GrenadeLauncherProjectileSettings",
    "ShotgunProjectileSettings",
    "EnergyProjectileSettings",
    "WaveObjective5Config",
    "CopObjectiveConfig",
    "KaneObjective2Config",
    "HectarObjectiveConfig",
    "RayObjective4Config",
    "FlynObjective5Config",
    "LucyObjective6Config",
    "TyphonObjective7Config",
    "AliciaObjective8Config",
    "TerrainConfig",
    "DefaultTerrainConfig",
    "PlayerCyberPunkConfig",
    "DroidUnitActorConfig",
    "CopUnitActorConfig",
    "FlynUnitActorConfig",
    "HectarUnitActorConfig",
    "TyphonUnitActorConfig",
    "AliciaUnitActorConfig",
    "LucyUnitActorConfig",
    "KaneUnitActorConfig",
    "RayUnitActorConfig",
    "EnemyShootConfig",
    "AutoShootConfig",
    "CameraFollowConfig",
    "TopDownCameraRigConfig",
    "GameCameraRigConfig",
    "GameCameraBlackOutConfig",
    "LowQualityGameCameraRigConfig",
    "LowQualityBlackoutGameCameraRigConfig",
    "ThreeDUICameraRigConfig",
    "MainButtonConfig",
    "ScaleableRichIconButtonConfig",
    "BigIconLeftButtonConfig",
    "OneGemsConfig",
    "ThreeGemsConfig",
    "DefaultMoneyConfig",
    "DefaultGemsConfig",
    "WeaponChestConfig",
    "EmptyChestConfig",
    "TenKMoneyConfig",
    "FiftyKMoneyConfig",
    "FiveKMoneyConfig",
    "TwentyKMoneyConfig",
    "TwentyFiveKMoneyConfig",
    "OneHundredKMoneyConfig",
    "TwoHundredMoneyConfig",
    "FiveHundredMoneyConfig",
    "RandomMoneyLowChestConfig",
    "RandomMoneyMediumChestConfig",
    "RandomMoneyHighChestConfig",
    "RandomGemsLowChestConfig",
    "RandomGemsMediumChestConfig",
    "RandomGemsHighChestConfig",
    "CameraRigConfig",
    "FloatingTextConfig",
    "MeleePunchConfig",
    "CleaverConfig",
    "AxeConfig",
    "SwordConfig",
    "MeleeJumpAttackConfig",
    "GameConfig",
    "DefaultEnvironmentConfig",
    "PistolShellAmmoConfig",
    "ShotgunShellAmmoConfig",
    "RifleShellAmmoConfig",
    "ProtonShellAmmoConfig",
    "RPGShellAmmoConfig",
    "HitParticleSettings",
    "FXSwordSlashParticleSettings",
    "GroundSlamYellowParticleSettings",
    "HealthPowerupConfig",
    "ShieldPowerupConfig",
};

}  // namespace

// The span looks into a constant with static storage, so callers may keep it.
std::span<const std::string_view> RegistrationOrder() {
    return kOrder;
}

// The sequence of these calls does not set the registration order. It can matter for a repeated
// name, though: AddRows uses emplace, which keeps the entry already there and drops the newcomer
// without a word.
CatalogueTable BuildCatalogueTable() {
    CatalogueTable table;
    AddGameSettings(table);
    AddInterfaceOverrides(table);
    AddCamerasTerrainEnvironment(table);
    AddObjectives(table);
    AddPlayerCharacter(table);
    AddCharacterDefaults(table);
    AddCharacters(table);
    AddFirearms(table);
    AddMeleeWeapons(table);
    AddAmmunition(table);
    AddResourcesCratesPickups(table);
    AddChestsMoneyGems(table);
    AddEnemies(table);
    return table;
}

void RegisterCatalogue(engine::Container& scope) {
    // The table lives only for this call. Factories made by AddRows refer to the constant row
    // arrays, not to the table, so they do not depend on it afterwards.
    const CatalogueTable table = BuildCatalogueTable();
    // A growable copy, since the enemy names are appended after the fixed ones.
    std::vector<std::string_view> order(kOrder.begin(), kOrder.end());
    // Only views are copied, so the characters behind the enemy names must outlive the vector that
    // EnemyClasses returns.
    for (std::string_view name : EnemyClasses()) order.push_back(name);
    for (std::string_view name : order) {
        const auto found = table.find(name);
        // Stops a debug build when a listed name was added by no area, for example after a class
        // was renamed in its row but not in the list.
        assert(found != table.end() && "every registered class has a factory");
        auto binding = scope.Bind<core::IPrefabConfiguration>();
        // Only the floating text is bound under an identifier; the other classes share the plain
        // interface binding.
        if (name == kFloatingTextConfigId)
            binding.WithId(std::string(kFloatingTextConfigId));
        binding.FromMethod<core::IPrefabConfiguration>(found->second);
    }
}

}  // namespace tarnwell::catalogue
