// Every template, sound and clip the catalogue names exists in the packaged assets, so that a
// misspelt name fails here and not in a player's hands.

#include "CatalogueFixture.h"
#include "CatalogueNames.h"

#include "core/wiring/CoreComponents.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/WavReader.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>

#include <map>

namespace tarnwell::catalogue::testing {
namespace {

// Names that are meant to have no packaged asset here, with the reason.
const std::map<std::string, std::string> kAbsentTemplates = {
    {"BigIconLeftButton.UIElement", "interface templates belong to the interface"},
    {"MainButton.UIElement", "interface templates belong to the interface"},
    {"ScaleableRichIconButton.UIElement", "interface templates belong to the interface"},
    {"CashStackParticles.UIElement", "interface templates belong to the interface"},
    {"GoldStackParticles.UIElement", "interface templates belong to the interface"},
    {"RayParticle.UIElement", "interface templates belong to the interface"},
    {"BasicZoneBlue", "the explosive's indicator is read by nothing"},
};

CatalogueNames Names(CatalogueScope& catalogue) {
    std::vector<const core::IPrefabConfiguration*> all;
    for (const auto& config : catalogue.scope.ResolveAll<core::IPrefabConfiguration>())
        all.push_back(config.get());
    all.push_back(catalogue.scope.ResolveId<core::IPrefabConfiguration>(kFloatingTextConfigId).get());
    return CollectNames(all);
}

class CatalogueAssetsTest : public ::testing::Test {
protected:
    CatalogueAssetsTest() {
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterAudioComponents(world.Registry());
        core::RegisterCoreComponents(world.Registry());
    }

    engine::World world;
    CatalogueScope catalogue;
    CatalogueNames names = Names(catalogue);
};

TEST_F(CatalogueAssetsTest, EveryNamedTemplateLoadsUnderItsName) {
    engine::AssetStore assets(engine::AssetStore::DefaultRoot(), world.Registry());
    std::vector<std::string> missing;
    for (const std::string& name : names.templates) {
        if (kAbsentTemplates.contains(name))
            continue;
        auto load = assets.LoadTemplateAsync(name);
        assets.ServePending();
        if (!load->Succeeded() || load->Result() == nullptr)
            missing.push_back(name);
    }
    for (const std::string& name : missing) ADD_FAILURE() << "no template " << name;
}

TEST_F(CatalogueAssetsTest, EveryNamedSoundIsAPackagedClip) {
    engine::AssetStore assets(engine::AssetStore::DefaultRoot(), world.Registry());
    std::vector<std::string> missing;
    for (const std::string& name : names.audioClips) {
        const auto bytes = assets.LoadText("AudioClips/" + name + ".wav");
        std::string error;
        if (!bytes || !engine::ReadWav(*bytes, name, error))
            missing.push_back(name + (error.empty() ? "" : ": " + error));
    }
    for (const std::string& name : missing) ADD_FAILURE() << "no sound " << name;
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
