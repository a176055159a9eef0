// The catalogue as the game wires it: registered once in the application scope, found by every
// scene's configuration lookup, the floating text only by its identifier.

#include "catalogue/Catalogue.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "tests/game/GameScenario.h"

namespace tarnwell::game::testing {
namespace {

class CatalogueWiringTest : public GameScenario {};

TEST_F(CatalogueWiringTest, EverySceneLooksUpTheOneCatalogueOfTheApplication) {
    Boot();
    engine::Container& app = world->AppScope();
    // The fixed order without the floating text, then the enemy classes.
    EXPECT_EQ(app.ResolveAll<core::IPrefabConfiguration>().size(), 121u + catalogue::EnemyClasses().size());
    EXPECT_EQ(app.ResolveId<core::IPrefabConfiguration>(catalogue::kFloatingTextConfigId)->PrefabName(),
              "FloatText.Visual");

    const core::IPrefabConfiguration* pistol = nullptr;
    for (const char* scene : {"MainMenu", "Store"}) {
        world->LoadScene(scene);
        world->Step(kFrame);
        auto lookup = world->ActiveScene()->Scope()->Resolve<core::IPrefabConfigurationProvider>();
        const core::IPrefabConfiguration* found = lookup->GetConfigFor("pistol.WEAPON");
        ASSERT_NE(found, nullptr) << scene;
        if (pistol != nullptr) {
            EXPECT_EQ(found, pistol) << "the same instance in every scene";
        }
        pistol = found;
        EXPECT_EQ(lookup->GetConfigFor("FloatText.Visual"), nullptr) << scene;
        EXPECT_EQ(lookup->GetAllConfigWith(core::Config::PurchasableSettings).size(), 8u) << scene;
    }
}

}  // namespace
}  // namespace tarnwell::game::testing
