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

Result<nlohmann::json> ReadPreferences(const std::filesystem::path& file) {
    auto text = Files::ReadAllText(file, kMaxFileBytes);
    if (!text)
        return text.Error();
    if (NestsDeeperThan(text.Value(), kMaxDepth))
        return Error{ErrorCode::Unreadable, "nested too deep"};
    nlohmann::json value = nlohmann::json::parse(text.Value(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return Error{ErrorCode::Unreadable, "not valid JSON"};
    if (!value.is_object())
        return Error{ErrorCode::Unreadable, "not an object"};
    return value;
}

std::filesystem::path KeptAsideName(const std::filesystem::path& file, int copy) {
    std::string name = file.string() + ".corrupt";
    if (copy > 0)
        name += "." + std::to_string(copy);
    return name;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    auto read = ReadPreferences(file_);
    if (read) {
        values_ = std::move(read).Value();
    } else if (read.Error().code != ErrorCode::NotFound) {
        Log::Warning("PreferenceStore: Ignoring unreadable preferences {0}: {1}", file_.string(),
                     read.Error().message);
        // Whatever kept it from being read (damage, a folder in its place, no permission), the
        // next save must not write over it.
        keepAside_ = true;
    }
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
        if (auto kept = KeepAside(); !kept)
            return kept;
        keepAside_ = false;
    }
    // Invalid UTF-8 in a text value is replaced instead of throwing mid-save.
    return Files::WriteAllText(file_, values_.dump(4, ' ', false, nlohmann::json::error_handler_t::replace));
}

Result<void> PreferenceStore::KeepAside() {
    for (int copy = 0; copy < kMaxKeptAside; ++copy) {
        const std::filesystem::path aside = KeptAsideName(file_, copy);
        auto moved = Files::RenameIfFree(file_, aside);
        if (!moved) {
            if (moved.Error().code == ErrorCode::NotFound)
                return Result<void>();  // gone meanwhile: nothing to keep
            return Error{ErrorCode::Failed,
                         "Cannot keep " + file_.string() + " aside: " + moved.Error().message};
        }
        if (moved.Value()) {
            keptAside_ = aside;
            return Result<void>();
        }
    }
    Log::Warning("PreferenceStore: {0} copies of damaged preferences are kept already; not keeping {1}",
                 kMaxKeptAside, file_.string());
    return Result<void>();
}

}  // namespace engine
