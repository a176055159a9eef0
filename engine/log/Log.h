#pragma once
// The platform log: three levels, to stderr. Warnings and errors are written in every build; the
// switch turns the detailed level (information) on or off. Development builds start with it on,
// others off; the scene bootstrap sets it again at every scene start.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    /// Whether information lines are written. Off, Info is a cheap no-op; warnings and errors are
    /// written either way.
    static bool Enabled();
    static void SetEnabled(bool enabled);

    static void Write(LogLevel level, std::string_view message);

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        if (Enabled())
            Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
};

struct LogLine {
    LogLevel level;
    std::string text;
};

/// Collects, instead of printing, every line written while it lives, so tests can assert on
/// exact texts. A switched-off log writes no information lines, captured or not.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogLine>& Lines() const { return lines_; }
    /// True when a line with exactly this text was written.
    [[nodiscard]] bool Contains(std::string_view text) const;
    /// True when a line containing this text was written.
    [[nodiscard]] bool ContainsPart(std::string_view part) const;
    [[nodiscard]] size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace engine
