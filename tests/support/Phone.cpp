/*
 * Builds a device whose log lines land in its own LogRecord, and teaches the test library to print
 * vectors and rotations.
 */
#include "support/Phone.h"

#include "app/Backends.h"

namespace tk::test {
namespace {

Device::Setup LoggingTo(LogRecord& record, Device::Setup setup) {
    // Holds the record by reference. LogRecord is the first base of Phone, so it is built before
    // Device and outlives it.
    setup.logSink = [&record](LogLevel level, std::string_view line) {
        record.log.push_back(fmt::format("{}{}", LogPrefix(level), line));
        if (level == LogLevel::Error && line.starts_with("exception in") && !record.expectsExceptions) {
            ADD_FAILURE() << line;
        }
    };
    return setup;
}

}  // namespace

// Counts lines, not occurrences: a line with the text twice counts once.
int LogRecord::CountLogged(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(log, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

Phone::Phone(Setup setup) : Device(LoggingTo(*this, std::move(setup))) { app::ProvideCommonBackends(*this); }

void Phone::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Step(1.0 / 60);
}

}  // namespace tk::test

namespace tk {

// These stand in tk, beside the types, because GoogleTest finds PrintTo through the argument's
// namespace.
void PrintTo(Vec2 value, std::ostream* out) { *out << fmt::format("({}, {})", value.x, value.y); }
void PrintTo(Vec3 value, std::ostream* out) { *out << fmt::format("({}, {}, {})", value.x, value.y, value.z); }
void PrintTo(Quat value, std::ostream* out) { PrintTo(value.ToEuler(), out); }

}  // namespace tk
