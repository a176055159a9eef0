#pragma once
// The key-value preference store: a small JSON file in the data folder, read once when the store
// is made and written on Save.

#include "engine/io/DataFolder.h"
#include "engine/io/Json.h"
#include "engine/log/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
public:
    /// Reads the file when it exists; an unreadable file (not JSON, not an object, nested more than
    /// 32 deep or over 1 MiB) logs a warning and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);
    /// The store of the data folder, in its file "preferences.json".
    explicit PreferenceStore(const DataFolder& folder)
        : PreferenceStore(folder.Path() / "preferences.json") {}

    [[nodiscard]] bool HasKey(std::string_view key) const;
    /// The stored text, or fallback when the key is missing or holds another type.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// The stored integer, or fallback when the key is missing, holds another type or a number
    /// beyond the 32-bit range.
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    /// Removing a missing key is no error.
    void DeleteKey(std::string_view key);
    /// Writes every key to the file; Failed when the folder cannot be created or written. The
    /// first save after an unreadable file renames that file to KeptAsidePath() first.
    Result<void> Save();
    /// Where an unreadable file is kept: the file's path + ".corrupt".
    [[nodiscard]] std::filesystem::path KeptAsidePath() const;

private:
    std::filesystem::path file_;
    JsonValue values_ = JsonValue::object();
    bool keepAside_ = false;
};

}  // namespace engine
