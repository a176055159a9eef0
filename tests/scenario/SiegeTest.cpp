// The campaign's wave level "Siege" played headless from its own files to the victory dialog: the
// player, armed through the player save as a pickup arms it, holds the square; whenever nothing is
// in its sights it turns by the joystick keys to the nearest zombie, and its controller shoots the
// zombies of every wave and the boss as they come. The heads-up display is
// read as the player would read it, the kills are the run's own counts, the level's progress is
// read back from its file, and the victory comes 4 s after the last wave and its dialog a second
// later with the stars of the run.

#include "actors/UnitActor.h"
#include "core/config/CleanName.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/levels/WaveObjectiveStatus.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/SaveStorage.h"
#include "engine/scene/SharedRandom.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "inventory/items/InventoryCommands.h"
#include "level/ILevelProgressHandler.h"
#include "level/LevelCompletedContentStrategy.h"
#include "progress/LevelProgressRepository.h"
#include "tests/level/LevelRun.h"
#include "ui/dialogs/ModalDialogController.h"
#include "ui/hud/InGameUIStack.h"
#include "ui/hud/ProgressUiElement.h"

#include <gtest/gtest.h>
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventorySlot.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarnwell::scenario {
namespace {

using core::EventType;
using tarnwell_testing::LevelRun;

constexpr const char* kLevel = "Siege";
constexpr const char* kZone = "Citadel";
constexpr const char* kWeapon = "Rifle.weapon";
// The enemies of the level's eleven waves (two zombie kinds in the factory's mix, then the boss).
const std::vector<int> kWaveSizes = {2, 1, 2, 1, 8, 1, 8, 1, 2, 1, 1};
const std::set<std::string> kWaveTemplates = {"Zombie_Businessman_Male_01.unitActor",
                                              "Zombie_Bellboy_Male_01.unitActor",
                                              "SM_Chr_ZombieBoss_Brute_02.unitActor"};

template <class T>
std::shared_ptr<T> SceneService(const LevelRun& run) {
    return run.test.world.ActiveScene()->Scope()->Resolve<T>();
}

/// Gives the player a rifle with rounds enough and puts it in the loadout, as a pickup and the
/// loadout screen do; the next level scene reads it from the save.
void ArmThePlayer(const LevelRun& run) {
    auto items = SceneService<core::IInventoryItemFactory>(run);
    auto inventory = SceneService<core::IPlayerInventoryRepository>(run);
    auto rifle = items->Create(
        kWeapon, nullptr, {std::make_shared<core::WeaponInventoryItemMetaData>("RifleShell.ammo", 5000)});
    ASSERT_EQ(inventory->AddItem(rifle), core::InteractionResult::Success);
    ASSERT_EQ(inventory->AddToActiveLoadout(*rifle), core::InteractionResult::Success);
}

/// Takes the weapon in hand as a tap on its slot does.
bool Wield(engine::GameObject& player, const std::string& weapon) {
    auto* inventory = player.GetComponent<core::IInventory>();
    if (inventory == nullptr)
        return false;
    for (const auto& slot : inventory->InventorySlots()) {
        if (slot != nullptr && slot->Item() != nullptr && slot->Item()->PrefabName() == weapon) {
            inventory::ActiveSlotChangeCommand(*inventory).Execute(slot);
            return inventory->ActiveInventorySlot() == slot;
        }
    }
    return false;
}

std::string ItemText(ui::InGameUIStack& stack, const std::string& name) {
    auto* item = dynamic_cast<ui::ProgressUiElement*>(stack.FindItem(name));
    return item != nullptr && item->Text.Get() != nullptr ? item->Text->GetText() : "";
}

ui::InGameUIStack* FindStack(engine::World& world) {
    auto stacks = world.FindObjectsOfType<ui::InGameUIStack>(true);
    return stacks.empty() ? nullptr : stacks.front();
}

engine::GameObject* ShownDialog(engine::World& world) {
    auto hosts = world.FindObjectsOfType<ui::ModalDialogController>();
    return hosts.empty() ? nullptr : hosts.front()->Instance();
}

/// The nearest living zombie of the waves, if any.
engine::GameObject* NearestZombie(engine::World& world, const glm::vec3& from) {
    engine::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (auto* actor : world.FindObjectsOfType<actors::UnitActor>()) {
        engine::GameObject& unit = actor->Owner();
        if (actor->IsDead() || !kWaveTemplates.contains(core::GetCleanName(&unit)))
            continue;
        const glm::vec3 d = unit.GetTransform().Position() - from;
        const float distance = d.x * d.x + d.z * d.z;
        if (nearest == nullptr || distance < best) {
            nearest = &unit;
            best = distance;
        }
    }
    return nearest;
}

/// A push of the joystick keys (their axes are the world's x and z) for some frames, then letting
/// go, so that the controller aims and fires again.
void Push(engine::ScriptedInput& keys, glm::vec3 direction, int frames) {
    direction.y = 0.0f;
    if (glm::dot(direction, direction) < 1e-6f)
        return;
    direction = glm::normalize(direction);
    keys.SetAxis("Horizontal", direction.x);
    keys.SetAxis("Vertical", direction.z);
    keys.ReleaseAxis("Horizontal", frames);
    keys.ReleaseAxis("Vertical", frames);
}

/// As a player fights: steps back from a zombie within reach of its arms; otherwise turns
/// towards the nearest one when nothing is in the sights.
void Steer(engine::ScriptedInput& keys, const engine::GameObject& player, const engine::GameObject& zombie,
           bool inSights) {
    const glm::vec3 d = zombie.GetTransform().Position() - player.GetTransform().Position();
    constexpr float kReach = 3.0f;
    if (d.x * d.x + d.z * d.z < kReach * kReach)
        Push(keys, -d, 20);
    else if (!inSights)
        Push(keys, d, 8);
}

/// The time of every raise of the event.
struct Times {
    std::vector<double> at;
};

void Record(LevelRun& run, EventType type, Times& times) {
    run.bus->StartListening(type,
                            core::EventListener::FromClosure([&run, &times](const core::EventPayloadPtr&) {
                                times.at.push_back(run.test.world.GetClock().Time());
                            }));
}

TEST(SiegeTest, TheSquareIsHeldThroughEveryWaveAndTheVictoryDialogShowsTheRun) {
    engine::SeedSharedRandom(9);
    LevelRun run;
    engine::World& world = run.test.world;
    auto source = std::make_unique<engine::ScriptedInput>();
    engine::ScriptedInput& keys = *source;
    world.AddModule(std::make_unique<engine::Input>(std::move(source)));
    engine::UiSettings settings;
    settings.headlessScreenSize = {1280, 720};
    world.AddModule(std::make_unique<engine::UiSystem>(world, settings));
    ASSERT_TRUE(run.Open(kLevel, kZone));
    ArmThePlayer(run);
    ASSERT_TRUE(run.Open(kLevel, kZone));
    for (const auto* line : run.Errors()) {
        if (line->text != "Error: Level Progress save file not found")
            ADD_FAILURE() << line->text;
    }
    engine::GameObject* player = run.Generator()->GetPlayer1();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(Wield(*player, kWeapon));
    auto* stack = FindStack(world);
    ASSERT_NE(stack, nullptr);

    Times objectiveDone, levelComplete, playerDeath, aimed, destroyed;
    Record(run, EventType::TargetAcquired, aimed);
    Record(run, EventType::ObjectDestroyed, destroyed);
    Record(run, EventType::ObjectiveComplete, objectiveDone);
    Record(run, EventType::LevelComplete, levelComplete);
    Record(run, EventType::PlayerDeath, playerDeath);
    int enemyDeaths = 0;
    run.bus->StartListening(
        EventType::UnitActorDeath,
        core::EventListener::FromClosure([&](const core::EventPayloadPtr& payload) {
            const auto* event = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
            engine::GameObject* dead = event != nullptr ? event->GameObject.Get() : nullptr;
            enemyDeaths += dead != nullptr && kWaveTemplates.contains(core::GetCleanName(dead));
        }));

    // The waves run: the display is read every half second until the victory dialog shows.
    std::set<std::string> seen;
    level::LevelCompletedContentStrategy* victory = nullptr;
    double shownAt = 0.0;
    constexpr int kLimit = 600 * 50;  // ten minutes of game time
    for (int step = 0; step < kLimit && victory == nullptr && playerDeath.at.empty(); ++step) {
        run.test.Steps(1);
        const double now = world.GetClock().Time();
        if (step % 25 == 0) {
            const bool inSights = !aimed.at.empty() && now - aimed.at.back() <= 0.5;
            if (engine::GameObject* zombie = NearestZombie(world, player->GetTransform().Position()))
                Steer(keys, *player, *zombie, inSights);
        }
        if (step % 25 == 0) {
            for (const char* name : {"WaveStartTimer", "Kills", "WaveProgress"}) {
                const std::string text = ItemText(*stack, name);
                if (!text.empty())
                    seen.insert(std::string(name) + " " + text);
            }
        }
        engine::GameObject* shown = ShownDialog(world);
        victory = shown != nullptr ? shown->GetComponent<level::LevelCompletedContentStrategy>() : nullptr;
        if (victory != nullptr)
            shownAt = world.GetClock().Time();
    }
    ASSERT_TRUE(playerDeath.at.empty()) << "the player fell at " << playerDeath.at.front()
                                        << " s; the display showed " << testing::PrintToString(seen);
    ASSERT_NE(victory, nullptr) << "no victory within " << kLimit << " steps; the display showed "
                                << testing::PrintToString(seen);

    // Every wave showed its number, its count-down and its kills to the last one.
    for (std::size_t wave = 0; wave < kWaveSizes.size(); ++wave) {
        const std::string number = std::to_string(wave + 1);
        const std::string size = std::to_string(kWaveSizes[wave]);
        EXPECT_TRUE(seen.contains("WaveProgress Wave: " + number + "/11")) << "wave " << number;
        EXPECT_TRUE(seen.contains("Kills Kills: " + size + "/" + size)) << "wave " << number;
    }
    for (const char* second : {"WaveStartTimer 4", "WaveStartTimer 1"}) EXPECT_TRUE(seen.contains(second));

    // Every enemy of the waves died by the player's rifle, which hit each; the rifle's kills are the
    // run's destroyed things (crates, barrels), as the statistics count them.
    int enemies = 0;
    for (int size : kWaveSizes) enemies += size;
    EXPECT_EQ(enemyDeaths, enemies);
    auto handler = SceneService<level::ILevelProgressHandler>(run);
    const auto weapons = handler->GetLevelWeaponStatistics();
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons.front().PrefabName, kWeapon);
    EXPECT_EQ(weapons.front().Kills, static_cast<int>(destroyed.at.size()));
    EXPECT_GE(weapons.front().Hits, enemies);
    EXPECT_GE(weapons.front().Shots, weapons.front().Hits);

    // The wave objective completes once; the level 4 s later, its dialog 1 s after that.
    ASSERT_EQ(objectiveDone.at.size(), 1u);
    ASSERT_EQ(levelComplete.at.size(), 1u);
    EXPECT_NEAR(levelComplete.at.front() - objectiveDone.at.front(), 4.0, 0.05);
    EXPECT_NEAR(shownAt - levelComplete.at.front(), 1.0, 0.05);

    // The dialog's star row lights the run's stars.
    const core::UIValues figures = victory->Figures();
    EXPECT_GE(figures.starsNo, 1);
    auto sprites = SceneService<core::ISpriteRepository>(run);
    const auto lit = sprites->GetImage("StarAward.Sprite");
    const auto unlit = sprites->GetImage("StarRewardOff.Sprite");
    ASSERT_NE(lit, nullptr);
    ASSERT_NE(unlit, nullptr);
    int litStars = 0, unlitStars = 0;
    for (auto* image : victory->StarPanel->GetComponentsInChildren<engine::Image>(true)) {
        ASSERT_TRUE(image->GetSprite().has_value());
        litStars += image->GetSprite()->GetTexture() == lit->GetTexture();
        unlitStars += image->GetSprite()->GetTexture() == unlit->GetTexture();
    }
    EXPECT_EQ(litStars, figures.starsNo);
    EXPECT_EQ(litStars + unlitStars, 4);

    // The progress file, read as the next scene reads it: the level completed with the run's
    // stars and time, its waves done.
    progress::LevelProgressRepository fromFile(run.bus, world.AppScope().Resolve<engine::SaveStorage>(),
                                               world.GetClock());
    auto saved = fromFile.GetLevelProgress(kLevel);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->IsCompleted());
    EXPECT_EQ(saved->starsAwarded, figures.starsNo);
    EXPECT_EQ(saved->bestCompletionTime, figures.timeNo);
    EXPECT_EQ(saved->levelAttempts, 1);
    auto waves = std::dynamic_pointer_cast<core::WaveObjectiveStatus>(saved->Objective);
    ASSERT_NE(waves, nullptr);
    EXPECT_TRUE(waves->IsComplete());
    EXPECT_EQ(waves->CurrentWaveNumber(), 11);
    EXPECT_FALSE(waves->IsFailed());
}

}  // namespace
}  // namespace tarnwell::scenario
