#pragma once
// The key-value preference store: a small JSON file in the data folder, read once when the store
// is made and written on Save.

#include "engine/io/DataFolder.h"
#include "engine/log/Result.h"

#include <nlohmann/json.hpp>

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
    /// Writes every key to the file, in key order; Failed when the folder cannot be created or
    /// written. The first save after an unreadable file renames that file aside first, to the
    /// first free name of the file's path + ".corrupt", ".corrupt.1" … ".corrupt.9", so that
    /// earlier copies stay. When all ten are taken the damaged file is not kept (logged).
    Result<void> Save();
    /// Where Save kept this store's unreadable file; empty until it has.
    [[nodiscard]] const std::filesystem::path& KeptAsidePath() const { return keptAside_; }

    /// Copies of damaged files kept side by side; they are small, but a file damaged on every run
    /// must not fill the folder.
    static constexpr int kMaxKeptAside = 10;

private:
    Result<void> KeepAside();

    std::filesystem::path file_;
    // A sorted map, not the insertion-ordered JSON of other files: reading n keys into a
    // vector-backed object is quadratic (a 1 MiB file of short keys took 20 s).
    nlohmann::json values_ = nlohmann::json::object();
    bool keepAside_ = false;
    std::filesystem::path keptAside_;
};

}  // namespace engine
