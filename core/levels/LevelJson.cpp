#include "core/levels/LevelJson.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace tarnwell::core {
namespace {

using Json = nlohmann::ordered_json;

// A float written through its shortest text, so 0.3f is stored as 0.3 rather than as the nearest
// double 0.30000001192092896.
double JsonFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// The record keeps no none apart from empty: an empty text, list or grid is written as null.
Json TextToJson(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

Json TextsToJson(const std::vector<std::string>& texts) {
    return texts.empty() ? Json(nullptr) : Json(texts);
}

Json GridToJson(const TextGrid& grid) {
    if (grid.Rows() == 0)
        return nullptr;
    Json rows = Json::array();
    for (std::size_t r = 0; r < grid.Rows(); ++r) {
        Json row = Json::array();
        for (std::size_t c = 0; c < grid.Columns(); ++c) row.push_back(grid.At(r, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

Json OffsetToJson(const Offset& offset) {
    Json json = Json::object();
    json["X"] = JsonFloat(offset.X);
    json["Y"] = JsonFloat(offset.Y);
    json["Z"] = JsonFloat(offset.Z);
    return json;
}

Json EnviromentToJson(const std::optional<Enviroment>& enviroment) {
    if (!enviroment)
        return nullptr;
    Json position = Json::object();
    position["x"] = JsonFloat(enviroment->EnviromentPosition().x);
    position["y"] = JsonFloat(enviroment->EnviromentPosition().y);
    position["z"] = JsonFloat(enviroment->EnviromentPosition().z);
    Json json = Json::object();
    json["EnvironmentPrefabName"] = TextToJson(enviroment->EnvironmentPrefabName());
    json["EnviromentPosition"] = std::move(position);
    return json;
}

void Unreadable(std::string_view key) {
    engine::Log::Warning("Level: {0} is not readable, keeping its default", key);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Reads one member of an object, matched by name without regard to case (an exact match first);
// missing or null keeps the caller's fallback.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    auto found = object.find(std::string(key));
    for (auto it = object.begin(); found == object.end() && it != object.end(); ++it) {
        if (SameIgnoringCase(it.key(), key))
            found = it;
    }
    if (found == object.end() || found->is_null())
        return nullptr;
    return &*found;
}

std::string ReadText(const Json& object, std::string_view key, std::string fallback = {}) {
    const Json* value = Member(object, key);
    if (value == nullptr)
        return fallback;
    if (!value->is_string()) {
        Unreadable(key);
        return fallback;
    }
    return value->get<std::string>();
}

float ReadFloat(const Json& object, std::string_view key, float fallback) {
    const Json* value = Member(object, key);
    if (value == nullptr)
        return fallback;
    if (!value->is_number()) {
        Unreadable(key);
        return fallback;
    }
    return value->get<float>();
}

std::int32_t ReadInt(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    if (value == nullptr)
        return 0;
    if (!value->is_number_integer()) {
        Unreadable(key);
        return 0;
    }
    return value->get<std::int32_t>();
}

bool ReadBool(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    if (value == nullptr)
        return false;
    if (!value->is_boolean()) {
        Unreadable(key);
        return false;
    }
    return value->get<bool>();
}

std::vector<std::string> ReadTexts(const Json& object, std::string_view key) {
    std::vector<std::string> texts;
    const Json* value = Member(object, key);
    if (value == nullptr)
        return texts;
    if (!value->is_array()) {
        Unreadable(key);
        return texts;
    }
    for (const Json& each : *value)
        texts.push_back(each.is_string() ? each.get<std::string>() : std::string());
    return texts;
}

TextGrid ReadGrid(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    if (value == nullptr)
        return {};
    if (!value->is_array() || !std::all_of(value->begin(), value->end(),
                                           [](const Json& row) { return row.is_array() || row.is_null(); })) {
        Unreadable(key);
        return {};
    }
    std::size_t columns = 0;
    for (const Json& row : *value) columns = std::max(columns, row.is_array() ? row.size() : 0);
    TextGrid grid(value->size(), columns);
    for (std::size_t r = 0; r < value->size(); ++r) {
        const Json& row = (*value)[r];
        if (!row.is_array())
            continue;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c].is_string())
                grid.At(r, c) = row[c].get<std::string>();
        }
    }
    return grid;
}

Offset ReadOffset(const Json& object, std::string_view key, Offset fallback) {
    const Json* value = Member(object, key);
    if (value == nullptr)
        return fallback;
    if (!value->is_object()) {
        Unreadable(key);
        return fallback;
    }
    return Offset{ReadFloat(*value, "X", fallback.X), ReadFloat(*value, "Y", fallback.Y),
                  ReadFloat(*value, "Z", fallback.Z)};
}

// Accepts {"x", "y", "z"} and, as other tools write vectors, [x, y, z].
glm::vec3 ReadPosition(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    if (value == nullptr)
        return glm::vec3(0.0f);
    if (value->is_object()) {
        return {ReadFloat(*value, "x", 0.0f), ReadFloat(*value, "y", 0.0f), ReadFloat(*value, "z", 0.0f)};
    }
    if (value->is_array() && value->size() == 3 &&
        std::all_of(value->begin(), value->end(), [](const Json& n) { return n.is_number(); })) {
        return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
    }
    Unreadable(key);
    return glm::vec3(0.0f);
}

std::optional<Enviroment> ReadEnviroment(const Json& object) {
    const Json* value = Member(object, "Enviroment");
    if (value == nullptr)
        return std::nullopt;
    if (!value->is_object()) {
        Unreadable("Enviroment");
        return std::nullopt;
    }
    return Enviroment(ReadText(*value, "EnvironmentPrefabName"), ReadPosition(*value, "EnviromentPosition"));
}

}  // namespace

nlohmann::ordered_json LevelToJson(const Level& level) {
    Json json = Json::object();
    json["OrderIndex"] = level.OrderIndex();
    json["LevelDescription"] = TextToJson(level.LevelDescription());
    json["LevelCaption"] = TextToJson(level.LevelCaption());
    json["Zone"] = TextToJson(level.Zone());
    json["ExpectedCompletionTime"] = JsonFloat(level.ExpectedCompletionTime());
    json["Music"] = TextsToJson(level.Music());
    json["IsMultiplayer"] = level.IsMultiplayer();
    json["LevelName"] = TextToJson(level.LevelName());
    json["Map"] = GridToJson(level.Map());
    json["GameObjects"] = GridToJson(level.GameObjects());
    json["Enemies"] = GridToJson(level.Enemies());
    json["Objectives"] = GridToJson(level.Objectives());
    json["Enviroment"] = EnviromentToJson(level.Enviroment());
    json["SkyBox"] = GridToJson(level.SkyBox());
    json["Camera"] = TextToJson(level.Camera());
    json["PlayerController"] = TextToJson(level.PlayerController());
    json["TerrainOffset"] = OffsetToJson(level.TerrainOffset());
    json["ObjectOffset"] = OffsetToJson(level.ObjectOffset());
    json["UnitActorScale"] = OffsetToJson(level.UnitActorScale());
    json["GridCellSize"] = OffsetToJson(level.GridCellSize());
    json["UnitActorOffset"] = OffsetToJson(level.UnitActorOffset());
    return json;
}

std::string LevelToJsonText(const Level& level) {
    return LevelToJson(level).dump(2);
}

std::optional<Level> LevelFromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) {
        engine::Log::Error("Level: the level file does not hold a level");
        return std::nullopt;
    }
    Level level(ReadGrid(json, "Map"), ReadGrid(json, "GameObjects"), ReadGrid(json, "Enemies"),
                ReadGrid(json, "Objectives"), ReadEnviroment(json), ReadGrid(json, "SkyBox"),
                ReadText(json, "Camera"), ReadText(json, "PlayerController"));
    level.SetOrderIndex(ReadInt(json, "OrderIndex"));
    level.SetLevelDescription(ReadText(json, "LevelDescription"));
    level.SetLevelCaption(ReadText(json, "LevelCaption"));
    level.SetZone(ReadText(json, "Zone"));
    level.SetExpectedCompletionTime(ReadFloat(json, "ExpectedCompletionTime", 0.0f));
    level.SetMusic(ReadTexts(json, "Music"));
    level.SetIsMultiplayer(ReadBool(json, "IsMultiplayer"));
    level.SetLevelName(ReadText(json, "LevelName"));
    level.SetTerrainOffset(ReadOffset(json, "TerrainOffset", level.TerrainOffset()));
    level.SetObjectOffset(ReadOffset(json, "ObjectOffset", level.ObjectOffset()));
    level.SetUnitActorScale(ReadOffset(json, "UnitActorScale", level.UnitActorScale()));
    level.SetGridCellSize(ReadOffset(json, "GridCellSize", level.GridCellSize()));
    level.SetUnitActorOffset(ReadOffset(json, "UnitActorOffset", level.UnitActorOffset()));
    return level;
}

std::optional<Level> LevelFromJsonText(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("Level: the level file is not JSON");
        return std::nullopt;
    }
    return LevelFromJson(json);
}

}  // namespace tarnwell::core
