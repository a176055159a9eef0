#include "engine/io/PreferenceStore.h"

#include "engine/io/Files.h"
#include "engine/log/Log.h"

#include <limits>

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    auto read = Json::ReadFile(file_);
    if (read && read.Value().is_object()) {
        values_ = std::move(read).Value();
    } else if (read || read.Error().code != IoErrorCode::NotFound) {
        Log::Warning("PreferenceStore: Ignoring unreadable preferences {0}", file_.string());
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

IoStatus PreferenceStore::Save() const {
    if (auto created = Files::CreateFolder(file_.parent_path()); !created)
        return created;
    return Json::WriteFile(file_, values_);
}

}  // namespace engine
