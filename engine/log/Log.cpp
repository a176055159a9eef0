/*
 * Filters log lines by level and sends each accepted one either to the innermost live LogCapture
 * or to a coloured stderr logger. Write drops Info lines while the switch is off before it looks
 * for a capture, so a capture gets just what the console would have got. The switch and the
 * capture pointer are file-wide state shared by Log and LogCapture.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

#ifdef TARNWELL_DEVELOPMENT_BUILD
bool enabled = true;
#else
bool enabled = false;
#endif

// Only the innermost capture receives lines; captures nest like scopes.
LogCapture* activeCapture = nullptr;

spdlog::logger& Logger() {
    // Created on first use and kept, since spdlog registers the name and throws when the same name
    // is created twice.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto created = spdlog::stderr_color_mt("tarnwell");
        created->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        return created;
    }();
    return *logger;
}

}  // namespace

bool Log::Enabled() {
    return enabled;
}
void Log::SetEnabled(bool value) {
    enabled = value;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Info && !enabled)
        return;
    if (activeCapture != nullptr) {
        activeCapture->lines_.push_back({level, std::string(message)});
        return;
    }
    switch (level) {
        case LogLevel::Info:
            Logger().info(message);
            break;
        case LogLevel::Warning:
            Logger().warn(message);
            break;
        case LogLevel::Error:
            Logger().error(message);
            break;
    }
}

LogCapture::LogCapture() : previous_(activeCapture) {
    activeCapture = this;
}
// Gives the lines back to the enclosing capture, so captures must end in the reverse order of
// their creation.
LogCapture::~LogCapture() {
    activeCapture = previous_;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsPart(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

size_t LogCapture::Count(std::string_view text) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
