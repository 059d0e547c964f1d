/*
 * Runs a child program and collects what it writes to its output and error streams through one
 * pipe. Everything read goes into `output` by way of `ReadMore`; `AwaitLine` searches that text
 * line by line, and `Wait` keeps reading until the child has ended. `exitCode` is set once the
 * child has been reaped, after which its process number must not be used again. VirtualDisplay
 * builds on this to start an Xvfb and learn its display number.
 */
#include "playtest/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <system_error>

#include "platform/device/Parse.h"

namespace tk::playtest {
namespace {

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> settings;
    for (char** setting = environ; *setting; ++setting) settings.emplace_back(*setting);
    for (const std::string& change : changes) {
        // `NAME=value` replaces a setting and `NAME=` leaves it empty. A bare `NAME` lacks the
        // prefix's `=`, so the setting is removed and nothing is added.
        const std::string prefix = change.substr(0, change.find('=')) + '=';
        std::erase_if(settings, [&](const std::string& setting) { return setting.starts_with(prefix); });
        if (change.starts_with(prefix)) settings.push_back(change);
    }
    return settings;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    // One longer than the texts, so the last pointer stays null, as exec's lists require. The
    // others point into `texts`, which must outlive them unchanged.
    std::vector<char*> pointers(texts.size() + 1);
    std::ranges::transform(texts, pointers.begin(), [](std::string& text) { return text.data(); });
    return pointers;
}

}  // namespace

Process::Process(std::vector<std::string> command, const std::vector<std::string>& environment) {
    int ends[2];
    // Close-on-exec keeps both ends out of this and other started programs. The copies made by
    // dup2 do not carry the flag, so the child keeps its two streams.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "cannot make a pipe");
    fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);  // a talkative program must not stall while nobody listens
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    std::vector<std::string> settings = EnvironmentWith(environment);
    const int failure = posix_spawnp(&child, command[0].c_str(), &actions, nullptr, Pointers(command).data(),
                                     Pointers(settings).data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a writing end, reading would never come to the end of the stream.
    close(ends[1]);
    pipeEnd = ends[0];
    if (failure == 0) return;
    // The destructor does not run when a constructor throws, so the pipe is closed here.
    close(pipeEnd);
    throw std::system_error(failure, std::generic_category(), "cannot start " + command[0]);
}

Process::~Process() {
    if (!exitCode) {
        // A child not yet waited for is killed and then reaped, so that no zombie is left.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(pipeEnd);
}

bool Process::ReadMore(int milliseconds) {
    pollfd waiting{pipeEnd, POLLIN, 0};
    char chunk[4096];
    // A timeout, an error and the end of the stream all come out as false.
    const ssize_t count = poll(&waiting, 1, milliseconds) > 0 ? read(pipeEnd, chunk, sizeof chunk) : 0;
    if (count > 0) output.append(chunk, static_cast<std::size_t>(count));
    return count > 0;
}

std::optional<std::string> Process::AwaitLine(std::string_view text, double seconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + duration<double>(seconds);
    while (true) {
        for (std::size_t end = 0; (end = output.find('\n', searched)) != std::string::npos;) {
            std::string line = output.substr(searched, end - searched);
            // Moves past each line looked at, matching or not, so later calls start after it. From
            // `ready\npo` the line `ready` is taken, and `po` waits for its line break.
            searched = end + 1;
            if (line.find(text) != std::string::npos) return line;
        }
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        // Also gives up before the deadline when the child has closed its output, as nothing more
        // can come.
        if (left < 0 || !ReadMore(static_cast<int>(left))) return std::nullopt;
    }
}

int Process::Wait() {
    if (exitCode) return *exitCode;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        // Reading goes on during the wait, since a child facing a full pipe would never finish.
        // Once the stream has ended `ReadMore` returns at once, and the short sleep keeps the loop
        // from spinning.
        if (!ReadMore(10)) usleep(1000);
    }
    while (ReadMore(0)) continue;
    // A child ended by a signal gives 128 plus its number, as in a shell: 143 for SIGTERM. The
    // code is stored, so later calls return it without waiting again.
    return *(exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

int Process::Terminate() {
    // After the child is reaped its number may belong to another process, so no signal is sent
    // then.
    if (!exitCode) kill(child, SIGTERM);
    return Wait();
}

VirtualDisplay::VirtualDisplay() : server({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-noreset"}) {
    // Xvfb writes the display number to stream 1, but its messages share the pipe and may come
    // first, so lines are taken until one is a number.
    while (!ParseNumber<int>(number)) {
        const auto line = server.AwaitLine("");
        if (!line) throw std::runtime_error("Xvfb did not start: " + server.Output());
        number = *line;
    }
}

}  // namespace tk::playtest
