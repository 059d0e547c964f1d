#include "playtest/Steps.h"

#include <chrono>
#include <thread>

#include "platform/device/Files.h"
#include "platform/device/Parse.h"
#include "platform/input/Input.h"
#include "playtest/Driver.h"
#include "playtest/InterfaceSteps.h"

namespace tk::playtest {
namespace {

Input& InputOf(Playtest& test) { return test.device().Get<Input>(); }

template <TouchPhase phase>
void TouchStep(Playtest& test, const Words& words) {
    InputOf(test).ReportTouch(0, phase, {Number(words[0]), Number(words[1])});
    test.Step();
}

template <bool down>
void KeyStep(Playtest& test, const Words& words) {
    InputOf(test).ReportKey(words[0], down);
    test.Step();
}

void WaitReal(Playtest& test, const Words& words) {
    const auto start = std::chrono::steady_clock::now();
    const long frames = std::lround(Number(words[0]) / Playtest::kFrameSeconds);
    for (long frame = 1; frame <= frames; ++frame) {
        std::this_thread::sleep_until(start + frame * std::chrono::duration<double>(Playtest::kFrameSeconds));
        test.Step();
    }
}

void UntilLog(Playtest& test, const Words& words) {
    Player& player = test.Selected();
    std::size_t next = player.matchedLines;
    const auto logged = [&] {
        while (next < player.log.size()) {
            if (player.log[next++].find(words[0]) != std::string::npos) return true;
        }
        return false;
    };
    if (!test.RunUntil(logged, Number(words[1]))) throw StepFailure("it was not logged in time");
    player.matchedLines = next;
}

void Network(Playtest& test, const Words& words) {
    const services::LinkQuality quality{Number(words[0]) / 1000, Number(words[1]) / 1000, Number(words[2]) / 100};
    if (std::min({quality.delaySeconds, quality.jitterSeconds, quality.loss}) < 0 || quality.loss > 1) {
        throw StepFailure("times are not negative, and the loss is from 0 to 100");
    }
    Hosting::SetQuality(test.device(), quality);
}

void OpenMail(Playtest& test, const Words&) {
    if (!test.hosting().OpenNewestMail()) throw StepFailure("the outbox holds no link that works");
}

/// Whether a device shows an object is whether any object of that name is active where it stands.
bool Shows(Playtest& test, const std::string& name) {
    if (!test.device().scene.FindByName(name, Inactive::Include)) throw StepFailure("there is no object named " + name);
    return test.device().scene.FindByName(name) != nullptr;
}

void Hidden(Playtest& test, const Words& words) {
    const double seconds = words.size() > 1 ? Number(words[1]) : 0;
    if (Shows(test, words[0])) throw StepFailure("it is shown");
    for (long frame = 1; frame <= std::lround(seconds / Playtest::kFrameSeconds); ++frame) {
        test.Step();
        if (Shows(test, words[0]))
            throw StepFailure(fmt::format("it was shown again after {:.2f} s", frame * Playtest::kFrameSeconds));
    }
}

void Shown(Playtest& test, const Words& words) {
    if (!Shows(test, words[0])) throw StepFailure("it is hidden");
}

void Shot(Playtest& test, const Words& words) {
    const std::filesystem::path file = words[0];
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    WriteFileAtomically(file, test.Screenshot().EncodePng());
}

}  // namespace

const std::vector<StepKind>& AllSteps() {
    static const std::vector<StepKind> steps = {
        {"device NAME [SCENE]", [](Playtest& test, const Words& w) { test.Start(w[0], w.size() > 1 ? w[1] : "Menu"); }},
        {"on NAME", [](Playtest& test, const Words& w) { test.Select(w[0]); }},
        {"quit", [](Playtest& test, const Words&) { test.Quit(); }},
        {"press CONTROL", Press},
        {"type CONTROL TEXT", Type},
        {"choose CONTROL OPTION", Choose},
        {"touch down X Y", TouchStep<TouchPhase::Began>},
        {"touch move X Y", TouchStep<TouchPhase::Moved>},
        {"touch up X Y", TouchStep<TouchPhase::Ended>},
        {"key NAME down", KeyStep<true>},
        {"key NAME up", KeyStep<false>},
        {"tilt DEGREES", [](Playtest& test, const Words& w) { InputOf(test).ReportRoll(Number(w[0])); }},
        {"drive on", [](Playtest& test, const Words&) { test.device().Get<Driver>().SetDriving(true); }},
        {"drive wrong", [](Playtest& test, const Words&) { test.device().Get<Driver>().pupil.errs = true; }},
        {"drive off", [](Playtest& test, const Words&) { test.device().Get<Driver>().SetDriving(false); }},
        {"network DELAY_MS JITTER_MS LOSS_PERCENT", Network},
        {"open-mail", OpenMail},
        {"wait SECONDS", [](Playtest& test, const Words& w) { test.RunFor(Number(w[0])); }},
        {"wait-real SECONDS", WaitReal},
        {"until log TEXT SECONDS", UntilLog},
        {"until text TEXT SECONDS", UntilText},
        {"look OBJECT", Look},
        {"hidden OBJECT [SECONDS]", Hidden},
        {"shown OBJECT", Shown},
        {"shot FILE", Shot},
    };
    return steps;
}

float Number(const std::string& word) {
    if (const auto number = ParseNumber<float>(word)) return *number;
    throw StepFailure(word + " is not a number");
}

}  // namespace tk::playtest
