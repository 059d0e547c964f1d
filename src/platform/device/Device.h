#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Log.h"
#include "platform/device/Preferences.h"
#include "platform/math/Random.h"
#include "platform/scene/Event.h"
#include "platform/scene/Scene.h"

namespace tk {

class Mailbox;

constexpr float kPhysicsStep = 0.02f;

/// The moments of a frame at which systems run, in order. Components' own callbacks lie between them.
enum class Phase {
    Receive,      ///< room messages, sensors, results of other threads
    Input,        ///< this frame's touches and keys become readable
    Interface,    ///< the user interface turns them into events
    PhysicsStep,  ///< after FixedUpdate, once for each step that is due
    BeforeUpdate,
    Animate,  ///< after Update, routines and delayed calls
    Present,  ///< after LateUpdate, just before drawing
    Send,     ///< after destruction and scene loading
};

/// A part of the platform that a device runs every frame. Made on first use by Device::Get.
class System {
public:
    virtual ~System() = default;
    virtual void Run(Phase phase) = 0;
};

struct Clock {
    double time = 0;      ///< game seconds; a stalled frame counts for a tenth of a second at most
    double realTime = 0;  ///< seconds, stalls included
    float frameTime = 0;  ///< the physics step during one
    std::uint64_t frame = 0;
    double unsimulated = 0;  ///< game seconds since the last physics step
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// The size comes from the window; the rest are wishes that the window carries out.
struct Screen {
    static constexpr int kNeverSleep = -1, kSystemSleep = -2;

    int width = 1280, height = 720;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = kSystemSleep;
    bool fullScreen = false;
    bool cursorVisible = true, cursorLocked = false;

    Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

/// One phone: its scene, clocks, preferences, log and backends. Several can live in one process, on one thread.
class Device {
public:
    struct Setup {
        std::vector<SceneEntry> scenes;
        std::filesystem::path dataFolder;  ///< empty for a device that stores nothing
        std::uint64_t seed = 1;
        std::function<void(LogLevel, std::string_view)> logSink;
    };

    /// A new device is the current one.
    explicit Device(Setup setup);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// The device whose frame is running, or that was last made current on this thread. Throws when there is none.
    static Device& Current();
    static Device* CurrentOrNull();
    void MakeCurrent();

    /// The files that the game keeps in its data folder, the only ones whose drafts a start may remove there.
    static constexpr std::string_view kPreferencesFile = "preferences.txt", kDrawingFile = "MyDrawing.png";
    static constexpr std::array<std::string_view, 2> kOwnFiles = {kPreferencesFile, kDrawingFile};

    const std::filesystem::path dataFolder;
    std::function<void(LogLevel, std::string_view)> logSink;
    Clock clock;
    Screen screen;
    Random random;
    Preferences preferences;
    Scene scene;
    const std::shared_ptr<Mailbox> mailbox;
    /// After a scene has been built and has woken, before its first frame.
    SceneEvent onSceneLoaded;

    /// Runs one frame that lasts `seconds`, and leaves this device current. `draw` is called where drawing belongs.
    void Step(double seconds, const std::function<void()>& draw = {});
    void SetFocus(bool focused);

    /// Replaces the scene at the end of this frame. An unknown name is logged and changes nothing.
    void LoadScene(const std::string& name);
    /// For use between frames. Passes on what the scene's builder throws.
    void LoadSceneNow(const std::string& name);
    bool IsLoadingScene() const { return requestedScene.has_value(); }
    bool HasScene(const std::string& name) const;

    /// This device's T, default-constructed on first use. A T that is a System runs every frame from then on.
    template <class T>
    T& Get() {
        if (T* existing = Find<T>()) return *existing;
        return Provide<T>(std::make_shared<T>());
    }
    /// Null when nothing of that type was provided or made: how the platform asks for a backend.
    template <class T>
    T* Find() const {
        return static_cast<T*>(Slot(SlotOf<T>()));
    }
    /// Hands the device its T, usually a backend named by its interface. They are released in reverse order.
    template <class T>
    T& Provide(std::shared_ptr<T> provided) {
        T& part = *provided;
        if constexpr (std::is_base_of_v<System, T>) systems.push_back(&part);
        Fill(SlotOf<T>(), std::move(provided));
        return part;
    }

private:
    template <class>
    friend class DeviceLocal;

    static std::size_t NewSlot();
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    void* Slot(std::size_t slot) const { return slot < slots.size() ? slots[slot] : nullptr; }
    void Fill(std::size_t slot, std::shared_ptr<void> part);

    void RunSystems(Phase phase);
    void RunPhysicsSteps();

    std::vector<SceneEntry> scenes;
    std::optional<std::string> requestedScene;
    std::vector<void*> slots;
    std::vector<std::shared_ptr<void>> parts;
    std::vector<System*> systems;
    bool sceneIsNew = false;
};

/// Seconds of game time on the current device.
inline float Time() { return static_cast<float>(Device::Current().clock.time); }
/// The length of this frame, or of the physics step during one.
inline float FrameTime() { return Device::Current().clock.frameTime; }
inline Random& Rng() { return Device::Current().random; }
inline Preferences& Prefs() { return Device::Current().preferences; }

}  // namespace tk
