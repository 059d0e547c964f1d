#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/device/Opener.h"

namespace tk::backends {

/// Starts the desktop's opener directly, so that no shell ever reads the link.
class SystemOpener : public Opener {
public:
    explicit SystemOpener(std::string openerProgram = "xdg-open") : program(std::move(openerProgram)) {}

    bool Open(const std::string& linkOrPath) override;

private:
    std::string program;
    std::vector<pid_t> started;
};

}  // namespace tk::backends
