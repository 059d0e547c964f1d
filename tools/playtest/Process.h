#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tk::playtest {

/// Another program, whose standard output and error are read here. It is killed with this object.
class Process {
public:
    /// `environment` holds NAME=value settings on top of ours, or a bare NAME to remove one.
    explicit Process(std::vector<std::string> command, const std::vector<std::string>& environment = {});
    ~Process();
    Process(const Process&) = delete;

    /// The next line that contains the text; none when the output ends or the time is up first.
    std::optional<std::string> AwaitLine(std::string_view text, double seconds = 60);
    /// Waits for its end. A signal counts as 128 plus its number.
    int Wait();
    /// Asks it to leave, and waits.
    int Terminate();

    pid_t Id() const { return child; }
    /// All that has been read so far.
    const std::string& Output() const { return output; }

private:
    bool ReadMore(int milliseconds);

    pid_t child = 0;
    int pipeEnd = -1;
    std::string output;
    std::size_t searched = 0;
    std::optional<int> exitCode;
};

/// A display server without a screen, for running the game in a real window.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay() { server.Terminate(); }

    /// What a Process needs in its environment to open its windows here.
    std::vector<std::string> Environment() const { return {"DISPLAY=:" + number, "SDL_VIDEODRIVER=x11"}; }

private:
    Process server;
    std::string number;
};

}  // namespace tk::playtest
