/*
 * Moves settings between a shared level and the dialog's widgets, with one table of member
 * pointers driving both directions for the typed numbers. SetContent keeps the level and fills the
 * widgets; Submit reads them back, and does nothing until a level is held. The level is changed
 * through setters that take whole values, so editing one part means copying the current value,
 * changing that part and storing the copy.
 */
#include "mapbuilder/LevelSettingsContentStrategy.h"

#include "core/game/IMapToolBuilder.h"
#include "core/levels/ILevel.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/ui/Dropdown.h"
#include "mapbuilder/LevelDialogPayloads.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>

namespace tarnwell::mapbuilder {
namespace {

using core::GamePrefabType;
using FieldHandle = engine::Handle<engine::InputField>;

// One typed number of the dialog: its field, its label for a refusal, and where it lives in the level.
struct NumberField {
    // In each row get and set must name the same setting; axis picks the one component this field
    // edits.
    FieldHandle LevelSettingsContentStrategy::*field;
    const char* label;
    const core::Offset& (core::ILevel::*get)() const;
    void (core::ILevel::*set)(core::Offset);
    float core::Offset::*axis;
};

// SetContent and Submit both walk this table, so a new number needs a row here and a matching
// array size; a size above the row count would add rows of null member pointers. Row order decides
// which bad number is reported first. Cell size has no Z row, so its Z stays as it was.
constexpr std::array<NumberField, 14> kNumbers{{
    {&LevelSettingsContentStrategy::terrainOffsetX, "Terrain offset X", &core::ILevel::TerrainOffset,
     &core::ILevel::SetTerrainOffset, &core::Offset::X},
    {&LevelSettingsContentStrategy::terrainOffsetY, "Terrain offset Y", &core::ILevel::TerrainOffset,
     &core::ILevel::SetTerrainOffset, &core::Offset::Y},
    {&LevelSettingsContentStrategy::terrainOffsetZ, "Terrain offset Z", &core::ILevel::TerrainOffset,
     &core::ILevel::SetTerrainOffset, &core::Offset::Z},
    {&LevelSettingsContentStrategy::objectOffsetX, "Object offset X", &core::ILevel::ObjectOffset,
     &core::ILevel::SetObjectOffset, &core::Offset::X},
    {&LevelSettingsContentStrategy::objectOffsetY, "Object offset Y", &core::ILevel::ObjectOffset,
     &core::ILevel::SetObjectOffset, &core::Offset::Y},
    {&LevelSettingsContentStrategy::objectOffsetZ, "Object offset Z", &core::ILevel::ObjectOffset,
     &core::ILevel::SetObjectOffset, &core::Offset::Z},
    {&LevelSettingsContentStrategy::unitActorScaleX, "Unit scale X", &core::ILevel::UnitActorScale,
     &core::ILevel::SetUnitActorScale, &core::Offset::X},
    {&LevelSettingsContentStrategy::unitActorScaleY, "Unit scale Y", &core::ILevel::UnitActorScale,
     &core::ILevel::SetUnitActorScale, &core::Offset::Y},
    {&LevelSettingsContentStrategy::unitActorScaleZ, "Unit scale Z", &core::ILevel::UnitActorScale,
     &core::ILevel::SetUnitActorScale, &core::Offset::Z},
    {&LevelSettingsContentStrategy::unitActorOffsetX, "Unit offset X", &core::ILevel::UnitActorOffset,
     &core::ILevel::SetUnitActorOffset, &core::Offset::X},
    {&LevelSettingsContentStrategy::unitActorOffsetY, "Unit offset Y", &core::ILevel::UnitActorOffset,
     &core::ILevel::SetUnitActorOffset, &core::Offset::Y},
    {&LevelSettingsContentStrategy::unitActorOffsetZ, "Unit offset Z", &core::ILevel::UnitActorOffset,
     &core::ILevel::SetUnitActorOffset, &core::Offset::Z},
    {&LevelSettingsContentStrategy::gridSizeX, "Cell size X", &core::ILevel::GridCellSize,
     &core::ILevel::SetGridCellSize, &core::Offset::X},
    {&LevelSettingsContentStrategy::gridSizeY, "Cell size Y", &core::ILevel::GridCellSize,
     &core::ILevel::SetGridCellSize, &core::Offset::Y},
}};

// Only cell (0, 0) of the grid is shown and edited; a grid without cells reads as empty text.
std::string SkyBoxOf(const core::ILevel& level) {
    const core::TextGrid& sky = level.SkyBox();
    return sky.Rows() > 0 && sky.Columns() > 0 ? sky.At(0, 0) : std::string();
}

std::string EnvironmentOf(const core::ILevel& level) {
    return level.Enviroment() ? level.Enviroment()->EnvironmentPrefabName() : std::string();
}

}  // namespace

std::string FormatSetting(float value) {
    // Without a precision to_chars picks the shortest form, 0.3f as "0.3" and 2.0f as "2", which
    // for a float fits well within 32 characters.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

std::optional<float> ParseSetting(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && *first == ' ') ++first;
    while (last != first && last[-1] == ' ') --last;
    if (first != last && *first == '+')
        ++first;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", hence the finite check; a number too large for a
    // float, such as "1e50", comes back as an error.
    if (first == last || error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

LevelSettingsContentStrategy::LevelSettingsContentStrategy(
    std::shared_ptr<core::IEventManager> events, std::shared_ptr<core::IGamePrefabRepository> prefabs,
    std::shared_ptr<core::IMapToolBuilder> mapToolBuilder)
    : LevelDialogContent(std::move(events)),
      prefabs_(std::move(prefabs)),
      mapToolBuilder_(std::move(mapToolBuilder)) {}

bool LevelSettingsContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& content) {
    return dynamic_cast<const LevelSettingsPayLoad*>(content.get()) != nullptr;
}

// Replaces the options with the repository's names of one kind and selects the current one. The
// options are added in the order of names, so an index there is also the option's index. Without a
// repository the dropdown keeps the options it had.
void LevelSettingsContentStrategy::Fill(engine::Dropdown* dropDown, GamePrefabType kind,
                                        const std::string& current) {
    if (dropDown == nullptr || prefabs_ == nullptr)
        return;
    dropDown->ClearOptions();
    std::vector<std::string> names;
    for (const std::string& name : prefabs_->GetPrefabNamesOfType(kind)) names.push_back(name);
    dropDown->AddOptions(names);
    if (current.empty())
        return;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == current) {
            dropDown->SetValueWithoutNotify(static_cast<int>(i));
            return;
        }
    }
}

void LevelSettingsContentStrategy::SetContent(const std::shared_ptr<const core::IEventPayload>& content) {
    const auto* payload = dynamic_cast<const LevelSettingsPayLoad*>(content.get());
    if (payload == nullptr || payload->Level == nullptr)
        return;
    level_ = payload->Level;
    Fill(enviromentDropDown.Get(), GamePrefabType::Enviroment, EnvironmentOf(*level_));
    Fill(skyBoxDropDown.Get(), GamePrefabType::Skybox, SkyBoxOf(*level_));
    Fill(cameraDropDown.Get(), GamePrefabType::Camera, level_->Camera());
    Fill(playerControllerDropDown.Get(), GamePrefabType::PlayerController, level_->PlayerController());
    for (const NumberField& number : kNumbers) {
        if (engine::InputField* field = (this->*number.field).Get())
            field->SetTextWithoutNotify(FormatSetting(((*level_).*number.get)().*number.axis));
    }
}

std::optional<std::string> LevelSettingsContentStrategy::Chosen(engine::Dropdown* dropDown) const {
    // A kind without templates offers nothing, and the level keeps its value.
    if (dropDown == nullptr || dropDown->Options().empty())
        return std::nullopt;
    // The option's text is exchanged for the repository's prefab name where it has one; otherwise
    // the text itself is used.
    const std::string& text = dropDown->Options()[static_cast<std::size_t>(dropDown->Value())].text;
    return prefabs_ != nullptr ? prefabs_->GetPrefabName(text).value_or(text) : text;
}

void LevelSettingsContentStrategy::Submit() {
    if (level_ == nullptr)
        return;
    // Every number is read before anything is written: a refused edit leaves the level as it was.
    std::array<float, kNumbers.size()> values{};
    for (std::size_t i = 0; i < kNumbers.size(); ++i) {
        const engine::InputField* field = (this->*kNumbers[i].field).Get();
        // A field missing from the dialog contributes the level's present value, so writing it
        // back changes nothing. Only a field that exists can fail to parse, which is why the
        // refusal may read its text without a null check.
        const std::optional<float> value =
            field != nullptr ? ParseSetting(field->GetText())
                             : std::optional<float>(((*level_).*kNumbers[i].get)().*kNumbers[i].axis);
        if (!value) {
            Refuse(std::string(kNumbers[i].label) + " is not a number: " + field->GetText());
            return;
        }
        values[i] = *value;
    }
    if (const auto sky = Chosen(skyBoxDropDown.Get())) {
        // Works on a copy so that the other cells survive; an empty grid is first replaced by a
        // single cell, as (0, 0) must exist.
        core::TextGrid grid = level_->SkyBox();
        if (grid.Rows() == 0 || grid.Columns() == 0)
            grid = core::TextGrid(1, 1);
        grid.At(0, 0) = *sky;
        level_->SetSkyBox(std::move(grid));
    }
    if (const auto environment = Chosen(enviromentDropDown.Get())) {
        // An existing record keeps everything but its prefab name; a level without one gets a new
        // record with the defaults given here.
        core::Enviroment record = level_->Enviroment().value_or(core::Enviroment("", {0.0f, -0.2f, 0.0f}));
        record.SetEnvironmentPrefabName(*environment);
        level_->SetEnviroment(std::move(record));
    }
    if (const auto camera = Chosen(cameraDropDown.Get()))
        level_->SetCamera(*camera);
    if (const auto controller = Chosen(playerControllerDropDown.Get()))
        level_->SetPlayerController(*controller);
    for (std::size_t i = 0; i < kNumbers.size(); ++i) {
        // The offset is read afresh for each row because several rows share one: typing 4, 5, 6
        // over (1, 2, 3) stores (4, 2, 3), then (4, 5, 3), then (4, 5, 6). Copies taken before the
        // loop would undo the axes already written.
        core::Offset offset = ((*level_).*kNumbers[i].get)();
        offset.*kNumbers[i].axis = values[i];
        ((*level_).*kNumbers[i].set)(offset);
    }
    // Comes after the last setter, so the editor does not refresh from a half-written level.
    if (mapToolBuilder_ != nullptr)
        mapToolBuilder_->Refresh();
    Close();
}

}  // namespace tarnwell::mapbuilder
