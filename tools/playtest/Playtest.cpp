/*
 * Runs a script against devices that share one stepped clock. `Run` splits each line into words,
 * and `RunStep` finds the step whose form they fit. Such a step works on the selected device or
 * calls `Step`, which moves the network and every device on by a sixtieth of a second. Exceptions
 * that a device logs are kept in `escaped` by its log sink and thrown at the end of the next
 * `Step`, outside the game's callbacks.
 */
#include "playtest/Playtest.h"

#include <iomanip>
#include <sstream>

#include "app/Backends.h"
#include "app/Cameras.h"
#include "backends/gles/OffscreenSurface.h"
#include "platform/render/Stage.h"
#include "playtest/Steps.h"
#include "scenes/Scenes.h"

namespace tk::playtest {
namespace {

std::vector<std::string> SplitIntoWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    // Quoted text stays one word, and a `#` starts a comment just where a word would begin: `say
    // "two words" a#b # note` gives `say`, `two words` and `a#b`.
    for (std::string word; (in >> std::ws).peek() != '#' && in >> std::quoted(word);) words.push_back(word);
    return words;
}

/// When the words fit the form, `rest` holds those that stand for its capitals.
bool Matches(const StepKind& kind, const std::vector<std::string>& words, Words& rest) {
    std::size_t given = 0;
    // An earlier form may have failed halfway and left words behind.
    rest.clear();
    for (const std::string& part : SplitIntoWords(kind.form)) {
        // The words may run out where the form's next part is optional, which its `[` shows; parts
        // after that one are not looked at.
        if (given == words.size()) return part.starts_with('[');
        // Parts that begin with a small letter must be met exactly, and others take whatever word
        // stands there. The form `go PLACE` with the words `go home` leaves `home` in `rest`.
        const bool literal = std::islower(static_cast<unsigned char>(part[0]));
        if (literal && words[given] != part) return false;
        if (!literal) rest.push_back(words[given]);
        ++given;
    }
    return given == words.size();
}

void RunStep(Playtest& playtest, const std::vector<std::string>& words) {
    Words rest;
    // The first form that fits wins, so the order of `AllSteps` decides between two that would
    // both fit.
    for (const StepKind& kind : AllSteps()) {
        if (Matches(kind, words, rest)) return kind.run(playtest, rest);
    }
    throw StepFailure("there is no such step");
}

}  // namespace

Playtest::Playtest(Setup chosen) : setup(std::move(chosen)) {}

Playtest::~Playtest() {
    // A device may still log while it is taken down, and its sink writes to `escaped`. That member
    // is declared after `players` and so would be destroyed before them.
    for (const auto& player : players) player->device.reset();
}

void Playtest::Run(std::string_view script) {
    std::istringstream lines{std::string(script)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines and comments count as well, so the number agrees with an editor's.
        ++number;
        try {
            if (const auto words = SplitIntoWords(line); !words.empty()) RunStep(*this, words);
        } catch (const std::exception& failure) {
            throw StepFailure(fmt::format("line {}: {}: {}", number, line, failure.what()));
        }
    }
}

Player& Playtest::Start(const std::string& name, const std::string& scene) {
    if (std::ranges::count(players, name, &Player::name) > 0) throw StepFailure(name + " is running already");
    // The log sink holds a reference to the player, so the player lives on the heap, where it
    // stays put when `players` grows or shrinks.
    auto fresh = std::make_unique<Player>(Player{name});
    Player& player = *fresh;
    const auto record = [this, &player](LogLevel level, std::string_view line) {
        player.log.push_back(fmt::format("{}{}", LogPrefix(level), line));
        if (setup.printsLog) fmt::print("[{}] {}\n", player.name, player.log.back());
        if (level == LogLevel::Error && line.starts_with("exception in"))
            escaped = player.name + ": " + player.log.back();
    };
    // Each start takes the next seed: with a setup seed of 1 the first device draws from 1000 and
    // the second from 1001. A device started again under an old name gets a new one too.
    player.device = std::make_unique<Device>(
        Device::Setup{.scenes = scenes::AllScenes(),
                      .dataFolder = setup.dataFolder.empty() ? setup.dataFolder : setup.dataFolder / name,
                      .seed = Random(setup.seed * 1000 + started++).Bits(),
                      .logSink = record});
    // `device()` goes through `selected`, so this precedes the setup below, and the screen size
    // and the backends are in place before the scene loads.
    selected = players.emplace_back(std::move(fresh)).get();
    device().screen.width = setup.width;
    device().screen.height = setup.height;
    app::ProvideCommonBackends(device());
    hosted.Serve(device());
    if (setup.camera) app::ProvideCamera(device(), *setup.camera);
    device().LoadSceneNow(scene);
    Step();
    return player;
}

Player& Playtest::Select(const std::string& name) {
    const auto found = std::ranges::find(players, name, &Player::name);
    if (found == players.end()) throw StepFailure("there is no device named " + name);
    selected = found->get();
    device().MakeCurrent();
    return *selected;
}

Player& Playtest::Selected() const {
    if (!selected) throw StepFailure("no device is selected");
    return *selected;
}

void Playtest::Quit() {
    // The device goes first, as its sink needs the player's log until the end. Afterwards nothing
    // is selected until the next `Start` or `Select`.
    Selected().device.reset();
    std::erase_if(players, [this](const auto& player) { return player.get() == selected; });
    selected = nullptr;
}

void Playtest::Step() {
    // The network moves first, so the devices step with its time already advanced.
    hosted.network.Advance(kFrameSeconds);
    for (const auto& player : players) player->device->Step(kFrameSeconds);
    if (selected) device().MakeCurrent();
    // Thrown after all devices have stepped, and cleared at the same time, so that one exception
    // fails one step.
    if (escaped) throw StepFailure(*std::exchange(escaped, std::nullopt));
}

void Playtest::RunFor(double seconds) {
    // Rounds to whole frames: 0.5 seconds is 30 of them, 0.01 is one, and 0.005 is none.
    for (long frames = std::lround(seconds / kFrameSeconds); frames > 0; --frames) Step();
}

bool Playtest::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before the first frame and again after the last, so one second
    // allows 60 frames and 61 tests, and zero seconds still allows one test.
    for (long frames = std::lround(seconds / kFrameSeconds); !condition(); --frames) {
        if (frames <= 0) return false;
        Step();
    }
    return true;
}

void Playtest::Draw() {
    // Made at the first drawing, so a playtest that never draws needs no surface.
    if (!surface) surface = std::make_unique<backends::OffscreenSurface>(setup.width, setup.height, setup.smoothEdges);
    device().MakeCurrent();
    Stage::Current().Draw(surface->graphics());
    surface->Finish();
}

Texture Playtest::Screenshot() {
    Draw();
    return surface->graphics().ReadFrame();
}

}  // namespace tk::playtest
