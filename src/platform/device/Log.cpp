/*
 * Sends each log line to the current device's sink or else to standard error, and makes type names
 * readable for messages. The formatting overload ends in the plain one, so that one alone decides
 * where a line goes.
 */
#include "platform/device/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/device/Device.h"

namespace tk {

void WriteLog(LogLevel level, std::string_view line) {
    const Device* device = Device::CurrentOrNull();
    // The sink gets the level and the bare line, without the prefix.
    if (device && device->logSink) return device->logSink(level, line);
    // Joined first and written in one call, so that lines from several threads do not mix.
    const std::string whole = fmt::format("{}{}\n", LogPrefix(level), line);
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

void WriteLog(LogLevel level, fmt::string_view format, fmt::format_args args) {
    WriteLog(level, fmt::vformat(format, args));
}

std::string_view LogPrefix(LogLevel level) {
    return level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
}

std::string TypeName(const std::type_info& type) {
    // The demangled text comes from malloc, hence free as the deleter. It is null on failure, and
    // the raw name serves instead.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    std::string name = readable ? readable.get() : type.name();
    if (name.ends_with('*')) name.pop_back();
    // Searching back from the first '<' leaves template arguments alone:
    // "tk::Singleton<tk::Scene>" becomes "Singleton<tk::Scene>".
    const auto scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace tk
