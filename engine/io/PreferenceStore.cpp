#include "engine/io/PreferenceStore.h"

#include "engine/io/Files.h"
#include "engine/log/Log.h"

#include <limits>

namespace engine {

namespace {

// Preferences are a flat object; the bounds only keep a damaged or hostile file from costing
// much, or from nesting deeper than the writer's recursion can follow.
constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr int kMaxDepth = 32;

// Brackets outside strings, counted before the text is parsed.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

Result<JsonValue> ReadPreferences(const std::filesystem::path& file) {
    auto text = Files::ReadAllText(file, kMaxFileBytes);
    if (!text)
        return text.Error();
    if (NestsDeeperThan(text.Value(), kMaxDepth))
        return Error{ErrorCode::Unreadable, "nested too deep"};
    auto value = Json::Parse(text.Value());
    if (value && !value.Value().is_object())
        return Error{ErrorCode::Unreadable, "not an object"};
    return value;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    auto read = ReadPreferences(file_);
    if (read) {
        values_ = std::move(read).Value();
    } else if (read.Error().code != ErrorCode::NotFound) {
        Log::Warning("PreferenceStore: Ignoring unreadable preferences {0}", file_.string());
        keepAside_ = read.Error().code == ErrorCode::Unreadable;
    }
}

std::filesystem::path PreferenceStore::KeptAsidePath() const {
    return file_.string() + ".corrupt";
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_string())
        return std::string(fallback);
    return it->get<std::string>();
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer())
        return fallback;
    // Non-negative numbers are held unsigned; beyond the signed 64-bit range a signed read wraps.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? fallback
                   : static_cast<std::int32_t>(value);
    }
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return fallback;
    }
    return static_cast<std::int32_t>(value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = value;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    values_[std::string(key)] = value;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    values_.erase(std::string(key));
}

Result<void> PreferenceStore::Save() {
    if (auto created = Files::CreateFolder(file_.parent_path()); !created)
        return created;
    if (keepAside_) {
        std::error_code error;
        std::filesystem::rename(file_, KeptAsidePath(), error);
        if (error && error != std::errc::no_such_file_or_directory) {
            return Error{ErrorCode::Failed, "Cannot keep " + file_.string() + " aside: " + error.message()};
        }
        keepAside_ = false;
    }
    return Json::WriteFile(file_, values_);
}

}  // namespace engine
