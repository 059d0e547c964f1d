#pragma once

#include <string>

namespace tk {

/// Hands a web link or a file to the program that the system keeps for it.
class Opener {
public:
    virtual ~Opener() = default;

    /// False when the system has no opener, or it could not be started.
    virtual bool Open(const std::string& linkOrPath) = 0;
};

}  // namespace tk
