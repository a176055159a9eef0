#pragma once
// The key-value preference store: a small JSON file in the data folder, read once when the store
// is made and written on Save.

#include "engine/io/DataFolder.h"
#include "engine/io/IoResult.h"
#include "engine/io/Json.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
public:
    /// Reads the file when it exists; an unreadable file logs a warning and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);
    /// The store of the data folder, in its file "preferences.json".
    explicit PreferenceStore(const DataFolder& folder)
        : PreferenceStore(folder.Path() / "preferences.json") {}

    [[nodiscard]] bool HasKey(std::string_view key) const;
    /// The stored text, or fallback when the key is missing or holds another type.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// The stored integer, or fallback when the key is missing or holds another type.
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    /// Removing a missing key is no error.
    void DeleteKey(std::string_view key);
    /// Writes every key to the file; Failed when the folder cannot be created or written.
    IoStatus Save() const;

private:
    std::filesystem::path file_;
    JsonValue values_ = JsonValue::object();
};

}  // namespace engine
