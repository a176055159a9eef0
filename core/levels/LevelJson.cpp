/*
 * Turns a level record into level file text and back. Writing goes through LevelTextWriter, which
 * appends in call order and tracks only the depth and whether the open bracket is still empty.
 * Reading looks each member up by name through Member, checks its type and falls back to a
 * default, so a bad member costs a warning and not the level. Only text that is not JSON, or whose
 * root is not an object, gives no level. Empty texts, lists and grids held directly by the level
 * are written as null and read back as empty.
 */
#include "core/levels/LevelJson.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarnwell::core {
namespace {

using Json = nlohmann::ordered_json;

// Far beyond any map the editor makes (29 by 29), and small enough that a grid read from a file
// cannot ask for more than a few megabytes.
constexpr std::size_t kMaxGridSide = 256;

// The level file's text, laid out as the map builder writes it: two spaces a level, one member or
// element a line, "[]" and "{}" when empty.
class LevelTextWriter {
public:
    // Leaves the line open after the colon, so exactly one value, or one Open and Close pair, must
    // follow.
    void Key(std::string_view key) {
        Separate();
        AppendString(key);
        out_ += ": ";
    }
    void Element() { Separate(); }
    // Open('{'), Key("X"), Int(1), Close('}') gives "{", then an indented line with "X": 1, then
    // "}" on a line of its own; Open followed directly by Close gives "{}".
    void Open(char bracket) {
        out_ += bracket;
        ++depth_;
        first_ = true;
    }
    void Close(char bracket) {
        const bool empty = first_;
        // The depth drops before the new line, so the closing bracket lines up with the line that
        // opened it.
        --depth_;
        if (!empty)
            NewLine();
        out_ += bracket;
        // The bracket just closed is itself a member of the one around it, so that one is not
        // empty and its next member needs a comma. This is why a single flag serves all depths
        // without a stack.
        first_ = false;
    }
    void Null() { out_ += "null"; }
    void Bool(bool value) { out_ += value ? "true" : "false"; }
    void Int(std::int32_t value) { out_ += std::to_string(value); }
    // The shortest fixed-point text that reads back as the same 32-bit float, always with a
    // decimal point (1.0, 0.3, -0.2); JSON has no form for a value that is not finite.
    void Float(float value) {
        if (!std::isfinite(value)) {
            Null();
            return;
        }
        // The longest fixed-point text of a 32-bit float, a tiny fraction with its leading zeros,
        // stays under 64 characters, so the conversion cannot run out of room.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
        out_ += text;
        // 1.0f converts to "1" and gets ".0" added; 0.3f already has its point.
        if (text.find('.') == std::string_view::npos)
            out_ += ".0";
    }
    // Malformed UTF-8 becomes U+FFFD rather than a file no reader accepts.
    void String(std::string_view text) { AppendString(text); }
    void TextOrNull(const std::string& text) { text.empty() ? Null() : String(text); }

    // Moves the text out, so call it once, after the last Close.
    [[nodiscard]] std::string Take() { return std::move(out_); }

private:
    void Separate() {
        if (!first_)
            out_ += ',';
        first_ = false;
        NewLine();
    }
    void NewLine() {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }
    void AppendString(std::string_view text) {
        // Dumping a string value adds the quotes and escapes. The false keeps non-ASCII characters
        // as they are; the replace handler is needed because the default one throws on malformed
        // UTF-8.
        out_ += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    std::string out_;
    int depth_ = 0;
    bool first_ = true;
};

// The record keeps no none apart from empty: an empty list or grid is written as null.
void WriteTexts(LevelTextWriter& w, const std::vector<std::string>& texts) {
    if (texts.empty()) {
        w.Null();
        return;
    }
    w.Open('[');
    for (const auto& text : texts) {
        w.Element();
        // An empty text inside a list is written as "" and not as null, as are empty grid cells.
        w.String(text);
    }
    w.Close(']');
}

void WriteGrid(LevelTextWriter& w, const TextGrid& grid) {
    if (grid.Rows() == 0) {
        w.Null();
        return;
    }
    w.Open('[');
    for (std::size_t r = 0; r < grid.Rows(); ++r) {
        w.Element();
        w.Open('[');
        for (std::size_t c = 0; c < grid.Columns(); ++c) {
            w.Element();
            w.String(grid.At(r, c));
        }
        w.Close(']');
    }
    w.Close(']');
}

// The caller names the keys because offsets use capital letters and the environment's position
// small ones.
void WriteXyz(LevelTextWriter& w, const char* x, float xv, const char* y, float yv, const char* z, float zv) {
    w.Open('{');
    w.Key(x);
    w.Float(xv);
    w.Key(y);
    w.Float(yv);
    w.Key(z);
    w.Float(zv);
    w.Close('}');
}

void WriteOffset(LevelTextWriter& w, const Offset& offset) {
    WriteXyz(w, "X", offset.X, "Y", offset.Y, "Z", offset.Z);
}

void WriteEnviroment(LevelTextWriter& w, const std::optional<Enviroment>& enviroment) {
    if (!enviroment) {
        w.Null();
        return;
    }
    const glm::vec3 position = enviroment->EnviromentPosition();
    w.Open('{');
    w.Key("EnvironmentPrefabName");
    // An environment without a template name is still written as an object, with null for the
    // name, so it reads back as present and not as none.
    w.TextOrNull(enviroment->EnvironmentPrefabName());
    w.Key("EnviromentPosition");
    WriteXyz(w, "x", position.x, "y", position.y, "z", position.z);
    w.Close('}');
}

void Unreadable(std::string_view key) {
    engine::Log::Warning("Level: {0} is not readable, keeping its default", key);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a has. The casts are needed because std::tolower is undefined for negative values other than
    // EOF.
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
    // Runs only when the exact lookup failed and stops at the first match in file order. An exact
    // match that holds null still counts as missing, even if another spelling has a value.
    for (auto it = object.begin(); found == object.end() && it != object.end(); ++it) {
        if (SameIgnoringCase(it.key(), key))
            found = it;
    }
    if (found == object.end() || found->is_null())
        return nullptr;
    // Points into the object, so it is valid only while the object lives unchanged.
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
    // A number beyond the float range would not survive the conversion.
    const double number = value->is_number() ? value->get<double>() : 0.0;
    // 1e39 is finite as a double but above the float maximum of about 3.4e38, so it is refused.
    // The type is tested before get, which would throw on a text.
    if (!value->is_number() || !std::isfinite(number) ||
        std::fabs(number) > std::numeric_limits<float>::max()) {
        Unreadable(key);
        return fallback;
    }
    return static_cast<float>(number);
}

std::int32_t ReadInt(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    if (value == nullptr)
        return 0;
    // Unsigned numbers are tested on their own: read as signed 64-bit, 18446744073709551615 would
    // turn into -1 and seem to fit. Fractions are refused too, even 2.0.
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                          : value->is_number_integer() &&
                                value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) {
        Unreadable(key);
        return 0;
    }
    return static_cast<std::int32_t>(value->get<std::int64_t>());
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
    // An element that is not a string becomes an empty text without a warning, so the later ones
    // keep their positions.
    for (const Json& each : *value)
        texts.push_back(each.is_string() ? each.get<std::string>() : std::string());
    return texts;
}

TextGrid ReadGrid(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    if (value == nullptr)
        return {};
    // A null row is accepted as a row of empty cells, but any other row that is not an array
    // discards the whole grid, since its cells could no longer be matched to those of the other
    // grids.
    if (!value->is_array() || !std::all_of(value->begin(), value->end(),
                                           [](const Json& row) { return row.is_array() || row.is_null(); })) {
        Unreadable(key);
        return {};
    }
    // The widest row sets the width: [["a"], ["b", "c"], null] becomes 3 rows by 2 columns, with
    // only "a", "b" and "c" filled in.
    std::size_t columns = 0;
    for (const Json& row : *value) columns = std::max(columns, row.is_array() ? row.size() : 0);
    // Short rows are filled out, so one long row among many short ones must not blow up.
    if (value->size() > kMaxGridSide || columns > kMaxGridSide) {
        Unreadable(key);
        return {};
    }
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
    // Each axis falls back on its own: {"X": 2} read with the fallback (1, 1, 1) gives (2, 1, 1).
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
        // The array is rewritten as an object so that ReadFloat applies the same range check and
        // fallback to both forms.
        Json xyz = Json::object();
        xyz["x"] = (*value)[0];
        xyz["y"] = (*value)[1];
        xyz["z"] = (*value)[2];
        return {ReadFloat(xyz, "x", 0.0f), ReadFloat(xyz, "y", 0.0f), ReadFloat(xyz, "z", 0.0f)};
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
    // An object without a name still gives an environment, with an empty name; only a missing,
    // null or wrongly typed member gives none.
    return Enviroment(ReadText(*value, "EnvironmentPrefabName"), ReadPosition(*value, "EnviromentPosition"));
}

}  // namespace

// The order of these calls is the order of the members in the file. The reader finds members by
// name and does not depend on it, but a member added here needs its counterpart in LevelFromJson,
// or it is lost on loading.
std::string LevelToJsonText(const Level& level) {
    LevelTextWriter w;
    w.Open('{');
    w.Key("OrderIndex");
    w.Int(level.OrderIndex());
    w.Key("LevelDescription");
    w.TextOrNull(level.LevelDescription());
    w.Key("LevelCaption");
    w.TextOrNull(level.LevelCaption());
    w.Key("Zone");
    w.TextOrNull(level.Zone());
    w.Key("ExpectedCompletionTime");
    w.Float(level.ExpectedCompletionTime());
    w.Key("Music");
    WriteTexts(w, level.Music());
    w.Key("IsMultiplayer");
    w.Bool(level.IsMultiplayer());
    w.Key("LevelName");
    w.TextOrNull(level.LevelName());
    w.Key("Map");
    WriteGrid(w, level.Map());
    w.Key("GameObjects");
    WriteGrid(w, level.GameObjects());
    w.Key("Enemies");
    WriteGrid(w, level.Enemies());
    w.Key("Objectives");
    WriteGrid(w, level.Objectives());
    w.Key("Enviroment");
    WriteEnviroment(w, level.Enviroment());
    w.Key("SkyBox");
    WriteGrid(w, level.SkyBox());
    w.Key("Camera");
    w.TextOrNull(level.Camera());
    w.Key("PlayerController");
    w.TextOrNull(level.PlayerController());
    w.Key("TerrainOffset");
    WriteOffset(w, level.TerrainOffset());
    w.Key("ObjectOffset");
    WriteOffset(w, level.ObjectOffset());
    w.Key("UnitActorScale");
    WriteOffset(w, level.UnitActorScale());
    w.Key("GridCellSize");
    WriteOffset(w, level.GridCellSize());
    w.Key("UnitActorOffset");
    WriteOffset(w, level.UnitActorOffset());
    w.Close('}');
    return w.Take();
}

std::optional<Level> LevelFromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) {
        engine::Log::Error("Level: the level file does not hold a level");
        return std::nullopt;
    }
    // Arguments may be evaluated in any order; that is harmless because each read depends only on
    // the JSON.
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
    // The fallback is the value the new level already holds, so the defaults live in one place,
    // the Level class. A number that was not finite was written as null and so comes back as that
    // default.
    level.SetTerrainOffset(ReadOffset(json, "TerrainOffset", level.TerrainOffset()));
    level.SetObjectOffset(ReadOffset(json, "ObjectOffset", level.ObjectOffset()));
    level.SetUnitActorScale(ReadOffset(json, "UnitActorScale", level.UnitActorScale()));
    level.SetGridCellSize(ReadOffset(json, "GridCellSize", level.GridCellSize()));
    level.SetUnitActorOffset(ReadOffset(json, "UnitActorOffset", level.UnitActorOffset()));
    return level;
}

std::optional<Level> LevelFromJsonText(std::string_view text) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which must
    // be tested before use.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("Level: the level file is not JSON");
        return std::nullopt;
    }
    return LevelFromJson(json);
}

}  // namespace tarnwell::core
