#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/device/Files.h"
#include "platform/math/Quat.h"
#include "platform/scene/Component.h"

namespace tk::test {

using tk::TemporaryFolder;

/// What a device has logged, each line with its level's prefix.
struct LogRecord {
    std::vector<std::string> log;
    bool expectsExceptions = false;

    int CountLogged(std::string_view text) const;
    bool Logged(std::string_view text) const { return CountLogged(text) > 0; }
};

/// A device with the shipped backends and an empty scene, for testing components. An exception that escapes a
/// callback fails the test, unless `expectsExceptions` is set.
class Phone : public LogRecord, public Device {
public:
    explicit Phone(Setup setup = {});

    /// Adds a T on an object of its own; `wire` sets it up before it wakes.
    template <class T, class Wire = void (*)(T&)>
    T& Add(Wire wire = [](T&) {}) {
        MakeCurrent();
        T* component = nullptr;
        scene.Assemble([&] {
            component = &scene.Create(TypeName(typeid(T))).Add<T>();
            wire(*component);
        });
        return *component;
    }

    /// Frames of a sixtieth of a second.
    void RunFrames(int count = 1);
    void RunFor(float seconds) { RunFrames(RoundToInt(seconds * 60)); }
};

MATCHER_P2(IsNear, expected, tolerance, "") { return Distance(arg, expected) <= tolerance; }

}  // namespace tk::test

namespace tk {

void PrintTo(Vec2 value, std::ostream* out);
void PrintTo(Vec3 value, std::ostream* out);
void PrintTo(Quat value, std::ostream* out);

}  // namespace tk
