/*
 * Prefixes messages and hands them to the device's log; the public functions differ only in the
 * level they pass to Write.
 */
#include "bodytracking/core/Logger.h"

#include "platform/device/Log.h"

namespace tk::body::Logger {
namespace {

// An empty context drops the brackets: "Ready" becomes "Bodyloom: Ready", or "Bodyloom [Hand]:
// Ready" with the context "Hand".
void Write(LogLevel level, std::string_view message, std::string_view context) {
    WriteLog(level, context.empty() ? fmt::format("Bodyloom: {}", message)
                                    : fmt::format("Bodyloom [{}]: {}", context, message));
}

}  // namespace

void LogError(std::string_view message, std::string_view context) { Write(LogLevel::Error, message, context); }
void LogWarning(std::string_view message, std::string_view context) { Write(LogLevel::Warning, message, context); }
void LogInfo(std::string_view message, std::string_view context) { Write(LogLevel::Info, message, context); }
// Shares the Info level with LogInfo, so the log does not tell the two apart.
void LogKey(std::string_view message, std::string_view context) { Write(LogLevel::Info, message, context); }

}  // namespace tk::body::Logger
