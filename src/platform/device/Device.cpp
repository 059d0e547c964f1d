/*
 * Runs one device: its clock, scene, systems and shared parts. `Step` plays a frame in a fixed
 * order, from incoming letters through physics, updates and drawing to sending. Code finds its
 * device through a pointer kept per thread, which is why the entry points make the device current
 * first. Exceptions from letters and systems do not end the frame; those that are kept as fatal
 * are rethrown once it is over.
 */
#include "platform/device/Device.h"

#include <atomic>

#include "platform/device/FatalFailure.h"
#include "platform/device/Mailbox.h"
#include "platform/scene/Component.h"

namespace tk {
namespace {

// Caps game time, and with it the physics steps of one frame. After a stall of 0.5 s, `realTime`
// gains 0.5 but `time` gains 0.1.
constexpr double kLongestFrame = 0.1;

thread_local Device* current = nullptr;

template <class Work>
void Survive(Work&& work) {
    try {
        work();
    } catch (const std::exception& failure) {
        if (!FatalFailure::Keep(failure)) LogError("exception in the platform: {}", failure.what());
    }
}

}  // namespace

Device::Device(Setup setup)
    : dataFolder(std::move(setup.dataFolder)),
      logSink(std::move(setup.logSink)),
      random(setup.seed),
      mailbox(std::make_shared<Mailbox>()),
      scenes(std::move(setup.scenes)) {
    if (!dataFolder.empty()) {
        EnsureWritableFolder(dataFolder);
        RemoveAbandonedDrafts(dataFolder, kOwnFiles);
    }
    MakeCurrent();
    if (!dataFolder.empty()) preferences.Open(dataFolder / kPreferencesFile);
}

Device::~Device() {
    // Code that runs during the teardown may ask for the current device, so it has to be this one
    // until the end.
    Device* const previous = std::exchange(current, this);
    // The scene goes first, while the systems and parts that its components use still exist.
    scene.Unload(true);
    mailbox->TakeAll();
    systems.clear();
    // The newest part goes first, so it can still use those made before it. Its slot is emptied
    // before `last` destroys it, so no lookup finds a part that is half gone.
    while (!parts.empty()) {
        const std::shared_ptr<void> last = std::move(parts.back());
        parts.pop_back();
        std::ranges::replace(slots, last.get(), nullptr);
    }
    current = previous == this ? nullptr : previous;
}

Device& Device::Current() {
    if (!current) throw std::logic_error("this thread has no device");
    return *current;
}

Device* Device::CurrentOrNull() { return current; }

void Device::MakeCurrent() { current = this; }

void Device::Step(double seconds, const std::function<void()>& draw) {
    MakeCurrent();
    const double gameSeconds = std::min(seconds, kLongestFrame);
    ++clock.frame;
    clock.realTime += seconds;
    clock.time += gameSeconds;
    clock.frameTime = static_cast<float>(gameSeconds);
    // A scene's components start before its first physics step.
    clock.unsimulated = std::exchange(sceneIsNew, false) ? 0 : clock.unsimulated + gameSeconds;

    for (const auto& letter : mailbox->TakeAll()) Survive(letter);
    RunSystems(Phase::Receive);
    RunSystems(Phase::Input);
    RunSystems(Phase::Interface);
    RunPhysicsSteps();
    RunSystems(Phase::BeforeUpdate);
    scene.RunStarts();
    scene.RunUpdates();
    scene.scheduler.RunTimed();
    RunSystems(Phase::Animate);
    scene.RunLateUpdates();
    RunSystems(Phase::Present);
    if (draw) draw();
    scene.scheduler.ResumeAll(Wait::Kind::EndOfFrame);
    scene.FinishFrame();
    // Copied because `LoadSceneNow` resets `requestedScene` while it still needs the name.
    if (requestedScene) LoadSceneNow(std::string(*requestedScene));
    RunSystems(Phase::Send);
    // Taking it out of `pending` keeps the next step from throwing it again.
    if (const auto fatal = std::exchange(Get<FatalFailure>().pending, nullptr)) std::rethrow_exception(fatal);
}

void Device::RunPhysicsSteps() {
    // Fixed updates see the physics step as their frame time; the real one is put back afterwards.
    const float frameTime = std::exchange(clock.frameTime, kPhysicsStep);
    // What is left over waits for the next frame: with a step of 0.02, 0.05 s gives two steps and
    // leaves 0.01.
    while (clock.unsimulated >= kPhysicsStep) {
        clock.unsimulated -= kPhysicsStep;
        scene.RunFixedUpdates();
        RunSystems(Phase::PhysicsStep);
    }
    clock.frameTime = frameTime;
}

void Device::RunSystems(Phase phase) {
    // By index, because one system may make another.
    for (std::size_t i = 0; i < systems.size(); ++i) Survive([&] { systems[i]->Run(phase); });  // NOLINT
}

void Device::SetFocus(bool focused) {
    MakeCurrent();
    scene.SendFocus(focused);
}

bool Device::HasScene(const std::string& name) const {
    return std::ranges::find(scenes, name, &SceneEntry::name) != scenes.end();
}

void Device::LoadScene(const std::string& name) {
    if (HasScene(name)) {
        // The change waits for the end of the frame, so components are not unloaded while they
        // run. Of several requests in one frame, the last counts.
        requestedScene = name;
    } else {
        LogError("There is no scene named \"{}\".", name);
    }
}

void Device::LoadSceneNow(const std::string& name) {
    const auto entry = std::ranges::find(scenes, name, &SceneEntry::name);
    if (entry == scenes.end()) throw std::invalid_argument(fmt::format("there is no scene named \"{}\"", name));
    MakeCurrent();
    scene.Unload(false);
    requestedScene.reset();
    scene.name = name;
    sceneIsNew = true;
    Log("Scene {}", name);
    scene.Assemble([&] { entry->build(scene); });
    Survive([&] { onSceneLoaded.Fire(); });
}

std::size_t Device::NewSlot() {
    // Shared by all devices and threads, so a slot number means the same part type everywhere.
    static std::atomic<std::size_t> count = 0;
    return count++;
}

void Device::Fill(std::size_t slot, std::shared_ptr<void> part) {
    if (slot >= slots.size()) slots.resize(slot + 1);
    slots[slot] = part.get();
    // `parts` owns and remembers the order of making, which the destructor reverses; `slots` is
    // for lookup.
    parts.push_back(std::move(part));
}

}  // namespace tk
