/*
 * Launches the opener program for a link or path without waiting for it, and clears away finished
 * children at the next call.
 */
#include "backends/posix/SystemOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tk::backends {

bool SystemOpener::Open(const std::string& linkOrPath) {
    // A zero means the child still runs; a finished one is reaped here and forgotten, so that
    // zombies do not pile up.
    std::erase_if(started, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });

    std::string target = linkOrPath.starts_with('-') ? "./" + linkOrPath : linkOrPath;  // never an option
    char* arguments[] = {program.data(), target.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);  // a browser must not hold our ports
    pid_t child = 0;
    const bool running = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (running) started.push_back(child);
    return running;
}

}  // namespace tk::backends
